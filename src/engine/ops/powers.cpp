// Powers, roots, the factorial, logarithms and exponentials of the Scientific keys.
#include <cmath>

#include "engine/ops/frames.h"
#include "engine/ops/real_math.h"

namespace orvane::ops {

Real Power(Real y, Real x) {
  if (x == 0) return 1;
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (y == 0) {
    if (x > 0) return 0;
    // 0 to a negative power: left to the window's error report.
    throw UncaughtFault(Fault::DivisionByZero);
  }
  // An integral exponent takes any base, also a negative one; the library's pow is
  // exact where the result is and otherwise within an ulp, which repeated
  // multiplication is not for large exponents.
  if (std::trunc(x) == x) {
    // A negative power is the reciprocal of the positive one, rounded once more, where
    // that one is a number: pow's own reciprocal of the base is rounded before it is
    // multiplied up (10^−2 would miss 0.01).
    if (x < 0) {
      const Real p = std::pow(y, -x);
      if (std::isfinite(p) && p != 0) return 1 / p;
    }
    return std::pow(y, x);
  }
  if (y < 0) throw CalcError(Fault::DataError);
  return std::pow(y, x);
}

Real NthRoot(Real y, Real x) {
  // The 0-th root has no value.
  if (y == 0) throw CalcError(Fault::DataError);
  const Real e = 1 / y;
  if (x < 0 && std::trunc(e) != e) throw UncaughtFault(Fault::DataError);
  return Power(x, e);
}

Real Factorial(Real n) {
  if (std::isnan(n) || n < 0) throw CalcError(Fault::DataError);
  if (std::isinf(n)) throw CalcError(Fault::Overflow);
  // Downwards from n, as the key has always multiplied; an overflow ends the loop early,
  // so a huge n costs a few hundred steps at most.
  Real p = 1;
  for (Real k = n; k >= 2; k -= 1) {
    p *= k;
    if (std::isinf(p)) throw CalcError(Fault::Overflow);
  }
  return p;
}

Real NaturalLog(Real x) {
  if (x == 0) throw CalcError(Fault::Overflow);
  if (x < 0) throw CalcError(Fault::DataError);
  return std::log(x);
}

Real CommonLog(Real x) {
  if (x == 0) throw CalcError(Fault::Overflow);
  if (x < 0) throw CalcError(Fault::DataError);
  const Real r = std::log10(x);
  // Exact powers of ten give their exponent exactly (the x87 log10 misses 3 for 1000 by
  // an ulp); 10^n is exact in 80 bits up to n = 27.
  const Real n = std::nearbyint(r);
  if (std::fabs(n) <= 27 && std::fabs(r - n) < 1E-15L && std::pow(10.0L, n) == x) return n;
  return r;
}

Real Exp10(Real x) {
  return Power(10, x);
}

}  // namespace orvane::ops
