/*
 * Numerical helpers for the statistics engine. PolyEval sums a coefficient table in descending
 * powers. FindRoot narrows a bracket by mixing interpolation with bisection. The factorial, gamma
 * and beta functions all rest on LnGamma: Factorial keeps a table of its first 410 values, built
 * on first use by ComputeFactorial, which switches from a plain product to exp(LnGamma) above 33.
 */
#include "engine/stats/maths.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvane::stats {

Real PolyEval(std::span<const Real> coefficients, int count, int degree, Real x) {
  if (count != degree || degree < 0 || static_cast<size_t>(degree) >= coefficients.size()) {
    throw EInvalidArgument("PolyEval: Invalid number of coefficients");
  }
  Real sum = 0;
  Real power = 1;
  // Walks from the constant term upward, so power is x^(degree - k). For {2, 3, 5}, degree 2, x =
  // 2: 5 + 3·2 + 2·4 = 19.
  for (int k = degree; k >= 0; --k) {
    sum += coefficients[k] * power;
    power *= x;
  }
  return sum;
}

Real FindRoot(const RootFunction& f, Real lower, Real upper, Real tol, Real p1, Real p2, Real p3) {
  Real a = lower;
  Real b = upper;
  Real u = upper;
  Real fa = f(a, p1, p2, p3);
  Real fb = f(b, p1, p2, p3);
  Real fu = fb;
  Real d = 0;
  Real e = 0;
  for (int iteration = 0; iteration < 100; ++iteration) {
    // u is the point that brackets the root together with b. When fb and fu share a sign, the
    // previous estimate a takes that role, and the step history restarts at the full width.
    if ((fb > 0 && fu > 0) || (fb < 0 && fu < 0)) {
      u = a;
      fu = fa;
      e = d = b - a;
    }
    // Swaps so that b is the end with the smaller |f|, the one that is returned.
    if (std::fabs(fu) < std::fabs(fb)) {
      a = b;
      b = u;
      u = a;
      fa = fb;
      fb = fu;
      fu = fa;
    }
    // The stopping width: a relative 6e-8 of |b| plus half the requested tolerance.
    const Real tol1 = 6e-8L * std::fabs(b) + 0.5L * tol;
    const Real xm = 0.5L * (u - b);
    if (std::fabs(xm) <= tol1 || fb == 0) return b;
    // Interpolates only when the step before was large enough and |f| shrank. With two distinct
    // points (a == u) this is a secant step, otherwise an inverse quadratic through a, b and u.
    if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
      const Real s = fb / fa;
      Real p;
      Real q;
      if (a == u) {
        p = 2 * xm * s;
        q = 1 - s;
      } else {
        q = fa / fu;
        const Real r = fb / fu;
        p = s * (2 * xm * q * (q - r) - (b - a) * (r - 1));
        q = (q - 1) * (r - 1) * (s - 1);
      }
      if (p > 0) q = -q;
      p = std::fabs(p);
      // The interpolated step is kept only if it stays well inside the bracket and is under half
      // the step before last; otherwise the code bisects.
      if (2 * p < std::min(3 * xm * q - std::fabs(tol1 * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = xm;
        e = d;
      }
    } else {
      d = xm;
      e = d;
    }
    a = b;
    fa = fb;
    if (std::fabs(d) > tol1) {
      b += d;
    } else {
      // The step is never smaller than tol1, so b still moves when interpolation stalls.
      b += xm >= 0 ? std::fabs(tol1) : -std::fabs(tol1);
    }
    fb = f(b, p1, p2, p3);
  }
  return b;
}

namespace {

constexpr long long kFactorialLimit = 1754;  // 1755! exceeds the extended range
constexpr int kCachedFactorials = 410;

Real ComputeFactorial(long long n) {
  if (n > 33) return std::exp(LnGamma(static_cast<Real>(n) + 1));
  Real product = 1;
  for (long long k = 2; k <= n; ++k) product *= static_cast<Real>(k);
  return product;
}

// Filled once, on first use; the discrete distributions ask for the same factorials term
// after term.
const std::array<Real, kCachedFactorials>& FactorialCache() {
  static const std::array<Real, kCachedFactorials> cache = [] {
    std::array<Real, kCachedFactorials> values{};
    for (int n = 0; n < kCachedFactorials; ++n) values[n] = ComputeFactorial(n);
    return values;
  }();
  return cache;
}

}  // namespace

Real Factorial(long long n) {
  // Overflow is tested before the sign. Values 0 to 409 come from the cache; larger ones are
  // recomputed on each call.
  if (n > kFactorialLimit) throw EOverflow("Factorial overflow");
  if (n < 0) throw EInvalidArgument("Factorial: Invalid argument");
  if (n < kCachedFactorials) return FactorialCache()[static_cast<size_t>(n)];
  return ComputeFactorial(n);
}

Real Binomial(long long n, long long k) {
  // A k above n, or below 0, hands Factorial a negative argument and so raises its
  // EInvalidArgument.
  return Factorial(n) / (Factorial(k) * Factorial(n - k));
}

Real LnGamma(Real x) {
  static constexpr std::array<Real, 6> c = {76.18009172947146L,    -86.50532032941677L,
                                            24.01409824083091L,    -1.231739572450155L,
                                            0.001208650973866179L, -0.000005395239384953L};
  const Real t = x + 5.5L;
  Real s = 1.000000000190015L;
  for (int j = 0; j < 6; ++j) s += c[j] / (x + (j + 1));
  // Dividing s by x turns the series' Gamma(x + 1) into Gamma(x).
  return std::log(2.5066282746310005L * s / x) - (t - (x + 0.5L) * std::log(t));
}

Real GammaFn(Real x) {
  return std::exp(LnGamma(x));
}

// One exponential of the summed logarithms: the same value as the quotient of three Gamma
// values, without overflowing when a + b is large and B(a, b) itself is representable.
Real BetaFn(Real a, Real b) {
  return std::exp(LnGamma(a) + LnGamma(b) - LnGamma(a + b));
}

}  // namespace orvane::stats
