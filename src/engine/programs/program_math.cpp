/*
 * Gives user programs their named real functions and checked forms of Hypot, LogN, Power, integer
 * Power, Ceil and Floor. Each checked routine wraps its computation in a lambda and passes it to
 * Checked, together with whether its operands were finite. Checked runs the lambda through
 * Guarded, and any fault Guarded reports is thrown as the script's run-time exception. Ceil and
 * Floor also pass their whole number through ToInteger, which enforces the Integer range.
 */
#include "engine/programs/program_math.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

#include "engine/core/faults.h"
#include "engine/script/errors.h"
#include "engine/texts/fault_texts.h"

namespace orvane {

namespace {

constexpr Real kHalfPi = std::numbers::pi_v<Real> / 2;

// The script's exception classes for the calculator's faults.
[[noreturn]] void ThrowFault(Fault f) {
  // Overflow and DivisionByZero have exceptions of their own. DataError, and any other fault,
  // falls through to EInvalidOp below.
  switch (f) {
    case Fault::Overflow:
      script::ThrowRun("EOverflow", texts::kFloatingOverflow);
    case Fault::DivisionByZero:
      script::ThrowRun("EZeroDivide", texts::kFloatingDivisionByZero);
    case Fault::DataError:
      break;
  }
  script::ThrowRun("EInvalidOp", texts::kInvalidFloatingOperation);
}

template <class Compute>
Real Checked(const Compute& compute, bool operandsFinite) {
  // Guarded is told whether the operands were finite. A fault it reports never returns a value to
  // the program.
  Outcome<Real> r = Guarded(compute, operandsFinite);
  if (r.fault) ThrowFault(*r.fault);
  return r.value;
}

Real ArcCos(Real x) { return std::acos(x); }
Real ArcCosh(Real x) { return std::acosh(x); }
// At 0 this returns pi/2 directly instead of dividing by zero.
Real ArcCot(Real x) { return x == 0 ? kHalfPi : std::atan(1 / x); }
// Computed as half the log of (x+1)/(x-1): x = 3 gives ln(4/2)/2, about 0.3466. For |x| <= 1 the
// log's argument is zero or negative.
Real ArcCoth(Real x) { return std::log((x + 1) / (x - 1)) / 2; }
Real ArcCsc(Real x) { return std::asin(1 / x); }
Real ArcCsch(Real x) { return std::asinh(1 / x); }
Real ArcSec(Real x) { return std::acos(1 / x); }
Real ArcSech(Real x) { return std::acosh(1 / x); }
Real ArcSin(Real x) { return std::asin(x); }
Real ArcTanh(Real x) { return std::atanh(x); }
Real Cosecant(Real x) { return 1 / std::sin(x); }
Real Cosh(Real x) { return std::cosh(x); }
Real Cot(Real x) { return 1 / std::tan(x); }
Real Coth(Real x) { return 1 / std::tanh(x); }
Real Csch(Real x) { return 1 / std::sinh(x); }
Real Log10(Real x) { return std::log10(x); }
Real Log2(Real x) { return std::log2(x); }
Real Sec(Real x) { return 1 / std::cos(x); }
Real Sech(Real x) { return 1 / std::cosh(x); }
Real Sinh(Real x) { return std::sinh(x); }
Real Tanh(Real x) { return std::tanh(x); }
Real Tan(Real x) { return std::tan(x); }

int64_t ToInteger(Real whole) {
  // The test is written negated so that a NaN also fails it. 3e9 is beyond the Integer range and
  // throws EInvalidOp.
  if (!(whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max()))
    script::ThrowRun("EInvalidOp", texts::kInvalidFloatingOperation);
  return static_cast<int64_t>(whole);
}

}  // namespace

RealFunction ProgramRealFunction(std::string_view name) {
  struct Entry {
    std::string_view name;
    RealFunction f;
  };
  static constexpr Entry kTable[] = {
      {"ArcCos", ArcCos},     {"ArcCosh", ArcCosh}, {"ArcCot", ArcCot},   {"ArcCoth", ArcCoth},
      {"ArcCsc", ArcCsc},     {"ArcCsch", ArcCsch}, {"ArcSec", ArcSec},   {"ArcSech", ArcSech},
      {"ArcSin", ArcSin},     {"ArcTanh", ArcTanh}, {"Cosecant", Cosecant}, {"Cosh", Cosh},
      {"Cot", Cot},           {"Coth", Coth},       {"Csch", Csch},       {"Log10", Log10},
      {"Log2", Log2},         {"Sec", Sec},         {"Sech", Sech},       {"Sinh", Sinh},
      {"Tanh", Tanh},         {"Tan", Tan},
  };
  // A linear search with an exact, case-sensitive name match. An unknown name gives null.
  for (const Entry& e : kTable)
    if (e.name == name) return e.f;
  return nullptr;
}

Real CheckedCall(RealFunction f, Real x) {
  return Checked([f, x] { return f(x); }, std::isfinite(x));
}

Real CheckedHypot(Real x, Real y) {
  return Checked([x, y] { return std::hypot(x, y); }, std::isfinite(x) && std::isfinite(y));
}

Real CheckedLogN(Real base, Real x) {
  // A base of 1 makes the divisor log(1) = 0, the faulting case.
  return Checked([base, x] { return std::log(x) / std::log(base); },
                 std::isfinite(base) && std::isfinite(x));
}

Real CheckedPower(Real x, Real y) {
  return Checked([x, y] { return std::pow(x, y); }, std::isfinite(x) && std::isfinite(y));
}

Real CheckedIntPower(Real x, int64_t n) {
  return Checked([x, n] { return std::pow(x, static_cast<Real>(n)); }, std::isfinite(x));
}

int64_t CheckedCeil(Real x) {
  // Ceil(2.1) is 3. The result must then fit an Integer.
  return ToInteger(Checked([x] { return std::ceil(x); }, std::isfinite(x)));
}

int64_t CheckedFloor(Real x) {
  return ToInteger(Checked([x] { return std::floor(x); }, std::isfinite(x)));
}

}  // namespace orvane
