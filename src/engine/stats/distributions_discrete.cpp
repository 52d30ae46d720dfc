// The discrete families: Poisson, Binomial, Negative binomial and Geometric. Their point
// is the count j = floor(x). Probabilities go through whole factorials while those are
// representable (n <= 1754) and through logarithms beyond, where the probability itself
// still is.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/stats/distributions.h"

namespace orvane::stats::detail {

namespace {

constexpr Real kFactorialLimit = 1754;
// ln of the largest extended real is about 11356; keep a margin for the products.
constexpr Real kLnSafe = 11000;

long long Whole(Real v) {
  return static_cast<long long>(v);
}

[[noreturn]] void NegativeCount() {
  throw EInvalidArgument("Factorial: Invalid argument");
}

// The smallest j >= 0 with F(j) >= q. F increases with j, so instead of counting from 0
// the count is bracketed from a guess by doubling steps and narrowed by halving; a last
// walk down makes sure that no smaller count already reached q. The cost is logarithmic in
// the count, which matters for a mean in the millions.
Real DiscreteQuantile(PointFunction f, Real q, Real p1, Real p2, Real guess) {
  CheckProbability(q, false);
  if (q >= 1) Refuse("Quantile: Invalid argument");
  if (f(0, p1, p2) >= q) return 0;
  Real lo = 0;   // F(lo) < q
  Real hi = -1;  // F(hi) >= q once found
  const Real start = std::isfinite(guess) && guess > 1 ? std::floor(guess) : 0;
  if (start > 0) {
    if (f(start, p1, p2) >= q) {
      hi = start;
    } else {
      lo = start;
    }
  }
  if (hi < 0) {
    Real step = 1;
    hi = lo + step;
    while (f(hi, p1, p2) < q) {
      lo = hi;
      step *= 2;
      hi = lo + step;
      if (step > 1e18L)
        throw EStatisticsOverflow("Quantile: Overflow: the probability is never reached");
    }
  }
  while (hi - lo > 1) {
    const Real mid = std::floor(lo + (hi - lo) / 2);
    if (f(mid, p1, p2) >= q) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  for (int walk = 0; walk < 1000 && hi > 0 && f(hi - 1, p1, p2) >= q; ++walk) hi -= 1;
  return hi;
}

Real NormalGuess(Real q, Real mean, Real sd) {
  const Real z = q > 0 && q < 1 ? InvCummNormal01(q) : 0;
  return mean + sd * z;
}

}  // namespace

// Poisson (lambda)

namespace {

bool PoissonDirect(Real j, Real lambda) {
  return j <= kFactorialLimit && lambda < kLnSafe && j * std::log(std::max(lambda, 1.0L)) < kLnSafe;
}

// (1 + d) ln(1 + d) - d, by its series where the logarithm form would cancel.
Real Bregman(Real d) {
  if (std::fabs(d) > 0.1L) return (1 + d) * std::log1p(d) - d;
  Real sum = 0;
  Real power = d * d;
  for (int k = 2; k < 40; ++k, power *= -d) sum += power / (k * (k - 1));
  return sum;
}

// ln p(j) = j ln λ - λ - ln j!. Beyond the factorials the two large terms cancel to
// within a few units of their size (about 1e19 at λ = 1e18), so the deviation from the
// mean goes through Stirling's series and λ·Bregman((j - λ) / λ) instead.
Real PoissonLogTerm(Real j, Real lambda) {
  if (j < 1000) return j * std::log(lambda) - lambda - LnGamma(j + 1);
  const Real j2 = j * j;
  const Real stirling = (1 / 12.0L - (1 / 360.0L - (1 / 1260.0L - 1 / (1680.0L * j2)) / j2) / j2) / j;
  const Real d = (j - lambda) / lambda;
  // j ln(j/λ) - (j - λ) = λ·Bregman(d); ln j! = j ln j - j + ½ ln(2πj) + stirling.
  return -lambda * Bregman(d) - 0.5L * std::log(2 * std::numbers::pi_v<Real> * j) - stirling;
}

// Above this mean the distribution function is the Wilson-Hilferty form of the gamma
// function P(X <= j) = Q(j + 1, λ), whose error (below 1e-9 here) is under that of the
// special functions; the sums below it take at most about 20√λ terms.
constexpr Real kLargeMean = 1e6L;

Real PoissonByWilsonHilferty(Real j, Real lambda) {
  const Real a = j + 1;
  const Real v = 1 / (9 * a);
  const Real z = (std::cbrt(lambda / a) - (1 - v)) / std::sqrt(v);
  return std::erfc(z / std::numbers::sqrt2_v<Real>) / 2;  // Q(a, λ) = P(Z > z)
}

// Σ p(i) for i <= j from p(j) down (where j lies below the mean) or 1 - Σ p(i) for i > j
// up from p(j + 1) (above it): the terms fall away from the mode by ratios i/λ and
// λ/(i + 1), so each sum stops after a bounded number of terms.
Real PoissonBySums(Real j, Real lambda) {
  constexpr Real kNegligible = 1e-21L;
  const int limit = static_cast<int>(60 * std::sqrt(lambda)) + 200;
  if (j < lambda) {
    Real term = std::exp(PoissonLogTerm(j, lambda));
    Real sum = 0;
    for (int k = 0; k < limit && term > 0; ++k) {
      sum += term;
      if (term <= sum * kNegligible) break;
      const Real i = j - k;
      if (i <= 0) break;
      term *= i / lambda;
    }
    return std::min(sum, 1.0L);
  }
  Real term = std::exp(PoissonLogTerm(j + 1, lambda));
  Real tail = 0;
  for (int k = 0; k < limit && term > 0; ++k) {
    tail += term;
    if (term <= tail * kNegligible) break;
    term *= lambda / (j + 2 + k);
  }
  return std::clamp(1 - tail, 0.0L, 1.0L);
}

}  // namespace

Real PoissonDensity(Real x, Real lambda, Real) {
  const Real j = std::floor(x);
  if (j < 0) NegativeCount();
  if (PoissonDirect(j, lambda)) {
    return std::pow(lambda, j) * std::exp(-lambda) / Factorial(Whole(j));
  }
  return std::exp(PoissonLogTerm(j, lambda));
}

Real PoissonDistribution(Real x, Real lambda, Real) {
  const Real j = std::floor(x);
  if (j < 0) return 0;
  if (std::isnan(j) || std::isnan(lambda)) return std::numeric_limits<Real>::quiet_NaN();
  if (std::isinf(j)) return 1;
  if (lambda > kLargeMean) return PoissonByWilsonHilferty(j, lambda);
  return PoissonBySums(j, lambda);
}

Real PoissonQuantile(Real q, Real lambda, Real p2) {
  return DiscreteQuantile(PoissonDistribution, q, lambda, p2,
                          NormalGuess(q, lambda, std::sqrt(lambda)));
}
Real PoissonMean(Real lambda, Real) {
  return lambda;
}
Real PoissonSD(Real lambda, Real) {
  return std::sqrt(lambda);
}
Real PoissonCV(Real lambda, Real p2) {
  return CoefficientOfVariation(PoissonSD(lambda, p2), lambda);
}
Real PoissonSkewness(Real lambda, Real) {
  return std::pow(lambda, -0.5L);
}
Real PoissonKurtosis(Real lambda, Real) {
  return 1 / lambda;
}
void PoissonCheck(Real lambda, Real) {
  RequirePositive("Poisson", "λ", lambda);
}

// Binomial (n, p)

Real BinomialDensity(Real x, Real nReal, Real p) {
  const Real n = std::trunc(nReal);
  const Real j = std::floor(x);
  if (std::isnan(j) || std::isnan(n)) return std::numeric_limits<Real>::quiet_NaN();
  if (j > n) return 0;
  if (j < 0) NegativeCount();
  if (n <= kFactorialLimit) {
    return Binomial(Whole(n), Whole(j)) * std::pow(p, j) * std::pow(1 - p, n - j);
  }
  return std::exp(LnGamma(n + 1) - LnGamma(j + 1) - LnGamma(n - j + 1) + j * std::log(p) +
                  (n - j) * std::log1p(-p));
}

Real BinomialDistribution(Real x, Real nReal, Real p) {
  const Real n = std::trunc(nReal);
  const Real j = std::floor(x);
  if (j < 0) return 0;
  if (j >= n) return 1;
  return BetaI(n - j, j + 1, 1 - p);
}

Real BinomialQuantile(Real q, Real n, Real p) {
  return DiscreteQuantile(BinomialDistribution, q, n, p,
                          NormalGuess(q, n * p, std::sqrt(n * p * (1 - p))));
}
Real BinomialMean(Real n, Real p) {
  return n * p;
}
Real BinomialSD(Real n, Real p) {
  return std::sqrt(n * p * (1 - p));
}
Real BinomialCV(Real n, Real p) {
  return CoefficientOfVariation(BinomialSD(n, p), n * p);
}
Real BinomialSkewness(Real n, Real p) {
  return (1 - 2 * p) / std::sqrt(n * p * (1 - p));
}
Real BinomialKurtosis(Real n, Real p) {
  return (1 - 6 * p * (1 - p)) / (n * p * (1 - p));
}
void BinomialCheck(Real n, Real p) {
  RequireCount("Binomial", "n", n);
  RequireProbability("Binomial", "p", p);
}

// Negative binomial (n, p): j successes of probability p before the n-th failure.

Real NegativeBinomialDensity(Real x, Real nReal, Real p) {
  const Real n = std::trunc(nReal);
  const Real j = std::floor(x);
  if (std::isnan(j) || std::isnan(n)) return std::numeric_limits<Real>::quiet_NaN();
  // Binomial(n + j - 1, n - 1) needs (n - 1)! as well as j!.
  if (j < 0 || n < 1) NegativeCount();
  if (n + j - 1 <= kFactorialLimit) {
    return Binomial(Whole(n + j - 1), Whole(n - 1)) * std::pow(p, j) * std::pow(1 - p, n);
  }
  return std::exp(LnGamma(n + j) - LnGamma(n) - LnGamma(j + 1) + j * std::log(p) +
                  n * std::log1p(-p));
}

Real NegativeBinomialDistribution(Real x, Real nReal, Real p) {
  const Real n = std::trunc(nReal);
  const Real j = std::floor(x);
  if (j < 0) return 0;
  return 1 - BetaI(j + 1, n, p);
}

Real NegativeBinomialQuantile(Real q, Real n, Real p) {
  return DiscreteQuantile(NegativeBinomialDistribution, q, n, p,
                          NormalGuess(q, NegativeBinomialMean(n, p), NegativeBinomialSD(n, p)));
}
Real NegativeBinomialMean(Real n, Real p) {
  return n * p / (1 - p);
}
Real NegativeBinomialSD(Real n, Real p) {
  return std::sqrt(n * p / ((1 - p) * (1 - p)));
}
Real NegativeBinomialCV(Real n, Real p) {
  return CoefficientOfVariation(NegativeBinomialSD(n, p), NegativeBinomialMean(n, p));
}
Real NegativeBinomialSkewness(Real n, Real p) {
  return (1 + p) / std::sqrt(n * p);
}
Real NegativeBinomialKurtosis(Real n, Real p) {
  return (1 - p) * (1 - p) / (n * p) + 6 / n;
}
void NegativeBinomialCheck(Real n, Real p) {
  RequireCount("Negative binomial", "n", n);
  RequireProbability("Negative binomial", "p", p);
}

// Geometric (p): failures before the first success.

Real GeometricDensity(Real x, Real p, Real) {
  const Real j = std::floor(x);
  if (j < 0) return 0;
  return p * std::pow(1 - p, j);
}
Real GeometricDistribution(Real x, Real p, Real) {
  const Real j = std::floor(x);
  if (j < 0) return 0;
  return -std::expm1((j + 1) * std::log1p(-p));
}
Real GeometricQuantile(Real q, Real p, Real p2) {
  // F(j) >= q exactly when j + 1 >= ln(1 - q) / ln(1 - p).
  const Real guess = q > 0 && q < 1 ? std::log1p(-q) / std::log1p(-p) - 1 : 0;
  return DiscreteQuantile(GeometricDistribution, q, p, p2, guess);
}
Real GeometricMean(Real p, Real) {
  return (1 - p) / p;
}
Real GeometricSD(Real p, Real) {
  return std::sqrt((1 - p) / (p * p));
}
Real GeometricCV(Real p, Real p2) {
  return CoefficientOfVariation(GeometricSD(p, p2), GeometricMean(p, p2));
}
Real GeometricSkewness(Real p, Real) {
  return (2 - p) / std::sqrt(1 - p);
}
Real GeometricKurtosis(Real p, Real) {
  return p * p / (1 - p) + 6;
}
void GeometricCheck(Real p, Real) {
  RequireProbability("Geometric", "p", p);
}

}  // namespace orvane::stats::detail
