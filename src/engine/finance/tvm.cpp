#include "engine/finance/tvm.h"

#include <cmath>

#include "engine/core/faults.h"
#include "engine/texts/fault_texts.h"

namespace orvane {

namespace {

// Below this rate (1 + i)^N and ((1 + i)^N − 1) ÷ i go through logarithms, which keep
// every digit of a tiny rate that 1 + i would drop.
constexpr Real kSmallRate = 6.1e-5L;
// Beyond this compound factor the payment and present value are those of a perpetuity.
constexpr Real kHugeFactor = 1e16L;

Real Divide(Real a, Real b) {
  if (b == 0) throw CalcError(Fault::DivisionByZero);
  return a / b;
}

// (1 + i)^|n| by repeated squaring, reciprocal for negative n.
Real IntegerPower(Real base, std::int32_t n) {
  std::int64_t e = n < 0 ? -static_cast<std::int64_t>(n) : n;
  Real result = 1, square = base;
  while (e > 0) {
    if (e & 1) result *= square;
    e >>= 1;
    if (e > 0) square *= square;
  }
  return n < 0 ? 1 / result : result;
}

void CheckRate(Real i, const char* function) {
  if (!(i > -1)) throw EInvalidArgument(function);
}

}  // namespace

Real LnOnePlus(Real x) {
  return std::log1p(x);
}
Real ExpMinusOne(Real x) {
  return std::expm1(x);
}

Real Checked(Real v) {
  if (std::isnan(v)) throw ArithmeticFailure(Fault::DataError);
  if (std::isinf(v)) throw ArithmeticFailure(Fault::Overflow);
  return v;
}

TvmFactors CompoundAndAnnuity(Real i, std::int32_t n, int b) {
  if (i == 0) return {1, static_cast<Real>(n)};
  TvmFactors f;
  if (std::fabs(i) < kSmallRate) {
    const Real nl = n * LnOnePlus(i);
    f.k = std::exp(nl);
    f.a = ExpMinusOne(nl) / i;
  } else {
    f.k = IntegerPower(1 + i, n);
    f.a = (f.k - 1) / i;
  }
  if (b == 1) f.a *= 1 + i;
  return f;
}

Real FutureValue(Real i, std::int32_t n, Real pmt, Real pv, int b) {
  CheckRate(i, "FutureValue");
  const TvmFactors f = CompoundAndAnnuity(i, n, b);
  if (f.k > kHugeFactor) throw EInvalidArgument("FutureValue");
  return -pmt * f.a - pv * f.k;
}

Real Payment(Real i, std::int32_t n, Real pv, Real fv, int b) {
  CheckRate(i, "Payment");
  const TvmFactors f = CompoundAndAnnuity(i, n, b);
  if (f.k > kHugeFactor) return -pv * i / (1 + i * b);
  return Divide(-pv * f.k - fv, f.a);
}

Real PresentValue(Real i, std::int32_t n, Real pmt, Real fv, int b) {
  CheckRate(i, "PresentValue");
  const TvmFactors f = CompoundAndAnnuity(i, n, b);
  if (f.k > kHugeFactor) return -pmt * (1 + i * b) / i;
  return Divide(-pmt * f.a - fv, f.k);
}

Real NumberOfPeriods(Real i, Real pmt, Real pv, Real fv, int b) {
  CheckRate(i, "NumberOfPeriods");
  const Real p = b == 1 ? pmt * (1 + i) : pmt;
  const Real t = pv * i + p;
  if (t == 0) throw EInvalidArgument("NumberOfPeriods");
  if (i == 0) return -(pv + fv) / t;
  // (1 + i)^n = 1 + y, solved through logarithms that stay exact for tiny rates.
  const Real y = -(pv + fv) * i / t;
  if (!(y > -1)) throw EInvalidArgument("NumberOfPeriods");
  return LnOnePlus(y) / LnOnePlus(i);
}

namespace {

// The equation A + P·D + B·E = 0 of the Newton iteration, with D = Σ_{k=1}^{N−1} x^k and
// E = x^N, x = e^t, as ln F = ln(P·D + B·E) and its derivative d(ln F)/dt. For t > 0 it is
// evaluated as E·(P·D/E + B), so that no x^N overflows however far a step goes.
struct LogForm {
  Real lnF;
  Real slope;
};

LogForm Evaluate(std::int32_t n, Real p, Real b, Real t) {
  const Real m = n - 1, x = std::exp(t);
  Real d, dd, scale = 0, e = 1;
  if (x - 1 == 0) {
    d = m;
    dd = m * n / 2;
  } else if (std::fabs(n * t) < 1e-4L) {
    // Near t = 0 the closed forms cancel; their series do not. Σk, Σk², Σk³ over 1..N−1.
    const Real s1 = m * n / 2, s2 = m * n * (2 * m + 1) / 6, s3 = s1 * s1;
    d = x * ExpMinusOne(m * t) / ExpMinusOne(t);
    dd = s1 + t * s2 + t * t / 2 * s3;
    e = std::exp(n * t);
  } else if (t < 0) {
    e = std::exp(n * t);
    d = x * ExpMinusOne(m * t) / ExpMinusOne(t);
    dd = (n * e - x - d * x) / (x - 1);
  } else {
    // D ÷ E and D' ÷ E.
    scale = n * t;
    d = -ExpMinusOne(-m * t) / ExpMinusOne(t);
    dd = (n - std::exp(-m * t) - d * x) / ExpMinusOne(t);
  }
  const Real g = p * d + b * e;
  if (!(g > 0)) throw ArithmeticFailure(Fault::DataError);
  return {scale + std::log(g), (p * dd + n * b * e) / g};
}

// Whether periodic rate r satisfies PV·K + PMT·A + FV = 0 to within rounding; for r > 0
// checked divided by K.
bool SatisfiesTvm(Real r, std::int32_t n, Real pmt, Real pv, Real fv, int b) {
  if (!(r > -1) || !std::isfinite(r)) return false;
  Real terms[3];
  if (r == 0) {
    terms[0] = pv;
    terms[1] = pmt * n;
    terms[2] = fv;
  } else {
    const Real nl = n * LnOnePlus(r), timing = 1 + r * b;
    if (r > 0) {
      terms[0] = pv;
      terms[1] = pmt * -ExpMinusOne(-nl) / r * timing;
      terms[2] = fv * std::exp(-nl);
    } else {
      terms[0] = pv * std::exp(nl);
      terms[1] = pmt * ExpMinusOne(nl) / r * timing;
      terms[2] = fv;
    }
  }
  const Real sum = terms[0] + terms[1] + terms[2];
  const Real size = std::fabs(terms[0]) + std::fabs(terms[1]) + std::fabs(terms[2]);
  return std::fabs(sum) <= (1e-9L + 4e-15L * n) * size;
}

}  // namespace

Real InterestRate(std::int32_t n, Real pmt, Real pv, Real fv, int b) {
  if (n <= 0) throw EInvalidArgument("InterestRate");
  // The equation as A + P·D(x) + B·x^N = 0 with x = 1 ÷ (1 + i), or, reversed, with
  // x = 1 + i; the sign changes below leave A < 0, P ≥ 0 and B ≥ 0, where
  // ln((P·D + B·x^N) ÷ −A) rises with t = ln x through a single root.
  Real p = pmt, a, bb;
  if (b == 1) {
    a = pv + pmt;
    bb = fv;
  } else {
    a = pv;
    bb = fv + pmt;
  }
  // With nothing at t = 0 in the plain form (a savings plan from PV = 0 in End timing),
  // the reversed form still has the annuity to solve for.
  bool reversed = false;
  if (a * p > 0 || a == 0) {
    reversed = true;
    std::swap(a, bb);
  }
  if (a > 0) {
    a = -a;
    bb = -bb;
    p = -p;
  }
  if (a == 0 || bb < 0) throw EInvalidArgument("InterestRate");
  const Real lnMinusA = std::log(-a);
  Real t = 0;
  for (int step = 0; step < 15; ++step) {
    // x^N beyond the precision of an extended real: the perpetuity's rate, when it is one.
    // An iterate that merely overshot there goes on with its Newton steps.
    if (n * t > 64 * 0.69314718055994530942L) {
      Real r = -p / a;
      if (reversed) r = std::exp(-LnOnePlus(r)) - 1;
      if (SatisfiesTvm(r, n, pmt, pv, fv, b)) return r;
    }
    const LogForm f = Evaluate(n, p, bb, t);
    const Real delta = (f.lnF - lnMinusA) / f.slope;
    t -= delta;
    if (!std::isfinite(t)) throw ArithmeticFailure(Fault::DataError);
    if (RelativelySmall(delta, t)) {
      const Real r = reversed ? ExpMinusOne(t) : ExpMinusOne(-t);
      if (!SatisfiesTvm(r, n, pmt, pv, fv, b)) throw EInvalidArgument("InterestRate");
      return r;
    }
  }
  throw EInvalidArgument("InterestRate");
}

std::int32_t WholePeriods(Real n) {
  if (!(n > -2147483649.0L && n < 2147483648.0L)) throw EInvalidArgument("Periods");
  return static_cast<std::int32_t>(std::trunc(n));
}

Real PeriodicRate(Real iyr, Real pyr) {
  return Divide(iyr, pyr * 100);
}

Real RoundToDecimals(Real value, int k) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e16L) return value;
  const Real scale = std::pow(10.0L, k);
  return std::nearbyint(value * scale) / scale + 0.0L;  // + 0: a rounded −0.001 is 0, not −0
}

}  // namespace orvane
