#pragma once
// The numerical library: polynomial evaluation, root finding, factorials, the gamma and
// beta function families, the inverse normal distribution, least-squares polynomial
// fitting and Gauss-Jordan elimination. All in 80-bit extended precision. The special
// functions stop their series and continued fractions at single-precision tolerances
// (3e-7), so their results carry about seven significant digits.
//
// Failures are raised with the classes of errors.h and their exact texts; arguments that
// no check covers surface as the processor's NaN or infinity.
#include <functional>
#include <span>
#include <vector>

#include "engine/stats/errors.h"
#include "engine/stats/utils.h"

namespace orvane::stats {

// sum of c[k] * x^(degree - k), coefficients in descending powers. `count` is the highest
// index of the table (so a table of degree d has d + 1 entries) and must equal `degree`;
// otherwise EInvalidArgument "PolyEval: Invalid number of coefficients".
Real PolyEval(std::span<const Real> coefficients, int count, int degree, Real x);

// f(x, p1, p2, p3); the three parameters are passed through by FindRoot.
using RootFunction = std::function<Real(Real x, Real p1, Real p2, Real p3)>;

// Brent's method on [lower, upper], at most 100 iterations; returns the last estimate
// when it has not converged. The caller makes sure f changes sign over the bracket.
Real FindRoot(const RootFunction& f, Real lower, Real upper, Real tol, Real p1, Real p2, Real p3);

// n!, exact products up to 33, from LnGamma above; n! for n <= 409 is cached for the life
// of the process. EOverflow "Factorial overflow" above 1754, EInvalidArgument
// "Factorial: Invalid argument" below 0.
Real Factorial(long long n);
// n! / (k! (n - k)!) through Factorial (and its failures).
Real Binomial(long long n, long long k);

// ln Gamma(x) for x > 0 (Lanczos series, relative accuracy about 2e-10 in Gamma).
Real LnGamma(Real x);
Real GammaFn(Real x);
Real BetaFn(Real a, Real b);

// Regularized incomplete gamma P(a, x) and Q(a, x) = 1 - P(a, x).
Real GammaP(Real a, Real x);
Real GammaQ(Real a, Real x);
// The two evaluations underneath: P by its series, Q by its continued fraction.
Real GammaSeries(Real a, Real x);
Real GammaContinuedFraction(Real a, Real x);

// Regularized incomplete beta I_x(a, b), 0 <= x <= 1.
Real BetaI(Real a, Real b, Real x);
Real BetaContinuedFraction(Real a, Real b, Real x);

Real Erfc(Real x);

// z with Phi(z) = p, 0 < p < 1 (Cephes' rational approximations).
Real InvCummNormal01(Real p);

// A dense row-major matrix for GaussJordan.
struct Matrix {
  int rows = 0;
  int cols = 0;
  std::vector<Real> data;

  Matrix() = default;
  Matrix(int rowCount, int colCount)
      : rows(rowCount), cols(colCount), data(static_cast<size_t>(rowCount) * colCount) {}
  Real& operator()(int r, int c) { return data[static_cast<size_t>(r) * cols + c]; }
  Real operator()(int r, int c) const { return data[static_cast<size_t>(r) * cols + c]; }
};

// Solves A X = B by Gauss-Jordan elimination with full pivoting: afterwards `a` holds the
// inverse and `b` the solution. A singular matrix raises EMathError.
void GaussJordan(Matrix& a, Matrix& b);

struct PolyFitResult {
  std::vector<Real> coefficients;  // ascending powers, `terms` of them
  Real correlation = 0;            // R
};

// Least-squares polynomial with `terms` coefficients through the first `points` pairs.
// EMathError when terms < 1 or points < 2 (or the normal equations are singular).
PolyFitResult PolyFit(std::span<const Real> x, std::span<const Real> y, int terms, int points);

}  // namespace orvane::stats
