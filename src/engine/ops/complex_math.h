#pragma once
// The complex functions of Complex mode, in double precision with the mode's
// tolerances: parts within 1E-12 of zero are noise and stored as 0, a divisor whose
// re² + im² is at most 1E-12 is a division by zero, and a few special points give
// fixed values (ln 0 = −∞, csc 0 = NaN ...) instead of failing. The functions are the
// standard library's, which stay accurate where the textbook formulas cancel or
// overflow, on the same principal branches.
#include "engine/core/real.h"

namespace orvane::ops {

// A result, and whether it is one of the fixed special values that are shown as they
// are (infinite or NaN parts) rather than reported as a fault.
struct ComplexOutcome {
  Complex value;
  bool special = false;
};

constexpr double kComplexNoise = 1E-12;

// Both parts within the noise: the value is zero.
bool IsComplexZero(Complex z);
// re² + im² within the noise: the value cannot divide.
bool FailsDivisorTest(Complex z);
// Both parts equal within a relative (and, near zero, absolute) 1E-12.
bool SameComplex(Complex a, Complex b);
// Parts within the noise set to exactly 0, as every stored value is.
Complex Denoise(Complex z);

Complex ComplexReciprocal(Complex z);  // fails as a division by zero by the divisor test
// base^exponent = e^(exponent·ln base). A zero base gives 1 for a zero exponent and 0
// for one with a positive real part; other exponents have no value there ("Data Error").
Complex ComplexPower(Complex base, Complex exponent);

ComplexOutcome ComplexLn(Complex z);
ComplexOutcome ComplexLog10(Complex z);
Complex ComplexExp10(Complex z);
// r·(cos θ + i·sin θ) with θ = angle·f in double precision.
Complex FromPolar(double radius, double angle, Real f);

// The trigonometric group: Sin, Cos, Tan of f·z; the inverses give their radians ÷ f.
// f·z with the real part reduced by whole turns first.
Complex ScaleComplex(Complex z, Real f);
ComplexOutcome ComplexTan(Complex z);     // NaN at π/2
ComplexOutcome ComplexArcTan(Complex z);  // ±∞·i at ±i
ComplexOutcome ComplexArTanh(Complex z);  // ±∞ at ±1
// The secant group, unscaled, with the reciprocal's divisor test.
ComplexOutcome ComplexSec(Complex z);  // NaN at π/2
ComplexOutcome ComplexCsc(Complex z);  // NaN at 0
ComplexOutcome ComplexSech(Complex z);
ComplexOutcome ComplexCsch(Complex z);  // NaN at 0
// arccos, arcsin, arcosh, arsinh of 1/z; NaN at 0.
ComplexOutcome ComplexArcSec(Complex z);
ComplexOutcome ComplexArcCsc(Complex z);
ComplexOutcome ComplexArSech(Complex z);
ComplexOutcome ComplexArCsch(Complex z);

}  // namespace orvane::ops
