/*
 * Carries out the conditional-compilation directives the lexer passes on. It keeps a stack with
 * one frame per open $IF, $IFDEF, $IFNDEF or $IFOPT, and text is active when the stack is empty or
 * the innermost frame is active. Each frame records whether its enclosing text was active, whether
 * a branch was already taken and whether $ELSE was seen, so at most one branch of a chain is
 * switched on. $DEFINE and $UNDEF edit an upper-case symbol set that $IFDEF and $IF expressions
 * consult. Finish must run at the end of input to report a frame left open.
 */
#include "engine/script/front/conditionals.h"

#include <cctype>
#include <cstdint>

#include "engine/script/errors.h"

namespace orvane::script {

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The first word of a directive's argument, the symbol $DEFINE and $IFDEF name.
std::string Symbol(const std::string& argument) {
  // Leading blanks are skipped and only letters, digits and '_' are kept, so " debug extra" gives
  // "DEBUG"; an argument starting with anything else gives an empty name, which callers reject.
  size_t b = 0;
  while (b < argument.size() && std::isspace(static_cast<unsigned char>(argument[b]))) ++b;
  size_t e = b;
  while (e < argument.size() &&
         (std::isalnum(static_cast<unsigned char>(argument[e])) || argument[e] == '_'))
    ++e;
  return Upper(argument.substr(b, e - b));
}

// A recursive-descent reader of $IF expressions: Defined(X), True, False, integers, not,
// and, or, comparisons and parentheses.
class ExpressionReader {
 public:
  ExpressionReader(const std::string& text, const std::set<std::string>& defines, int line,
                   int column)
      : s_(text), defines_(defines), line_(line), column_(column) {}

  // Precedence runs Or, And, Comparison, Unary from loosest to tightest, and the whole text must
  // be consumed, so "Defined(X) Y" fails with "Unexpected 'Y'".
  bool Read() {
    int64_t v = Or();
    Blanks();
    if (p_ < s_.size()) Fail("Unexpected '" + s_.substr(p_) + "' in $IF");
    return v != 0;
  }

 private:
  const std::string& s_;
  const std::set<std::string>& defines_;
  int line_, column_;
  size_t p_ = 0;

  [[noreturn]] void Fail(const std::string& msg) const { throw CompileError(msg, line_, column_); }
  void Blanks() {
    while (p_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[p_]))) ++p_;
  }
  std::string Word() {
    Blanks();
    size_t b = p_;
    while (p_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[p_])) || s_[p_] == '_'))
      ++p_;
    return Upper(s_.substr(b, p_ - b));
  }
  // Word reads a whole run of letters and digits, so "ORX" does not match "OR" and the position is
  // restored.
  bool AcceptWord(const char* w) {
    size_t saved = p_;
    if (Word() == w) return true;
    p_ = saved;
    return false;
  }
  // Compares raw characters with no word boundary, which is why Comparison tries "<=", ">=" and
  // "<>" before "=", "<" and ">".
  bool Accept(const char* op) {
    Blanks();
    std::string o = op;
    if (s_.compare(p_, o.size(), o) != 0) return false;
    p_ += o.size();
    return true;
  }
  int64_t Or() {
    int64_t v = And();
    while (AcceptWord("OR")) v = (And() != 0) | (v != 0);
    return v;
  }
  int64_t And() {
    int64_t v = Comparison();
    while (AcceptWord("AND")) v = (Comparison() != 0) & (v != 0);
    return v;
  }
  int64_t Comparison() {
    // Only one comparison is taken, so "1 < 2 < 3" leaves "< 3" unread and Read fails.
    int64_t v = Unary();
    if (Accept("<=")) return v <= Unary();
    if (Accept(">=")) return v >= Unary();
    if (Accept("<>")) return v != Unary();
    if (Accept("=")) return v == Unary();
    if (Accept("<")) return v < Unary();
    if (Accept(">")) return v > Unary();
    return v;
  }
  int64_t Unary() {
    // NOT binds tighter than a comparison: "NOT 1 = 0" reads as (NOT 1) = 0, which is true.
    if (AcceptWord("NOT")) return Unary() == 0;
    Blanks();
    if (Accept("(")) {
      int64_t v = Or();
      if (!Accept(")")) Fail("')' expected in $IF");
      return v;
    }
    if (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) {
      int64_t v = 0;
      // Reading stops once the value reaches INT32_MAX, which keeps it from overflowing; digits
      // left over then make Read report unexpected text.
      while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_])) && v < INT32_MAX)
        v = v * 10 + (s_[p_++] - '0');
      return v;
    }
    std::string w = Word();
    if (w == "TRUE") return 1;
    if (w == "FALSE") return 0;
    if (w == "DEFINED" || w == "DECLARED") {
      if (!Accept("(")) Fail("'(' expected in $IF");
      std::string name = Word();
      if (name.empty() || !Accept(")")) Fail("Name expected in $IF");
      // The compiler's own declarations are not known while the text is being split.
      return w == "DEFINED" && defines_.count(name);
    }
    Fail(w.empty() ? "Expression expected in $IF" : "'" + w + "' is not known in $IF");
  }
};

}  // namespace

