#pragma once
// The interpreter. One Vm runs one compiled Program once; it owns the register stack.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/script/host.h"
#include "engine/script/vm/bytecode.h"

namespace orvane::script {

struct RunOutcome {
  bool ok = true;
  bool interrupted = false;
  std::string message;
  std::string className;
  int line = 0, column = 0;
  std::string routine;
  int routineIndex = 0;  // 0 is the main block, then routines in declaration order
  int exitCode = 0;      // what Halt(n) gave
};

struct VmIo {
  std::function<void(const std::string&)> write;         // text, newlines included
  std::function<std::optional<std::string>()> readLine;  // nullopt at end of input
  const std::atomic<bool>* interrupt = nullptr;
  size_t stackSlots = size_t{1} << 18;
};

class Vm {
 public:
  Vm(const Program& program, const HostRegistry& host, VmIo io);
  ~Vm();
  RunOutcome Run();

  // for library routines
  void Write(const std::string& text);
  std::optional<std::string> ReadLine();
  bool AtEndOfInput();  // reads ahead one line to know
  std::mt19937_64& Rng() { return rng_; }
  const Layout* ExceptionLayout() const { return program_.exceptionLayout; }
  const std::string& ClassName(int64_t id) const { return program_.exceptionClasses[id].name; }
  void RequestHalt() { halted_ = true; }
  int exitCode = 0;
  // Standard input as Read sees it: the line being taken apart and the place in it. The
  // line end counts as one more character, so a string read stops before it and a number
  // read skips it to the next line.
  std::string inLine;
  size_t inPos = 0;
  bool haveLine = false;
  bool EnsureInputLine();  // false at the end of the input

 private:
  void SetClassName(Value& dst, const ArrObj* obj) const;
  struct Frame {
    const Function* fn;
    const Instr* retPc;
    Value* base;
    int dst;
  };
  struct Handler {
    size_t frameDepth;
    const Instr* target;
    size_t pendingDepth;
  };

  const Program& program_;
  const HostRegistry& host_;
  VmIo io_;
  std::unique_ptr<Value[]> stack_;
  size_t stackSize_ = 0;
  std::vector<Frame> frames_;
  std::vector<Handler> handlers_;
  // Exceptions being handled, innermost last; a finally block entered by a break, continue
  // or exit carries where to go on instead of an exception.
  struct Pending {
    ArrObj* exc;
    const Instr* jump;
  };
  std::vector<Pending> pending_;
  std::vector<ArrObj*> hostArrays_;
  std::mt19937_64 rng_;
  std::string outBuf_;
  bool halted_ = false;
  std::optional<std::string> lookahead_;
  bool ended_ = false;
  const Instr* faultPc_ = nullptr;

  void Execute(const Instr* pc, Value* base);
  void ReleaseFrame(const Frame& f);
  void BindHost();
  void UnbindHost();
  ArrObj* MakeException(const std::string& cls, const std::string& msg);
  void Flush();
};

}  // namespace orvane::script
