// The families whose distribution and quantile have closed forms: Normal, LogNormal,
// Exponential, Gauchy, Laplace and Weibull.
#include <numbers>

#include "engine/stats/distributions.h"

namespace orvane::stats::detail {

namespace {
// The constants are typed as Real, so the formulas below never drop to double precision.
constexpr Real kSqrt2 = std::numbers::sqrt2_v<Real>;
// std::numbers has no constant for √(2π), so it is written out here; it is the normalising factor
// of the normal density.
constexpr Real kSqrt2Pi = 2.5066282746310005024L;
constexpr Real kPi = std::numbers::pi_v<Real>;
}  // namespace

// Normal (mu, sigma)

Real NormalDensity(Real x, Real mu, Real sigma) {
  // A zero sigma gives density 0 at every x, including x = mu, instead of dividing by zero below.
  if (sigma == 0) return 0;
  const Real z = x - mu;
  return std::exp(-z * z / (2 * sigma * sigma)) / (sigma * kSqrt2Pi);
}
Real NormalDistribution(Real x, Real mu, Real sigma) {
  // With z = (x - mu)/sigma this is 1 - erfc(z/√2)/2; at x = mu erfc(0) = 1, so the result is 0.5.
  return 1 - 0.5L * Erfc((x - mu) / (sigma * kSqrt2));
}
Real NormalQuantile(Real q, Real mu, Real sigma) {
  return mu + sigma * InvCummNormal01(q);
}
Real NormalMean(Real mu, Real) {
  return mu;
}
Real NormalSD(Real, Real sigma) {
  return sigma;
}
Real NormalCV(Real mu, Real sigma) {
  // The standard deviation goes first and the mean second, the same order every family in this
  // file uses.
  return CoefficientOfVariation(sigma, mu);
}
Real NormalSkewness(Real, Real) {
  return 0;
}
Real NormalKurtosis(Real, Real) {
  return 3;
}
void NormalCheck(Real mu, Real sigma) {
  RequireFinite("Normal", "µ", mu);
  RequirePositive("Normal", "σ", sigma);
}

// LogNormal (mu, sigma)

Real LogNormalDensity(Real x, Real mu, Real sigma) {
  // The logarithm needs x > 0, so the support starts above zero, and both the density and the
  // distribution give 0 at x <= 0.
  if (x <= 0) return 0;
  const Real z = std::log(x) - mu;
  return std::exp(-z * z / (2 * sigma * sigma)) / (kSqrt2Pi * x * sigma);
}
Real LogNormalDistribution(Real x, Real mu, Real sigma) {
  if (x <= 0) return 0;
  return 1 - 0.5L * Erfc((std::log(x) - mu) / (sigma * kSqrt2));
}
Real LogNormalQuantile(Real q, Real mu, Real sigma) {
  return std::exp(mu + sigma * InvCummNormal01(q));
}
Real LogNormalMean(Real mu, Real sigma) {
  // With mu = 0 and sigma = 1 the mean is e^0.5 ≈ 1.6487.
  return std::exp(mu + sigma * sigma / 2);
}
Real LogNormalSD(Real mu, Real sigma) {
  const Real s2 = sigma * sigma;
  // expm1 keeps e^(σ²) - 1 accurate for small sigma, where exp(s2) - 1 would cancel to nothing.
  return std::sqrt(std::expm1(s2) * std::exp(2 * mu + s2));
}
Real LogNormalCV(Real, Real sigma) {
  // mu drops out of the ratio, so the coefficient of variation depends on sigma alone.
  return std::sqrt(std::expm1(sigma * sigma));
}
Real LogNormalSkewness(Real, Real sigma) {
  const Real s2 = sigma * sigma;
  return (std::exp(s2) + 2) * std::sqrt(std::expm1(s2));
}
Real LogNormalKurtosis(Real, Real sigma) {
  const Real s2 = sigma * sigma;
  return std::exp(4 * s2) + 2 * std::exp(3 * s2) + 3 * std::exp(2 * s2) - 6;
}
void LogNormalCheck(Real mu, Real sigma) {
  RequireFinite("LogNormal", "µ", mu);
  RequirePositive("LogNormal", "σ", sigma);
}

// Exponential (lambda)

Real ExponentialDensity(Real x, Real lambda, Real) {
  if (x < 0) return 0;
  return lambda * std::exp(-lambda * x);
}
Real ExponentialDistribution(Real x, Real lambda, Real) {
  if (x < 0) return 0;
  // -expm1(-λx) is 1 - e^(-λx) without the cancellation that occurs at small λx.
  return -std::expm1(-lambda * x);
}
Real ExponentialQuantile(Real q, Real lambda, Real) {
  CheckProbability(q, false);
  // -ln(1 - q)/λ; with q = 0.5 and λ = 2 this gives ln 2 / 2 ≈ 0.3466.
  return -std::log1p(-q) / lambda;
}
Real ExponentialMean(Real lambda, Real) {
  return 1 / lambda;
}
Real ExponentialSD(Real lambda, Real) {
  // The standard deviation equals the mean, which is why the coefficient of variation below is the
  // constant 1.
  return 1 / lambda;
}
Real ExponentialCV(Real, Real) {
  return 1;
}
Real ExponentialSkewness(Real, Real) {
  return 2;
}
Real ExponentialKurtosis(Real, Real) {
  return 9;
}
void ExponentialCheck(Real lambda, Real) {
  RequirePositive("Exponential", "λ", lambda);
}

// Gauchy (mu, sigma): no moments exist.

Real GauchyDensity(Real x, Real mu, Real sigma) {
  const Real z = (x - mu) / sigma;
  // At x = mu, z = 0 and the density peaks at 1/(π·sigma).
  return 1 / ((1 + z * z) * kPi * sigma);
}
Real GauchyDistribution(Real x, Real mu, Real sigma) {
  // At x = mu atan(0) = 0, so the result is 0.5.
  return std::atan((x - mu) / sigma) / kPi + 0.5L;
}
Real GauchyQuantile(Real q, Real mu, Real sigma) {
  CheckProbability(q, false);
  // pi is rounded, so tan(pi * -0.5) comes out large and positive: the ends are stated.
  if (q == 0) return -kInfinity;
  if (q == 1) return kInfinity;
  // With q = 0.75, tan(π/4) = 1 and the quantile is mu + sigma.
  return mu + sigma * std::tan(kPi * (q - 0.5L));
}
Real GauchyMean(Real, Real) {
  // Each Gauchy moment function calls Refuse for every parameter value, with a message naming that
  // statistic.
  Refuse("GauchyMean: Invalid argument");
}
Real GauchySD(Real, Real) {
  Refuse("GauchyStandardDeviation: Invalid argument");
}
Real GauchyCV(Real, Real) {
  Refuse("GauchyCoefOfVariation: Invalid argument");
}
Real GauchySkewness(Real, Real) {
  Refuse("GauchySkewness: Invalid argument");
}
Real GauchyKurtosis(Real, Real) {
  Refuse("GauchyKurtosis: Invalid argument");
}
void GauchyCheck(Real mu, Real sigma) {
  RequireFinite("Gauchy", "µ", mu);
  RequirePositive("Gauchy", "σ", sigma);
}

// Laplace (mu, b)

Real LaplaceDensity(Real x, Real mu, Real b) {
  return std::exp(-std::fabs(x - mu) / b) / (2 * b);
}
Real LaplaceDistribution(Real x, Real mu, Real b) {
  // Splitting at mu keeps each exponent at or below zero; at x = mu the second branch gives 1 -
  // 0.5 = 0.5.
  if (mu > x) return 0.5L * std::exp((x - mu) / b);
  return 1 - 0.5L * std::exp(-(x - mu) / b);
}
Real LaplaceQuantile(Real q, Real mu, Real b) {
  CheckProbability(q, false);
  const Real d = q - 0.5L;
  const Real sign = d > 0 ? 1 : (d < 0 ? -1 : 0);
  // q = 0.5 is the median, mu, which also keeps the sign factor from multiplying log1p(-0).
  if (sign == 0) return mu;
  // With q = 0.75, d = 0.25 and the result is mu - b·ln 0.5 = mu + b·ln 2.
  return mu - b * sign * std::log1p(-2 * std::fabs(d));
}
Real LaplaceMean(Real mu, Real) {
  return mu;
}
Real LaplaceSD(Real, Real b) {
  // This equals √2·b.
  return std::sqrt(2 * b * b);
}
Real LaplaceCV(Real mu, Real b) {
  return CoefficientOfVariation(LaplaceSD(mu, b), mu);
}
Real LaplaceSkewness(Real, Real) {
  return 0;
}
Real LaplaceKurtosis(Real, Real) {
  return 3;
}
void LaplaceCheck(Real mu, Real b) {
  RequireFinite("Laplace", "µ", mu);
  RequirePositive("Laplace", "b", b);
}

// Weibull (lambda, k)

Real WeibullDensity(Real x, Real lambda, Real k) {
  if (x < 0) return 0;
  // At x = 0 the factor z^(k-1) is infinite for k < 1 and 1 for k = 1, which leaves λ⁻¹, and it is
  // 0 for k > 1.
  if (x == 0) {
    if (k < 1) return kInfinity;
    return k == 1 ? 1 / lambda : 0;
  }
  const Real z = x / lambda;
  return (k / lambda) * std::pow(z, k - 1) * std::exp(-std::pow(z, k));
}
Real WeibullDistribution(Real x, Real lambda, Real k) {
  if (x <= 0) return 0;
  return -std::expm1(-std::pow(x / lambda, k));
}
Real WeibullQuantile(Real q, Real lambda, Real k) {
  CheckProbability(q, false);
  // With q = 1 - e⁻¹ the inner value is 1, so the quantile is λ for every k.
  return lambda * std::pow(-std::log1p(-q), 1 / k);
}

namespace {
Real WeibullGamma(int i, Real k) {
  // Γ(1 + i/k) is the i-th raw moment divided by λ^i; with k = 1, Γ(2) = 1 and the mean is λ.
  return GammaFn(1 + i / k);
}
}  // namespace

Real WeibullMean(Real lambda, Real k) {
  return lambda * WeibullGamma(1, k);
}
Real WeibullSD(Real lambda, Real k) {
  const Real mean = WeibullMean(lambda, k);
  // Variance = λ²Γ(1 + 2/k) - mean²; with k = 1 this is 2λ² - λ² = λ², so the result is λ.
  return std::sqrt(lambda * lambda * WeibullGamma(2, k) - mean * mean);
}
Real WeibullCV(Real lambda, Real k) {
  return CoefficientOfVariation(WeibullSD(lambda, k), WeibullMean(lambda, k));
}
Real WeibullSkewness(Real, Real k) {
  const Real g1 = WeibullGamma(1, k);
  const Real g2 = WeibullGamma(2, k);
  const Real g3 = WeibullGamma(3, k);
  // λ cancels out of the ratio; with k = 1, g1 = 1, g2 = 2 and g3 = 6, this gives (6 - 6 + 2)/1 =
  // 2, the exponential value.
  return (g3 - 3 * g1 * g2 + 2 * g1 * g1 * g1) / std::pow(g2 - g1 * g1, 1.5L);
}
Real WeibullKurtosis(Real, Real k) {
  const Real g1 = WeibullGamma(1, k);
  const Real g2 = WeibullGamma(2, k);
  const Real g3 = WeibullGamma(3, k);
  const Real g4 = WeibullGamma(4, k);
  const Real v = g2 - g1 * g1;
  // With k = 1, adding g4 = 24 gives (-6 + 24 - 12 - 24 + 24)/1 + 3 = 9, matching
  // ExponentialKurtosis.
  return (-6 * g1 * g1 * g1 * g1 + 12 * g1 * g1 * g2 - 3 * g2 * g2 - 4 * g1 * g3 + g4) / (v * v) +
         3;
}
void WeibullCheck(Real lambda, Real k) {
  RequirePositive("Weibull", "λ", lambda);
  RequirePositive("Weibull", "k", k);
}

}  // namespace orvane::stats::detail
