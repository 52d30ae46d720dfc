#pragma once
// Errors of the script engine. Inside the compiler and the VM they travel as C++
// exceptions; the public API turns them into ScriptError values.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace orvane::script {

// Limits that keep a runaway program from taking the calculator down with it.
inline constexpr int64_t kMaxArrayLength = int64_t{1} << 24;
inline constexpr size_t kMaxStringLength = size_t{1} << 25;
inline constexpr int kMaxCallDepth = 20000;
inline const char* const kStringTooLong = "String too long: at most 33554432 characters";
static_assert(kMaxStringLength == 33554432);

// A compile error at a source position (1-based line and column).
struct CompileError : std::runtime_error {
  int line, column;
  CompileError(const std::string& msg, int l, int c)
      : std::runtime_error(msg), line(l), column(c) {}
};

// A run-time error raised inside the VM or a library routine; the VM adds the position.
// `className` is the exception class a script's `on E: ... do` sees.
struct RunError : std::runtime_error {
  std::string className;
  int line = 0, column = 0;  // set when the thrower knows the place better than the VM
  RunError(const std::string& cls, const std::string& msg)
      : std::runtime_error(msg), className(cls) {}
};

// The class of the error that ends an interrupted run; no `except` catches it.
inline const char* const kInterrupted = "#interrupt";

[[noreturn]] inline void ThrowRun(const std::string& cls, const std::string& msg) {
  throw RunError(cls, msg);
}

}  // namespace orvane::script
