#pragma once
// Numeric faults of an operation, raised inside it and shown at its edge.
#include <exception>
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

// Clears the floating-point status flags; call before a computation.
void ClearFpFlags();

// Throws CalcError when the computation since ClearFpFlags() failed: a NaN made from
// numbers is invalid ("Data Error"), an infinity from finite operands is a division by
// zero when that flag is up and an overflow otherwise. `operandsFinite` says whether the
// inputs were numbers: infinities that were already on the stack pass through unchanged.
void CheckResult(Real result, bool operandsFinite);
void CheckResult(Complex result, bool operandsFinite);

}  // namespace orvane
