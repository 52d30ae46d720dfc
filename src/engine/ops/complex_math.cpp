/*
 * Applies Complex mode's functions to double-precision complex values: each first tests its
 * special points with the 1E-12 noise checks, then calls the standard library. A special point
 * gives either a fixed value flagged special or a thrown CalcError. The reciprocal's divisor test
 * throws division by zero, and a power with no value throws Data Error.
 */
#include "engine/ops/complex_math.h"

#include <cmath>
#include <limits>

#include "engine/core/faults.h"

namespace orvane::ops {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kHalfPi = 1.5707963267948966;
// NaN in both parts, flagged special so the key shows it.
const ComplexOutcome kNaNResult{{kNaN, kNaN}, true};

bool SamePart(double a, double b) {
  const double tolerance =
      std::fmax(std::fmin(std::fabs(a), std::fabs(b)) * kComplexNoise, kComplexNoise);
  return std::fabs(a - b) <= tolerance;
}

ComplexOutcome Plain(Complex z) {
  return {z, false};
}

}  // namespace

bool IsComplexZero(Complex z) {
  return std::fabs(z.real()) <= kComplexNoise && std::fabs(z.imag()) <= kComplexNoise;
}

// Tests the squared modulus, so any |z| up to 1E-6 fails: (1E-6, 0) has norm 1E-12.
bool FailsDivisorTest(Complex z) {
  return std::norm(z) <= kComplexNoise;
}

bool SameComplex(Complex a, Complex b) {
  return SamePart(a.real(), b.real()) && SamePart(a.imag(), b.imag());
}

Complex Denoise(Complex z) {
  return {std::fabs(z.real()) <= kComplexNoise ? 0.0 : z.real(),
          std::fabs(z.imag()) <= kComplexNoise ? 0.0 : z.imag()};
}

Complex ComplexReciprocal(Complex z) {
  if (FailsDivisorTest(z)) throw CalcError(Fault::DivisionByZero);
  return 1.0 / z;
}

Complex ComplexPower(Complex base, Complex exponent) {
  if (FailsDivisorTest(base)) {
    if (FailsDivisorTest(exponent)) return 1.0;
    // 0^w is 0 only where Re w > 0; elsewhere it has no value.
    if (!(exponent.real() > 0)) throw CalcError(Fault::DataError);
    return 0.0;
  }
  // Elsewhere the power goes through the principal logarithm: i^2 gives about -1.
  return std::exp(exponent * std::log(base));
}

ComplexOutcome ComplexLn(Complex z) {
  // Zero here is tested per part, not by the divisor test: (1E-7, 0) is not zero, though it fails
  // as a divisor.
  if (IsComplexZero(z)) return {{-kInf, 0.0}, true};
  return Plain(std::log(z));
}

ComplexOutcome ComplexLog10(Complex z) {
  if (IsComplexZero(z)) return {{-kInf, 0.0}, true};
  return Plain(std::log10(z));
}

Complex ComplexExp10(Complex z) {
  return std::pow(10.0, z);
}

Complex FromPolar(double radius, double angle, Real f) {
  // f is narrowed to double before the product.
  const double theta = angle * static_cast<double>(f);
  return {radius * std::cos(theta), radius * std::sin(theta)};
}

Complex ScaleComplex(Complex z, Real f) {
  // An f of 1 returns z unscaled; otherwise turn is 2π/f rounded, so 360 for f = π/180 and 400 for
  // f = π/200.
  if (f == 1) return z;
  // The real part is first reduced by a whole turn (360° or 400 grads), exactly, so a
  // large angle keeps its digits through the product with f; the trigonometric
  // functions repeat with every turn.
  const Real turn = std::nearbyint(2 * 3.14159265358979323846264338327950288L / f);
  const Real re = std::fmod(static_cast<Real>(z.real()), turn);
  return {static_cast<double>(re * f), static_cast<double>(z.imag() * f)};
}

ComplexOutcome ComplexTan(Complex z) {
  // Only a z within tolerance of π/2 + 0i gets NaN; every other z goes to std::tan.
  if (SameComplex(z, {kHalfPi, 0.0})) return kNaNResult;
  return Plain(std::tan(z));
}

ComplexOutcome ComplexArcTan(Complex z) {
  // ±i give ±∞·i flagged special before std::atan sees them.
  if (SameComplex(z, {0.0, 1.0})) return {{0.0, kInf}, true};
  if (SameComplex(z, {0.0, -1.0})) return {{0.0, -kInf}, true};
  return Plain(std::atan(z));
}

ComplexOutcome ComplexArTanh(Complex z) {
  if (SameComplex(z, {1.0, 0.0})) return {{kInf, 0.0}, true};
  if (SameComplex(z, {-1.0, 0.0})) return {{-kInf, 0.0}, true};
  return Plain(std::atanh(z));
}

ComplexOutcome ComplexSec(Complex z) {
  if (SameComplex(z, {kHalfPi, 0.0})) return kNaNResult;
  return Plain(ComplexReciprocal(std::cos(z)));
}

ComplexOutcome ComplexCsc(Complex z) {
  if (IsComplexZero(z)) return kNaNResult;
  return Plain(ComplexReciprocal(std::sin(z)));
}

// There is no special point here: a cosh within the divisor noise throws division by zero.
ComplexOutcome ComplexSech(Complex z) {
  return Plain(ComplexReciprocal(std::cosh(z)));
}

ComplexOutcome ComplexCsch(Complex z) {
  if (IsComplexZero(z)) return kNaNResult;
  return Plain(ComplexReciprocal(std::sinh(z)));
}

// The reciprocal comes first: arcsec z = arccos(1/z).
ComplexOutcome ComplexArcSec(Complex z) {
  if (IsComplexZero(z)) return kNaNResult;
  return Plain(std::acos(ComplexReciprocal(z)));
}

ComplexOutcome ComplexArcCsc(Complex z) {
  if (IsComplexZero(z)) return kNaNResult;
  return Plain(std::asin(ComplexReciprocal(z)));
}

ComplexOutcome ComplexArSech(Complex z) {
  if (IsComplexZero(z)) return kNaNResult;
  return Plain(std::acosh(ComplexReciprocal(z)));
}

ComplexOutcome ComplexArCsch(Complex z) {
  if (IsComplexZero(z)) return kNaNResult;
  return Plain(std::asinh(ComplexReciprocal(z)));
}

}  // namespace orvane::ops
