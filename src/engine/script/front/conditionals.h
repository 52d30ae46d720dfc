#pragma once
// Conditional compilation: {$DEFINE}, {$UNDEF}, {$IFDEF}, {$IFNDEF}, {$IF}, {$ELSEIF},
// {$ELSE}, {$ENDIF} and {$IFEND}. The lexer hands every such directive over and skips the
// text while Active() is false.
#include <set>
#include <string>
#include <vector>

namespace orvane::script {

class Conditionals {
 public:
  Conditionals();
  // A directive's comment body ("$IFDEF DEBUG") as its name in upper case and the rest.
  static void Split(const std::string& body, std::string& name, std::string& argument);
  // Whether `name` (upper case) is one of the directives above.
  static bool Handles(const std::string& name);
  // Carries out one of them; throws CompileError at (line, column) when it is malformed.
  void Handle(const std::string& name, const std::string& argument, int line, int column);
  bool Active() const { return frames_.empty() || frames_.back().active; }
  // At the end of the source: an $IF still open is an error at its place.
  void Finish() const;

 private:
  struct Frame {
    bool parentActive, active, taken, sawElse;
    int line, column;
  };
  std::vector<Frame> frames_;
  std::set<std::string> defines_;  // upper case
  bool Evaluate(const std::string& expression, int line, int column) const;
};

}  // namespace orvane::script
