#include "engine/formula/arithmetic.h"

namespace orvane::formula {

void ThrowFault(FormulaArithmeticError::Kind kind) {
  throw FormulaArithmeticError(kind);
}

namespace {

double SquareAndMultiply(double x, std::uint32_t n) {
  double result = 1.0;
  while (n != 0) {
    if (n & 1u) result *= x;
    n >>= 1;
    if (n != 0) x *= x;
  }
  return result;
}

}  // namespace

double PowerInt(double x, std::int64_t n) {
  const double p = SquareAndMultiply(x, static_cast<std::uint32_t>(n < 0 ? -n : n));
  if (n >= 0) return Finite(p);
  if (x == 0.0) ThrowDivByZero();
  // x^|n| beyond the range (or denormal, so inexact): the reciprocal is tiny, or huge,
  // and the library power gets it right where 1/p would not.
  if (!std::isnormal(p)) return Finite(std::pow(x, static_cast<double>(n)));
  return Finite(1.0 / p);
}

double Power(double x, double y) {
  if (y == std::trunc(y) && std::fabs(y) <= 2147483647.0)
    return PowerInt(x, static_cast<std::int64_t>(y));
  if (x == 0.0) {
    if (y < 0.0) ThrowDivByZero();
    return 0.0;
  }
  if (x < 0.0) ThrowInvalid();
  return Finite(std::pow(x, y));
}

double Modulo(double a, double b) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  const double ta = std::trunc(a), tb = std::trunc(b);
  if (!(ta >= -kLimit && ta < kLimit) || !(tb >= -kLimit && tb < kLimit)) ThrowInvalid();
  const auto ia = static_cast<std::int64_t>(ta), ib = static_cast<std::int64_t>(tb);
  if (ib == 0) ThrowDivByZero();
  if (ib == -1) return 0.0;  // also keeps INT64_MIN % -1 defined
  return static_cast<double>(ia % ib);
}

}  // namespace orvane::formula
