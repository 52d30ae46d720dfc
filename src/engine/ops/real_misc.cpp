// Temperatures, modulo, percent, integer and fractional parts, the hypotenuse.
#include <cmath>

#include "engine/core/faults.h"
#include "engine/ops/real_math.h"

namespace orvane::ops {

namespace {
// a + b as the rounded sum and its exact error.
Real TwoSumError(Real a, Real b, Real s) {
  const Real bb = s - a;
  return (a - (s - bb)) + (b - bb);
}

constexpr Real kTwoTo63 = 9223372036854775808.0L;
}  // namespace

// 5·(f − 32)/9 with the difference and the product kept exact until the last division,
// so temperatures near 32 °F keep their digits.
Real ToCelsius(Real f) {
  const Real d = f - 32;
  const Real dErr = TwoSumError(f, -32, d);
  const Real p = 5 * d;
  if (!std::isfinite(p)) return d / 9 * 5;
  const Real pErr = std::fma(5.0L, d, -p);
  return (p + (pErr + 5 * dErr)) / 9;
}

// (9·c + 160)/5, exact until the last two roundings, so that −160/9 °C gives 0 °F
// within rounding instead of the leftover of a cancellation.
Real ToFahrenheit(Real c) {
  const Real p = 9 * c;
  if (!std::isfinite(p)) return c / 5 * 9 + 32;
  const Real pErr = std::fma(9.0L, c, -p);
  const Real s = p + 160;
  const Real sErr = TwoSumError(p, 160, s);
  return (s + (pErr + sErr)) / 5;
}

Real Modulo(Real y, Real x) {
  const Real a = std::trunc(x), b = std::trunc(y);
  if (a == 0 || std::isnan(a)) throw CalcError(Fault::DataError);
  // fmod is exact for every pair of values, so no operand range can trap or wrap.
  return std::fmod(b, a) + 0;
}

Real Percent(Real y, Real x) {
  const Real p = y * x;
  if (std::isinf(p) && std::isfinite(x) && std::isfinite(y)) return y / 100 * x;
  return p / 100;
}

Real IntegerPart(Real x) {
  if (!(std::fabs(x) < kTwoTo63)) throw CalcError(Fault::DataError);
  return std::trunc(x) + 0;
}

Real FractionalPart(Real x) {
  if (!(std::fabs(x) < kTwoTo63)) throw CalcError(Fault::DataError);
  return x - std::trunc(x);
}

Real Hypotenuse(Real y, Real x) {
  if (std::isinf(x) || std::isinf(y)) return INFINITY;
  // Scaled by a power of two so that neither square overflows nor underflows.
  const Real ax = std::fabs(x), ay = std::fabs(y);
  const Real big = std::fmax(ax, ay);
  if (big == 0 || std::isnan(big)) return big + ax + ay;
  const int e = std::ilogb(big);
  const Real sx = std::scalbn(ax, -e), sy = std::scalbn(ay, -e);
  return std::scalbn(std::sqrt(sx * sx + sy * sy), e);
}

}  // namespace orvane::ops
