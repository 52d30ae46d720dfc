// Angle factors and the tangent of an angle in any unit.
#include <cmath>

#include "engine/core/faults.h"
#include "engine/ops/frames.h"
#include "engine/ops/real_math.h"

namespace orvane::ops {

namespace {

// A factor as the nearest extended value plus what that value misses.
struct Factor {
  Real hi, lo;
};
constexpr Factor kDegToRad{0.0174532925199432957692369076848861271L, 9.77614425203372604994e-23L};
constexpr Factor kGradToRad{0.0157079632679489661923132169163975144L, 4.26798477170023670077e-22L};
constexpr Factor kRadToDeg{57.2957795130823208767981548141051703L, 1.43536411792435062162e-19L};
constexpr Factor kRadToGrad{63.6619772367581343075535053490057448L, -1.38249152109890068152e-18L};

// v·(hi + lo), rounded once.
Real Scale(Real v, const Factor& f) {
  const Real p = v * f.hi;
  if (!std::isfinite(p) || p == 0) return p;
  const Real e = std::fma(v, f.hi, -p) + v * f.lo;
  return p + e;
}

// tan of an angle of `a` units, 0 < a < one eighth of a turn, with the radian argument
// carried to twice the precision: tan(p + e) = tan p + e·(1 + tan² p).
Real TanOfSmallAngle(Real a, const Factor& f) {
  const Real p = a * f.hi;
  const Real e = std::fma(a, f.hi, -p) + a * f.lo;
  const Real t = std::tan(p);
  return t + e * (1 + t * t);
}

}  // namespace

Real AngleToRadians(Real v, AngleMode m) {
  switch (m) {
    case AngleMode::Deg:
      return Scale(v, kDegToRad);
    case AngleMode::Grad:
      return Scale(v, kGradToRad);
    case AngleMode::Rad:
      break;
  }
  return v;
}

Real RadiansToAngle(Real v, AngleMode m) {
  switch (m) {
    case AngleMode::Deg:
      return Scale(v, kRadToDeg);
    case AngleMode::Grad:
      return Scale(v, kRadToGrad);
    case AngleMode::Rad:
      break;
  }
  return v;
}

Real SineArgument(Real x, AngleMode m) {
  if (m == AngleMode::Rad) return x;
  const Real turn = m == AngleMode::Deg ? 360 : 400;
  return std::fmod(x, turn) * ToRad(m);
}

Real Tangent(Real x, AngleMode m) {
  if (m == AngleMode::Rad) return std::tan(x);
  if (!std::isfinite(x)) throw CalcError(Fault::DataError);
  const Factor& f = m == AngleMode::Deg ? kDegToRad : kGradToRad;
  const Real half = m == AngleMode::Deg ? 180 : 200;  // tan repeats every half turn
  const Real right = half / 2, eighth = half / 4;
  // All steps below are exact: fmod always is, and the subtractions meet Sterbenz's
  // condition, so the angle keeps every digit however close it is to a right angle.
  Real r = std::fmod(x, half);
  if (r > right)
    r -= half;
  else if (r < -right)
    r += half;
  const Real a = std::fabs(r);
  if (a == right) throw CalcError(Fault::DataError);
  Real t;
  if (a == 0)
    t = 0;
  else if (a == eighth)
    t = 1;
  else if (a < eighth)
    t = TanOfSmallAngle(a, f);
  else
    t = 1 / TanOfSmallAngle(right - a, f);
  return r < 0 ? -t : t;
}

Real ConvertAngle(Real x, AngleMode from, AngleMode to) {
  if (from == to) return x;
  if (to == AngleMode::Rad) return AngleToRadians(x, from);
  if (from == AngleMode::Rad) return RadiansToAngle(x, to);
  // Between degrees and grads: x·9/10 and x·10/9, rounded about once and never
  // overflowing on the way.
  return to == AngleMode::Deg ? x - x / 10 : x + x / 9;
}

}  // namespace orvane::ops
