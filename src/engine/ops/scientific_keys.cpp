// The Scientific keys that follow the common frame: one computation on X (and Y).
#include "engine/ops/scientific_keys.h"

#include <cmath>

#include "engine/ops/frames.h"
#include "engine/ops/real_math.h"

namespace orvane::ops {

namespace {
AngleMode Unit(const Calculator& c) {
  return c.State().angle;
}
}  // namespace

// ---- Fn 0 ----

void SquareKey(Calculator& c) {
  // X·X can overflow to infinity for large X, which is why kOverflow is listed.
  RunReal(c, {.tapeName = "Square", .caught = kOverflow},
          [](const Calculator& k) { return k.X() * k.X(); });
}

void SqrtKey(Calculator& c) {
  RunReal(c, {.tapeName = "Sqrt", .caught = kOverflow | kInvalid}, [](const Calculator& k) {
    // A negative X is refused before sqrt can return NaN.
    if (k.X() < 0) throw CalcError(Fault::DataError);
    return std::sqrt(k.X());
  });
}

void PowerKey(Calculator& c) {
  // Y is the base and X the exponent, so Y = 2 and X = 10 give 1024.
  RunReal(c, {.tapeName = "Power", .pop = true, .caught = kOverflow | kInvalid},
          [](const Calculator& k) { return Power(k.Y(), k.X()); });
}

void NthRootKey(Calculator& c) {
  // This computes X^(1/Y), so Y = 3 and X = 8 give 2.
  RunReal(c, {.tapeName = "n Root", .pop = true, .caught = kOverflow | kInvalid},
          [](const Calculator& k) { return NthRoot(k.Y(), k.X()); });
}

void ExpKey(Calculator& c) {
  RunReal(c, {.tapeName = "Exp", .caught = kOverflow},
          [](const Calculator& k) { return std::exp(k.X()); });
}

void LnKey(Calculator& c) {
  // Through NaturalLog, 0 reports Overflow and a negative X reports DataError.
  RunReal(c, {.tapeName = "Ln", .caught = kOverflow | kInvalid},
          [](const Calculator& k) { return NaturalLog(k.X()); });
}

void Exp10Key(Calculator& c) {
  // This goes through Power, so a negative whole X takes the reciprocal path: X = −2 gives 1/100.
  RunReal(c, {.tapeName = "Inv Log", .caught = kOverflow},
          [](const Calculator& k) { return Exp10(k.X()); });
}

void LogKey(Calculator& c) {
  // CommonLog returns the exact exponent for exact powers of ten, so 1000 gives 3.
  RunReal(c, {.tapeName = "Log", .caught = kOverflow | kInvalid},
          [](const Calculator& k) { return CommonLog(k.X()); });
}

void ReciprocalKey(Calculator& c) {
  // A zero X is refused before the division, with DivisionByZero.
  RunReal(c, {.tapeName = "1/x", .caught = kOverflow | kZeroDivide}, [](const Calculator& k) {
    if (k.X() == 0) throw CalcError(Fault::DivisionByZero);
    return 1 / k.X();
  });
}

void PercentKey(Calculator& c) {
  // Example: Y = 200 and X = 15 give 30.
  RunReal(c, {.tapeName = "%", .caught = kOverflow},
          [](const Calculator& k) { return Percent(k.Y(), k.X()); });
}

// ---- Fn 1 ----

// Sine and cosine are not rounded: sin 180° is the sine of the extended π, about 1E-20,
// as the key has always shown.
void SinKey(Calculator& c) {
  RunReal(c, {.tapeName = "Sin", .caught = kNone, .check = false},
          [](const Calculator& k) { return std::sin(SineArgument(k.X(), Unit(k))); });
}

void CosKey(Calculator& c) {
  RunReal(c, {.tapeName = "Cos", .caught = kNone, .check = false},
          [](const Calculator& k) { return std::cos(SineArgument(k.X(), Unit(k))); });
}

void TanKey(Calculator& c) {
  // Tangent reports its own faults; no caught set is given.
  RunReal(c, {.tapeName = "Tan"}, [](const Calculator& k) { return Tangent(k.X(), Unit(k)); });
}

void ToCelsiusKey(Calculator& c) {
  // Example: 212 °F gives 100 °C, and the reverse key takes 100 back to 212.
  RunReal(c, {.tapeName = "To C°", .caught = kOverflow},
          [](const Calculator& k) { return ToCelsius(k.X()); });
}

void ToFahrenheitKey(Calculator& c) {
  RunReal(c, {.tapeName = "To F°", .caught = kOverflow},
          [](const Calculator& k) { return ToFahrenheit(k.X()); });
}

void ArcSinKey(Calculator& c) {
  RunReal(c, {.tapeName = "ASin", .caught = kInvalid}, [](const Calculator& k) {
    if (std::fabs(k.X()) > 1) throw CalcError(Fault::DataError);
    // asin returns radians, which are converted to the current unit, so X = 1 in degrees gives 90.
    return RadiansToAngle(std::asin(k.X()), Unit(k));
  });
}

void ArcCosKey(Calculator& c) {
  RunReal(c, {.tapeName = "ACos", .caught = kInvalid}, [](const Calculator& k) {
    if (std::fabs(k.X()) > 1) throw CalcError(Fault::DataError);
    // Example: X = −1 in degrees gives 180.
    return RadiansToAngle(std::acos(k.X()), Unit(k));
  });
}

void ArcTanKey(Calculator& c) {
  RunReal(c, {.tapeName = "ATan", .caught = kInvalid | kZeroDivide},
          [](const Calculator& k) { return RadiansToAngle(std::atan(k.X()), Unit(k)); });
}

void IntegerPartKey(Calculator& c) {
  // The result truncates toward zero, so −3.7 gives −3. Beyond 2^63, IntegerPart reports
  // DataError.
  RunReal(c, {.tapeName = "Ip", .caught = kInvalid},
          [](const Calculator& k) { return IntegerPart(k.X()); });
}

void FractionalPartKey(Calculator& c) {
  // The result keeps the sign of X, so −3.7 gives about −0.7.
  RunReal(c, {.tapeName = "Fp", .caught = kInvalid},
          [](const Calculator& k) { return FractionalPart(k.X()); });
}

void ModuloKey(Calculator& c) {
  // Both operands are truncated and the result takes the sign of Y, so Y = −7 and X = 3 give −1.
  // An X of 0.5 truncates to 0 and is refused.
  RunReal(c, {.tapeName = "Mod", .pop = true, .caught = kInvalid},
          [](const Calculator& k) { return Modulo(k.Y(), k.X()); });
}

// ---- Fn 2 ----

void SinhKey(Calculator& c) {
  RunReal(c, {.tapeName = "Sinh", .caught = kOverflow | kInvalid},
          [](const Calculator& k) { return std::sinh(k.X()); });
}

void CoshKey(Calculator& c) {
  RunReal(c, {.tapeName = "Cosh", .caught = kOverflow | kInvalid},
          [](const Calculator& k) { return std::cosh(k.X()); });
}

void TanhKey(Calculator& c) {
  RunReal(c, {.tapeName = "Tanh", .caught = kOverflow | kInvalid},
          [](const Calculator& k) { return std::tanh(k.X()); });
}

void ArSinhKey(Calculator& c) {
  RunReal(c, {.tapeName = "ASinh", .caught = kInvalid},
          [](const Calculator& k) { return std::asinh(k.X()); });
}

void ArCoshKey(Calculator& c) {
  RunReal(c, {.tapeName = "ACosh", .caught = kInvalid}, [](const Calculator& k) {
    // acosh is defined only for X ≥ 1, so smaller values are refused before the call.
    if (k.X() < 1) throw CalcError(Fault::DataError);
    return std::acosh(k.X());
  });
}

void ArTanhKey(Calculator& c) {
  RunReal(c, {.tapeName = "ATanh", .caught = kInvalid}, [](const Calculator& k) {
    // The negated test refuses ±1, where atanh would be infinite, and also NaN.
    if (!(std::fabs(k.X()) < 1)) throw CalcError(Fault::DataError);
    return std::atanh(k.X());
  });
}

void HypotenuseKey(Calculator& c) {
  // Hypotenuse scales before squaring, so Y = 3 and X = 4 give 5, and very large or tiny inputs
  // avoid overflow and underflow.
  RunReal(c, {.tapeName = "Hyp", .saveLastX = false, .caught = kOverflow},
          [](const Calculator& k) { return Hypotenuse(k.Y(), k.X()); });
}

}  // namespace orvane::ops
