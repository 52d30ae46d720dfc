// The Complex keys: the common frame on the complex stack and the 35 functions.
#include "engine/ops/complex_keys.h"

#include <cmath>
#include <string>

#include "engine/ops/complex_math.h"
#include "engine/ops/frames.h"

namespace orvane::ops {

namespace {

// z = complex X, w = complex Y, f = ToRad of the angular mode.
using ComplexCompute = ComplexOutcome (*)(Complex z, Complex w, Real f);

// Per-key settings: the tape name written after the operand, whether the key consumes Y, and the
// fault flags passed to ShowFault.
struct ComplexFrame {
  const char* tapeName;
  bool pop = false;
  unsigned caught = kOverflow | kInvalid;
};

bool Finite(Complex z) {
  return std::isfinite(z.real()) && std::isfinite(z.imag());
}

// The shared key body: it starts the operation, saves last X and writes X to the tape before
// computing, so the tape shows the operand even when the key fails.
void RunComplex(Calculator& c, const ComplexFrame& frame, ComplexCompute compute) {
  c.BeginOperation();
  const CalcState& s = c.State();
  c.SaveLastX();
  c.AppendTape(" " + c.FormatComplexTape(s.complexStack[0]) + frame.tapeName);
  // Both operands are taken before the computation; only the popping keys use w.
  const Complex z = s.complexStack[0], w = s.complexStack[1];
  const auto out = Guarded([&] { return compute(z, w, ToRad(s.angle)); },
                           [&](const ComplexOutcome& result) {
                             // Fixed special values skip CheckResult; other results are checked,
                             // told whether the inputs were finite, and Y counts only for keys
                             // that pop.
                             if (!result.special)
                               CheckResult(result.value, Finite(z) && (!frame.pop || Finite(w)));
                           });
  // On a fault it returns before X is set or the stack is dropped.
  if (out.fault) {
    ShowFault(c, *out.fault, frame.caught);
    return;
  }
  // The stored X is denoised: parts within 1E-12 become exactly 0.
  c.SetComplexX(Denoise(out.value.value));
  // A popping key sets X first, then drops the stack.
  if (frame.pop) c.DropComplexStack();
  c.AppendTape("Total:" + c.FormatComplexTape(s.complexStack[0]));
  c.ShowX();
}

// Wraps a result that is not one of the fixed special values.
ComplexOutcome Plain(Complex z) {
  return {z, false};
}

// An inverse trigonometric function's radians in the current unit.
Complex Unscale(Complex z, Real f) {
  if (f == 1) return z;
  // Each part is divided in Real precision, then narrowed to double.
  return {static_cast<double>(z.real() / f), static_cast<double>(z.imag() / f)};
}

// These fault flags add division by zero to the default pair.
constexpr unsigned kOIZ = kOverflow | kInvalid | kZeroDivide;

}  // namespace

// ---- Fn 0 ----

void ComplexSquareKey(Calculator& c) {
  // Square catches only overflow.
  RunComplex(c, {.tapeName = "Square", .caught = kOverflow},
             [](Complex z, Complex, Real) { return Plain(z * z); });
}

void ComplexSqrtKey(Calculator& c) {
  RunComplex(c, {.tapeName = "Sqrt"}, [](Complex z, Complex, Real) { return Plain(std::sqrt(z)); });
}

// X raised to the power Y.
void ComplexPowerKey(Calculator& c) {
  // X is set to X^Y before the drop that consumes Y.
  RunComplex(c, {.tapeName = "Power", .pop = true},
             [](Complex z, Complex w, Real) { return Plain(ComplexPower(z, w)); });
}

void ComplexNthRootKey(Calculator& c) {
  // Computes the Y-th root of X as X^(1/Y); a Y within the divisor noise fails in
  // ComplexReciprocal before the power is taken.
  RunComplex(
      c, {.tapeName = "n Root", .pop = true, .caught = kOIZ},
      [](Complex z, Complex w, Real) { return Plain(ComplexPower(z, ComplexReciprocal(w))); });
}

void ComplexExpKey(Calculator& c) {
  RunComplex(c, {.tapeName = "Exp"}, [](Complex z, Complex, Real) { return Plain(std::exp(z)); });
}

void ComplexLnKey(Calculator& c) {
  // Ln of zero returns -∞ + 0i flagged special, so it is shown rather than checked.
  RunComplex(c, {.tapeName = "Ln"}, [](Complex z, Complex, Real) { return ComplexLn(z); });
}

void ComplexExp10Key(Calculator& c) {
  RunComplex(c, {.tapeName = "Inv Log"},
             [](Complex z, Complex, Real) { return Plain(ComplexExp10(z)); });
}

void ComplexLogKey(Calculator& c) {
  // Log of zero gives -∞ flagged special, and division by zero is caught as well.
  RunComplex(c, {.tapeName = "Log", .caught = kOIZ},
             [](Complex z, Complex, Real) { return ComplexLog10(z); });
}

// Radius Re X, angle Re Y: the reverse of the Scientific →R, whose X is the angle.
void PolarToComplexKey(Calculator& c) {
  // Only the real parts are used: Re X 2 and Re Y 90 in degrees give 2·cos 90° + 2i·sin 90°,
  // stored as 0 + 2i once denoised.
  RunComplex(c, {.tapeName = "P to C", .pop = true, .caught = kOIZ},
             [](Complex z, Complex w, Real f) { return Plain(FromPolar(z.real(), w.real(), f)); });
}

void ComplexReciprocalKey(Calculator& c) {
  RunComplex(c, {.tapeName = "1/x", .caught = kOIZ},
             [](Complex z, Complex, Real) { return Plain(ComplexReciprocal(z)); });
}

void ConjugateKey(Calculator& c) {
  RunComplex(c, {.tapeName = "Conj", .caught = kOIZ},
             [](Complex z, Complex, Real) { return Plain(std::conj(z)); });
}

// π goes onto the lifted stack with no tape entry and no fault handling.
void ComplexPiKey(Calculator& c) {
  c.BeginOperation();
  c.SaveLastX();
  c.LiftComplexStack();
  c.SetComplexX(Complex(3.141592653589793, 0.0));
  c.ShowX();
}

// ---- Fn 1 ----

void ComplexSinKey(Calculator& c) {
  // Sin, Cos and Tan scale z by f into radians, with its real part first reduced by whole turns.
  RunComplex(c, {.tapeName = "Sin"},
             [](Complex z, Complex, Real f) { return Plain(std::sin(ScaleComplex(z, f))); });
}

void ComplexCosKey(Calculator& c) {
  RunComplex(c, {.tapeName = "Cos"},
             [](Complex z, Complex, Real f) { return Plain(std::cos(ScaleComplex(z, f))); });
}

void ComplexTanKey(Calculator& c) {
  RunComplex(c, {.tapeName = "Tan"},
             [](Complex z, Complex, Real f) { return ComplexTan(ScaleComplex(z, f)); });
}

void ImaginaryPartKey(Calculator& c) {
  // The imaginary part stays imaginary: 3 + 4i becomes 0 + 4i.
  RunComplex(c, {.tapeName = "i", .caught = kNone}, [](Complex z, Complex, Real) {
    return Plain({0.0, z.imag()});
  });
}

void ComplexArcSinKey(Calculator& c) {
  // The inverse functions compute radians and divide by f to give the current unit.
  RunComplex(c, {.tapeName = "ASin"},
             [](Complex z, Complex, Real f) { return Plain(Unscale(std::asin(z), f)); });
}

void ComplexArcCosKey(Calculator& c) {
  RunComplex(c, {.tapeName = "ACos"},
             [](Complex z, Complex, Real f) { return Plain(Unscale(std::acos(z), f)); });
}

void ComplexArcTanKey(Calculator& c) {
  RunComplex(c, {.tapeName = "ATan"}, [](Complex z, Complex, Real f) {
    // ArcTan's special ±∞·i values also pass through Unscale.
    ComplexOutcome out = ComplexArcTan(z);
    out.value = Unscale(out.value, f);
    return out;
  });
}

// Keeps the real part: 3 + 4i becomes 3 + 0i.
void RealPartKey(Calculator& c) {
  RunComplex(c, {.tapeName = "R", .caught = kNone}, [](Complex z, Complex, Real) {
    return Plain({z.real(), 0.0});
  });
}

void SecantKey(Calculator& c) {
  // The secant group ignores f: z is taken in radians whatever the angular mode.
  RunComplex(c, {.tapeName = "Sec", .caught = kOIZ},
             [](Complex z, Complex, Real) { return ComplexSec(z); });
}

void CosecantKey(Calculator& c) {
  RunComplex(c, {.tapeName = "Cosec", .caught = kOIZ},
             [](Complex z, Complex, Real) { return ComplexCsc(z); });
}

void HyperbolicSecantKey(Calculator& c) {
  RunComplex(c, {.tapeName = "Sech", .caught = kOIZ},
             [](Complex z, Complex, Real) { return ComplexSech(z); });
}

void HyperbolicCosecantKey(Calculator& c) {
  RunComplex(c, {.tapeName = "Cosech", .caught = kOIZ},
             [](Complex z, Complex, Real) { return ComplexCsch(z); });
}

// ---- Fn 2: the hyperbolic functions and their inverses take z as it is ----

void ComplexSinhKey(Calculator& c) {
  RunComplex(c, {.tapeName = "Sinh"}, [](Complex z, Complex, Real) { return Plain(std::sinh(z)); });
}

void ComplexCoshKey(Calculator& c) {
  RunComplex(c, {.tapeName = "Cosh"}, [](Complex z, Complex, Real) { return Plain(std::cosh(z)); });
}

void ComplexTanhKey(Calculator& c) {
  RunComplex(c, {.tapeName = "Tanh"}, [](Complex z, Complex, Real) { return Plain(std::tanh(z)); });
}

void RadiusKey(Calculator& c) {
  // The modulus as a real: 3 + 4i gives 5.
  RunComplex(c, {.tapeName = "Radius", .caught = kOIZ}, [](Complex z, Complex, Real) {
    return Plain({std::abs(z), 0.0});
  });
}

void ComplexArSinhKey(Calculator& c) {
  RunComplex(c, {.tapeName = "ASinh"},
             [](Complex z, Complex, Real) { return Plain(std::asinh(z)); });
}

void ComplexArCoshKey(Calculator& c) {
  RunComplex(c, {.tapeName = "ACosh"},
             [](Complex z, Complex, Real) { return Plain(std::acosh(z)); });
}

void ComplexArTanhKey(Calculator& c) {
  // ArTanh of ±1 gives ±∞ flagged special.
  RunComplex(c, {.tapeName = "ATanh"}, [](Complex z, Complex, Real) { return ComplexArTanh(z); });
}

void ThetaKey(Calculator& c) {
  RunComplex(c, {.tapeName = "Theta", .caught = kOIZ}, [](Complex z, Complex, Real f) {
    // The argument, from std::arg in radians, is divided by f: i in degrees gives about 90.
    return Plain({static_cast<double>(std::arg(z) / f), 0.0});
  });
}

void ArcSecantKey(Calculator& c) {
  RunComplex(c, {.tapeName = "Asec", .caught = kOIZ},
             [](Complex z, Complex, Real) { return ComplexArcSec(z); });
}

void ArcCosecantKey(Calculator& c) {
  RunComplex(c, {.tapeName = "ACosec", .caught = kOIZ},
             [](Complex z, Complex, Real) { return ComplexArcCsc(z); });
}

void ArHyperbolicSecantKey(Calculator& c) {
  RunComplex(c, {.tapeName = "ASech", .caught = kOIZ},
             [](Complex z, Complex, Real) { return ComplexArSech(z); });
}

void ArHyperbolicCosecantKey(Calculator& c) {
  RunComplex(c, {.tapeName = "ACosech", .caught = kOIZ},
             [](Complex z, Complex, Real) { return ComplexArCsch(z); });
}

}  // namespace orvane::ops
