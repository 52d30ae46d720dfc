#pragma once
// The arithmetic of evaluation, shared by the evaluator and by the folding of number texts
// in derivatives. Operands are finite; a result that would be infinite or NaN throws.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/formula/quillon.h"

namespace orvane::formula {

[[noreturn]] void ThrowFault(FormulaArithmeticError::Kind kind);
[[noreturn]] inline void ThrowOverflow() {
  ThrowFault(FormulaArithmeticError::Kind::Overflow);
}
[[noreturn]] inline void ThrowInvalid() {
  ThrowFault(FormulaArithmeticError::Kind::InvalidOperation);
}
[[noreturn]] inline void ThrowDivByZero() {
  ThrowFault(FormulaArithmeticError::Kind::DivisionByZero);
}

inline double Finite(double r) {
  if (!std::isfinite(r)) [[unlikely]]
    ThrowOverflow();
  return r;
}

inline double Divide(double a, double b) {
  if (b == 0.0) [[unlikely]] {
    if (a == 0.0) ThrowInvalid();
    ThrowDivByZero();
  }
  return Finite(a / b);
}

double Power(double x, double y);

// Power for a whole exponent with |n| <= 2147483647, as Power computes it.
double PowerInt(double x, std::int64_t n);

// "%": both operands truncated to 64-bit integers; the remainder has the sign of the left.
double Modulo(double a, double b);

}  // namespace orvane::formula
