#pragma once
// Numeric faults of an operation, raised inside it and shown at its edge, and the one
// frame every guarded computation runs in.
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/real.h"

namespace orvane {

enum class Fault { Overflow, DataError, DivisionByZero };

// "Overflow", "Data Error", "Division by zero".
const char* FaultMessage(Fault f);

class CalcError : public std::exception {
 public:
  explicit CalcError(Fault f) : fault_(f) {}
  Fault fault() const { return fault_; }
  const char* what() const noexcept override { return FaultMessage(fault_); }

 private:
  Fault fault_;
};

// A fault raised deep inside a computation that no key shows on the display: the key
// press reports it in a message box, in the calculator's words (FaultMessage); what()
// keeps the library's text for a log.
class FaultError : public std::runtime_error {
 public:
  FaultError(Fault f, const std::string& libraryText) : std::runtime_error(libraryText), fault_(f) {}
  Fault fault() const { return fault_; }

 private:
  Fault fault_;
};

// A fault a key leaves to the message box; what() is the platform's text for it.
class UncaughtFault : public FaultError {
 public:
  explicit UncaughtFault(Fault f);
};

// The faults a key catches, as a set of bits.
enum Caught : unsigned {
  kNone = 0,
  kOverflow = 1u << static_cast<int>(Fault::Overflow),
  kInvalid = 1u << static_cast<int>(Fault::DataError),
  kZeroDivide = 1u << static_cast<int>(Fault::DivisionByZero),
  kAll = kOverflow | kInvalid | kZeroDivide,
};

// Clears the floating-point status flags; call before a computation.
void ClearFpFlags();

// Throws CalcError when the computation since ClearFpFlags() failed: a NaN made from
// numbers is invalid ("Data Error"), an infinity from finite operands is a division by
// zero when that flag is up and an overflow otherwise. `operandsFinite` says whether the
// inputs were numbers: infinities that were already on the stack pass through unchanged.
void CheckResult(Real result, bool operandsFinite);
void CheckResult(Complex result, bool operandsFinite);

// What a guarded computation gave: its value, or the fault that stopped it.
template <class T>
struct Outcome {
  T value{};
  std::optional<Fault> fault;
};

namespace detail {
// GCC keeps no order between floating-point operations and the status-flag calls around
// them: the computation runs in a call it neither inlines nor looks into, so it happens
// after the flags are cleared and before they are read.
template <class Compute>
[[gnu::noipa]] auto ComputeApart(const Compute& compute) {
  return compute();
}
}  // namespace detail

// Clears the flags, runs `compute`, then `check(value)`, which reads the flags (through
// CheckResult) and throws CalcError for a result the caller must not store. A CalcError
// from either becomes the outcome's fault; the caller stores the value only without one.
template <class Compute, class Check>
auto Guarded(const Compute& compute, const Check& check) -> Outcome<decltype(compute())> {
  try {
    ClearFpFlags();
    auto value = detail::ComputeApart(compute);
    check(value);
    return {value, std::nullopt};
  } catch (const CalcError& e) {
    return {{}, e.fault()};
  }
}

// The usual check: CheckResult of the value, for operands that were all finite or not.
template <class Compute>
auto Guarded(const Compute& compute, bool operandsFinite) -> Outcome<decltype(compute())> {
  return Guarded(compute,
                 [operandsFinite](const auto& value) { CheckResult(value, operandsFinite); });
}

}  // namespace orvane
