#pragma once
// The Pascal-syntax script engine: compile a program text once, run it any number of
// times. A host (the calculator, the CLI, a test) registers its types, variables,
// routines and objects before compiling; variables bound to host storage are read and
// written in place while the program runs.
//
// Not thread-safe: one Script is used from one thread. The interrupt flag may be set
// from any thread; a running program stops within a few milliseconds of it.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/script/host.h"

namespace orvane::script {

struct Program;

// A compile or run-time error with its position (line and column from 1; 0 when the
// error has no place in the source, such as a bad host declaration).
struct ScriptError {
  std::string message;
  int line = 0, column = 0;
  std::string className;  // run-time errors: the exception class ("EDivByZero", ...)
  std::string routine;    // run-time errors: the routine that was running
  int routineIndex = 0;   // and its number: 0 the main block, then routines as declared
  bool interrupted = false;
  bool runtime = false;
  // "Line 3, column 5: ';' expected but 'end' found" / "Run-time error at line 3, column 5: ..."
  std::string Text() const;
};

class Script {
 public:
  Script();
  ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  // ---- registration (takes effect at the next Compile) ----
  // A named type from its declaration text, e.g. ("ExtendedArray", "array[0..99] of Extended").
  void AddType(const std::string& name, const std::string& declaration);
  // An Extended variable living in the host's cell, read and written in place.
  void AddVariable(const std::string& name, long double* cell);
  // An array variable over host storage: `type` names a static array of Extended whose
  // element count the storage holds (`Mem: ExtendedArray` over the 100 registers).
  void AddArrayVariable(const std::string& name, const std::string& type, long double* cells);
  // A variable of a simple type copied in before each run (`load` returns the value
  // through HostCall::Return...) and out after it (`store` reads argument 0).
  void AddCopiedVariable(const std::string& name, const std::string& type, HostFunction load,
                         HostFunction store);
  // A routine from its declaration text ("function Hypot(x:extended;y:extended):extended;").
  // Several declarations may share a name when their parameter counts differ; a later
  // declaration with the same count replaces the earlier one.
  void AddRoutine(const std::string& declaration, HostFunction call);
  void AddClass(HostClass cls);
  void AddObject(const std::string& name, const std::string& className, void* object);
  // Rebinds storage or objects between runs without compiling again.
  void BindVariable(const std::string& name, void* storage);
  void BindObject(const std::string& name, void* object);

  // ---- environment ----
  void SetOutput(std::function<void(const std::string&)> write);
  void SetInput(std::function<std::optional<std::string>()> readLine);
  void SetInterruptFlag(const std::atomic<bool>* flag);
  // Called before a run starts (after binding) and after it has ended, also after a
  // run-time error; the error, if any, is passed to the after-run hook.
  void OnBeforeRun(std::function<void()> hook);
  void OnAfterRun(std::function<void(const ScriptError*)> hook);

  // ---- compile and run ----
  // False on a compile error, described by Error().
  bool Compile(const std::string& source);
  // False on a run-time error (or when nothing is compiled), described by Error().
  bool Run();
  const ScriptError& Error() const { return error_; }
  // The code the last run gave Halt (0 when it ended otherwise).
  int ExitCode() const { return exitCode_; }
  bool Compiled() const { return program_ != nullptr; }

 private:
  HostRegistry host_;
  std::unique_ptr<Program> program_;
  ScriptError error_;
  int exitCode_ = 0;
  std::function<void(const std::string&)> write_;
  std::function<std::optional<std::string>()> readLine_;
  const std::atomic<bool>* interrupt_ = nullptr;
  std::function<void()> beforeRun_;
  std::function<void(const ScriptError*)> afterRun_;
};

}  // namespace orvane::script