Conditionals::Conditionals() : defines_{"ORVANE2", "CONDITIONALEXPRESSIONS"} {}

// The name starts after the '$' and takes letters and '_' only; the argument keeps the rest,
// blanks included, so "$R+" gives "R" and "+".
void Conditionals::Split(const std::string& body, std::string& name, std::string& argument) {
  size_t e = 1;
  while (e < body.size() && (std::isalpha(static_cast<unsigned char>(body[e])) || body[e] == '_'))
    ++e;
  name = Upper(body.substr(1, e - 1));
  argument = body.substr(e);
}

bool Conditionals::Handles(const std::string& name) {
  static const std::set<std::string> names = {"DEFINE", "UNDEF", "IFDEF", "IFNDEF", "IF",
                                              "ELSEIF", "ELSE",  "ENDIF", "IFEND",  "IFOPT"};
  return names.count(name) > 0;
}

bool Conditionals::Evaluate(const std::string& expression, int line, int column) const {
  return ExpressionReader(expression, defines_, line, column).Read();
}

void Conditionals::Handle(const std::string& name, const std::string& argument, int line,
                          int column) {
  // A new frame is active only when its parent is; taken keeps the condition itself so a later
  // $ELSE or $ELSEIF knows whether a branch was chosen.
  auto open = [&](bool condition) {
    bool parent = Active();
    frames_.push_back({parent, parent && condition, condition, false, line, column});
  };
  auto top = [&]() -> Frame& {
    if (frames_.empty()) throw CompileError("$" + name + " without $IF", line, column);
    return frames_.back();
  };
  if (name == "DEFINE" || name == "UNDEF") {
    // Definitions inside skipped text change nothing.
    if (!Active()) return;
    std::string symbol = Symbol(argument);
    if (symbol.empty()) throw CompileError("Name expected after $" + name, line, column);
    if (name == "DEFINE")
      defines_.insert(symbol);
    else
      defines_.erase(symbol);
  } else if (name == "IFDEF" || name == "IFNDEF") {
    std::string symbol = Symbol(argument);
    if (symbol.empty()) throw CompileError("Name expected after $" + name, line, column);
    // The branch is taken when the symbol's presence matches the directive: $IFNDEF X with X
    // undefined gives false == false, which is true.
    open((defines_.count(symbol) > 0) == (name == "IFDEF"));
  } else if (name == "IF") {
    // Inside skipped text the expression is not evaluated, so a malformed $IF there raises no
    // error.
    open(Active() && Evaluate(argument, line, column));
  } else if (name == "IFOPT") {
    // Its $ELSE branch is therefore taken whenever the parent is active.
    open(false);  // compiler switches are not kept
  } else if (name == "ELSEIF") {
    Frame& f = top();
    if (f.sawElse) throw CompileError("$ELSEIF after $ELSE", line, column);
    // Once a branch was taken, or the parent is skipped, the expression is not parsed at all.
    bool condition = !f.taken && f.parentActive && Evaluate(argument, line, column);
    f.active = f.parentActive && condition;
    f.taken = f.taken || condition;
  } else if (name == "ELSE") {
    Frame& f = top();
    if (f.sawElse) throw CompileError("Second $ELSE for one $IF", line, column);
    f.sawElse = true;
    // Active only when no earlier branch of the chain was taken.
    f.active = f.parentActive && !f.taken;
    f.taken = true;
  } else {  // ENDIF, IFEND
    top();
    frames_.pop_back();
  }
}

void Conditionals::Finish() const {
  if (!frames_.empty())
    throw CompileError("$ENDIF expected for this $IF before the end of the program",
                       frames_.back().line, frames_.back().column);
}

}  // namespace orvane::script
