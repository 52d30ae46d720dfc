#pragma once
// The real-valued computations of the Scientific keys, in 80-bit extended precision.
// Each throws CalcError for the faults its key shows and UncaughtFault for those it
// leaves to the window; results that are infinite or NaN are checked by the frame.
#include "engine/core/real.h"
#include "engine/core/state.h"

namespace orvane::ops {

// ---- angles ----
// v·ToRad or v·FromRad with the factor carried to twice the precision, so the product
// is rounded once.
Real AngleToRadians(Real v, AngleMode m);
Real RadiansToAngle(Real v, AngleMode m);
// The radian argument of sine and cosine: x·ToRad, with degrees and grads first reduced
// exactly by whole turns, so that a large angle keeps its digits. Below one turn it is
// the plain product (sin 180° is the sine of the extended π, about 1E-20).
Real SineArgument(Real x, AngleMode m);
// tan of an angle in the given unit. Degrees and grads are reduced exactly, so that
// tan 45° is 1, tan 90° fails, and angles near a right angle keep their digits.
Real Tangent(Real x, AngleMode m);
// x converted from unit `from` to unit `to` (to == from gives x).
Real ConvertAngle(Real x, AngleMode from, AngleMode to);

// ---- powers and logarithms ----
Real Power(Real y, Real x);    // y^x
Real NthRoot(Real y, Real x);  // x^(1/y)
Real Factorial(Real n);        // n already truncated toward zero
Real NaturalLog(Real x);
Real CommonLog(Real x);
Real Exp10(Real x);

// ---- the rest ----
Real ToCelsius(Real f);
Real ToFahrenheit(Real c);
Real Modulo(Real y, Real x);   // trunc(y) mod trunc(x), the sign of y
Real Percent(Real y, Real x);  // y·x/100
Real IntegerPart(Real x);
Real FractionalPart(Real x);
// √(y² + x²) without overflow or underflow in between.
Real Hypotenuse(Real y, Real x);

// π, the nearest extended value.
constexpr Real kPi = 3.14159265358979323846264338327950288L;

}  // namespace orvane::ops
