/*
 * Collects host registrations into a HostRegistry, compiles source text into a Program with a
 * Compiler, and runs that program in a new Vm on each Run call. Registration calls only append to
 * the registry, and the Bind calls change storage in existing entries, so both reach the program
 * only through what the compiler and VM read from the registry. Compile must succeed before Run
 * has anything to execute. Run passes the stored output, input and interrupt settings to the VM,
 * calls the two hooks around it, and copies the outcome into the error and exit code that Error()
 * and ExitCode() return.
 */
#include "engine/script/script.h"

#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"
#include "engine/script/vm/bytecode.h"
#include "engine/script/vm/vm.h"

namespace orvane::script {

std::string ScriptError::Text() const {
  std::string where;
  if (line > 0) where = "line " + std::to_string(line) + ", column " + std::to_string(column);
  if (runtime) return "Run-time error" + (where.empty() ? "" : " at " + where) + ": " + message;
  if (where.empty()) return "Compile error: " + message;
  where[0] = 'L';
  return where + ": " + message;
}

Script::Script() = default;
Script::~Script() = default;

void Script::AddType(const std::string& name, const std::string& declaration) {
  host_.types.push_back({name, declaration});
}

void Script::AddVariable(const std::string& name, long double* cell) {
  HostVariable v;
  v.name = name;
  v.typeName = "Extended";
  v.storage = cell;
  host_.variables.push_back(std::move(v));
}

void Script::AddArrayVariable(const std::string& name, const std::string& type,
                              long double* cells) {
  HostVariable v;
  v.name = name;
  v.typeName = type;
  v.storage = cells;
  host_.variables.push_back(std::move(v));
}

void Script::AddCopiedVariable(const std::string& name, const std::string& type, HostFunction load,
                               HostFunction store) {
  HostVariable v;
  v.name = name;
  v.typeName = type;
  v.load = std::move(load);
  v.store = std::move(store);
  host_.variables.push_back(std::move(v));
}

void Script::AddRoutine(const std::string& declaration, HostFunction call) {
  host_.routines.push_back({declaration, std::move(call)});
}

void Script::AddClass(HostClass cls) {
  host_.classes.push_back(std::move(cls));
}

void Script::AddObject(const std::string& name, const std::string& className, void* object) {
  host_.objects.push_back({name, className, object});
}

// Every registered variable with this name is rebound; a name that matches none changes nothing.
void Script::BindVariable(const std::string& name, void* storage) {
  for (HostVariable& v : host_.variables)
    if (v.name == name) v.storage = storage;
}

void Script::BindObject(const std::string& name, void* object) {
  for (HostObjectBinding& o : host_.objects)
    if (o.name == name) o.object = object;
}

void Script::SetOutput(std::function<void(const std::string&)> write) {
  write_ = std::move(write);
}
void Script::SetInput(std::function<std::optional<std::string>()> readLine) {
  readLine_ = std::move(readLine);
}
void Script::SetInterruptFlag(const std::atomic<bool>* flag) {
  interrupt_ = flag;
}
void Script::OnBeforeRun(std::function<void()> hook) {
  beforeRun_ = std::move(hook);
}
void Script::OnAfterRun(std::function<void(const ScriptError*)> hook) {
  afterRun_ = std::move(hook);
}

bool Script::Compile(const std::string& source) {
  // The old program is dropped first, so after a failed compile Compiled() is false and Run
  // reports "No program compiled".
  program_.reset();
  error_ = ScriptError{};
  auto program = std::make_unique<Program>();
  try {
    Compiler compiler(host_, *program);
    compiler.Compile(source);
  } catch (CompileError& e) {
    error_.message = e.what();
    error_.line = e.line;
    error_.column = e.column;
    return false;
  } catch (std::bad_alloc&) {
    error_.message = "Out of memory";
    return false;
  }
  // The program is built in a local object and kept only once compilation has succeeded.
  program_ = std::move(program);
  return true;
}

bool Script::Run() {
  error_ = ScriptError{};
  if (!program_) {
    error_.message = "No program compiled";
    error_.runtime = true;
    return false;
  }
  if (beforeRun_) beforeRun_();
  VmIo io;
  io.write = write_;
  io.readLine = readLine_;
  io.interrupt = interrupt_;
  RunOutcome out;
  {
    // The Vm lives only inside this block, so it is destroyed before the outcome is recorded and
    // the after-run hook runs.
    Vm vm(*program_, host_, io);
    out = vm.Run();
  }
  // Recorded whether or not the run succeeded.
  exitCode_ = out.exitCode;
  if (!out.ok) {
    error_.runtime = true;
    error_.message = out.message;
    error_.className = out.className;
    error_.line = out.line;
    error_.column = out.column;
    error_.routine = out.routine;
    error_.routineIndex = out.routineIndex;
    error_.interrupted = out.interrupted;
  }
  // The hook receives null on success, otherwise the error just filled in.
  if (afterRun_) afterRun_(out.ok ? nullptr : &error_);
  return out.ok;
}

}  // namespace orvane::script
