// The families whose quantile is found by root search: Gamma, Beta, Student, F and
// Chi-Square. Their densities are computed through logarithms, so that a density that is
// representable never overflows on the way (x^(k/2 - 1) for k = 3200, say).
#include <numbers>

#include "engine/stats/distributions.h"

namespace orvane::stats::detail {

namespace {

constexpr Real kPi = std::numbers::pi_v<Real>;
constexpr Real kLn2 = std::numbers::ln2_v<Real>;
// Every QuantileByRoot call in this file passes this same tolerance.
constexpr Real kRootTolerance = 1e-6L;

// This is ln B(a, b) built from ln Γ, so Γ itself never has to be representable; with a = b = 1 it
// is 0.
Real LnBeta(Real a, Real b) {
  return LnGamma(a) + LnGamma(b) - LnGamma(a + b);
}

// The density at the end of the support where it behaves like x^(shape - 1): infinite
// below shape 1, `atOne` at shape 1, 0 above.
Real DensityAtEdge(Real shape, Real atOne) {
  if (shape < 1) return kInfinity;
  return shape == 1 ? atOne : 0;
}

}  // namespace

// Gamma (shape gamma, scale beta)

Real GammaDensity(Real x, Real shape, Real scale) {
  if (x < 0) return 0;
  // At shape 1 the gamma family is exponential with density 1/scale at 0.
  if (x == 0) return DensityAtEdge(shape, 1 / scale);
  // This is x^(shape-1)·e^(-x/scale)/(Γ(shape)·scale^shape), summed as a single exponent.
  return std::exp((shape - 1) * std::log(x) - x / scale - LnGamma(shape) - shape * std::log(scale));
}
Real GammaDistribution(Real x, Real shape, Real scale) {
  if (x <= 0) return 0;
  // 1 - Q(γ, x/β) is P(γ, x/β); taking P itself keeps the digits of a small probability.
  return GammaP(shape, x / scale);
}
Real GammaQuantile(Real q, Real shape, Real scale) {
  // The upper value passed, 14·shape·scale, is fourteen times the mean.
  return QuantileByRoot(GammaDistribution, q, shape, scale, 1e-7L, 14 * shape * scale,
                        kRootTolerance, Support::FromZero);
}
Real GammaMean(Real shape, Real scale) {
  return shape * scale;
}
Real GammaSD(Real shape, Real scale) {
  return scale * std::sqrt(shape);
}
Real GammaCV(Real shape, Real scale) {
  return CoefficientOfVariation(GammaSD(shape, scale), GammaMean(shape, scale));
}
Real GammaSkewness(Real shape, Real) {
  return 2 / std::sqrt(shape);
}
Real GammaKurtosis(Real shape, Real) {
  return 6 / shape;
}
void GammaCheck(Real shape, Real scale) {
  RequirePositive("Gamma", "γ", shape);
  RequirePositive("Gamma", "β", scale);
}

// Beta (alpha, beta)

Real BetaDensity(Real x, Real a, Real b) {
  if (x < 0 || x > 1) return 0;
  // Beta(1, b) has density b(1 - x)^(b-1), which is b at 0.
  if (x == 0) return DensityAtEdge(a, b);
  // The roles of a and b swap at the right end: Beta(2, 1) has density 2x, which is 2 at x = 1.
  if (x == 1) return DensityAtEdge(b, a);
  // log1p(-x) gives ln(1 - x) without losing digits for small x.
  return std::exp((a - 1) * std::log(x) + (b - 1) * std::log1p(-x) - LnBeta(a, b));
}
Real BetaDistribution(Real x, Real a, Real b) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  return BetaI(a, b, x);
}
Real BetaQuantile(Real q, Real a, Real b) {
  // 1 is the top of the beta support.
  return QuantileByRoot(BetaDistribution, q, a, b, 1e-7L, 1, kRootTolerance, Support::FromZero);
}
Real BetaMean(Real a, Real b) {
  return a / (a + b);
}
Real BetaSD(Real a, Real b) {
  const Real s = a + b;
  // With a = b = 1 (uniform) this gives √(1/12) ≈ 0.2887.
  return std::sqrt(a * b / (s * s * (s + 1)));
}
Real BetaCV(Real a, Real b) {
  return CoefficientOfVariation(BetaSD(a, b), BetaMean(a, b));
}
Real BetaSkewness(Real a, Real b) {
  const Real s = a + b;
  // Equal a and b give 0; b > a gives a positive value.
  return 2 * (b - a) * std::sqrt(s + 1) / ((s + 2) * std::sqrt(a * b));
}
Real BetaKurtosis(Real a, Real b) {
  const Real s = a + b;
  return 6 * ((a - b) * (a - b) * (s + 1) - a * b * (s + 2)) / (a * b * (s + 2) * (s + 3));
}
void BetaCheck(Real a, Real b) {
  RequirePositive("Beta", "α", a);
  RequirePositive("Beta", "β", b);
}

// Student (nu)

Real StudentDensity(Real x, Real nu, Real) {
  // The Γ ratio is taken as the exponential of a difference of logs, because Γ((nu + 1)/2) alone
  // overflows for large nu.
  const Real ratio = std::exp(LnGamma((nu + 1) / 2) - LnGamma(nu / 2));
  // With nu = 1 the ratio is 1/√π, so the density at x = 0 is 1/π.
  return ratio / std::sqrt(nu * kPi) * std::pow(1 + x * x / nu, -(nu + 1) / 2);
}
Real StudentDistribution(Real x, Real nu, Real) {
  const Real root = std::sqrt(x * x + nu);
  // x + root loses every digit for large negative x; nu / (root - x) is the same number.
  const Real sum = x >= 0 ? x + root : nu / (root - x);
  // At x = 0, sum/(2·root) is 0.5 and I_0.5(nu/2, nu/2) = 0.5.
  return BetaI(nu / 2, nu / 2, sum / (2 * root));
}
Real StudentQuantile(Real q, Real nu, Real) {
  // The two values passed are symmetric about 0, matching Support::WholeLine.
  return QuantileByRoot(StudentDistribution, q, nu, 0, -320000, 320000, kRootTolerance,
                        Support::WholeLine);
}
Real StudentMean(Real nu, Real) {
  if (nu <= 1) Refuse("StudentMean: Invalid argument");
  return 0;
}
Real StudentSD(Real nu, Real) {
  // At nu = 1 the standard deviation does not exist any more than the mean does.
  if (nu <= 1) Refuse("StudentStandardVariation: Invalid argument");
  // For 1 < nu <= 2 a fixed large value is returned, since the formula below would divide by nu -
  // 2 <= 0.
  if (nu <= 2) return 9e999L;
  return std::sqrt(nu / (nu - 2));
}
Real StudentCV(Real nu, Real p2) {
  return CoefficientOfVariation(StudentSD(nu, p2), StudentMean(nu, p2));
}
Real StudentSkewness(Real nu, Real) {
  if (nu <= 3) Refuse("StudentSkewness: Invalid argument");
  return 0;
}
Real StudentKurtosis(Real nu, Real) {
  if (nu <= 4) Refuse("StudentKurtosis: Invalid argument");
  // With nu = 10 this is 6/6 = 1.
  return 6 / (nu - 4);
}
void StudentCheck(Real nu, Real) {
  RequirePositive("Student", "ν", nu);
}

// F-distribution (nu1, nu2)

Real FDistDensity(Real x, Real nu1, Real nu2) {
  if (x < 0) return 0;
  // Near 0 the density goes like x^(nu1/2 - 1): with nu1 = 2 it is 1 at x = 0, and with nu1 = 1 it
  // is infinite.
  if (x == 0) return DensityAtEdge(nu1 / 2, 1);
  const Real a = nu1 / 2;
  const Real b = nu2 / 2;
  const Real total = nu1 * x + nu2;
  return std::exp(a * std::log(nu1 * x / total) + b * std::log(nu2 / total) - std::log(x) -
                  LnBeta(a, b));
}
Real FDistDistribution(Real x, Real nu1, Real nu2) {
  // A negative x is refused here, whereas FDistDensity returns 0 for it.
  if (x < 0) Refuse("CumF: Invalid argument");
  if (x == 0) return 0;
  const Real total = nu1 * x + nu2;
  const Real lower = BetaI(nu1 / 2, nu2 / 2, nu1 * x / total);
  const Real upper = BetaI(nu2 / 2, nu1 / 2, nu2 / total);
  // Since nu2/total = 1 - nu1·x/total, both 1 - lower and upper estimate the upper tail, and their
  // average is subtracted from 1. With nu1 = nu2 = 2 and x = 1, total = 4, both BetaI calls give
  // 0.5, and the result is 0.5.
  return 1 - ((1 - lower) + upper) / 2;
}
Real FDistQuantile(Real q, Real nu1, Real nu2) {
  // The values 1e-9 and 255 are fixed and do not depend on nu1 or nu2.
  return QuantileByRoot(FDistDistribution, q, nu1, nu2, 1e-9L, 255, kRootTolerance,
                        Support::FromZero);
}
Real FDistMean(Real, Real nu2) {
  if (nu2 <= 2) Refuse("MeanF: Invalid argument");
  // With nu2 = 4 the mean is 2.
  return nu2 / (nu2 - 2);
}
Real FDistSD(Real nu1, Real nu2) {
  if (nu2 <= 4) Refuse("StandardDeviationF: Invalid argument");
  return std::sqrt(2 * nu2 * nu2 * (nu1 + nu2 - 2) / (nu1 * (nu2 - 2) * (nu2 - 2) * (nu2 - 4)));
}
Real FDistCV(Real nu1, Real nu2) {
  // The standard deviation needs nu2 > 4, and so does its ratio to the mean.
  if (nu2 <= 4) Refuse("CoefOfVariationF: Invalid argument");
  return FDistSD(nu1, nu2) / FDistMean(nu1, nu2);
}
Real FDistSkewness(Real nu1, Real nu2) {
  if (nu2 <= 6) Refuse("SkewnessF: Invalid argument");
  // The skewness exists only for nu2 > 6, and the kurtosis below only for nu2 > 8.
  return (2 * nu1 + nu2 - 2) * std::sqrt(8 * (nu2 - 4)) /
         ((nu2 - 6) * std::sqrt(nu1 * (nu1 + nu2 - 2)));
}
Real FDistKurtosis(Real nu1, Real nu2) {
  if (nu2 <= 8) Refuse("KurtosisF: Invalid argument");
  return 12 * (nu1 * (5 * nu2 - 22) * (nu1 + nu2 - 2) + (nu2 - 4) * (nu2 - 2) * (nu2 - 2)) /
         (nu1 * (nu2 - 6) * (nu2 - 8) * (nu1 + nu2 - 2));
}
void FDistCheck(Real nu1, Real nu2) {
  RequirePositive("F-distribution", "ν1", nu1);
  RequirePositive("F-distribution", "ν2", nu2);
}

// Chi-Square (k)

Real ChiSquareDensity(Real x, Real k, Real) {
  if (x < 0) return 0;
  // Chi-square with k = 2 is exponential with mean 2, so its density at 0 is 0.5.
  if (x == 0) return DensityAtEdge(k / 2, 0.5L);
  const Real h = k / 2;
  return std::exp((h - 1) * std::log(x) - x / 2 - h * kLn2 - LnGamma(h));
}
Real ChiSquareDistribution(Real x, Real k, Real) {
  if (x <= 0) return 0;
  // This is GammaDistribution with shape k/2 and scale 2.
  return GammaP(k / 2, x / 2);
}
Real ChiSquareQuantile(Real q, Real k, Real) {
  // The upper value passed, 25·k, is twenty-five times the mean k.
  return QuantileByRoot(ChiSquareDistribution, q, k, 0, 1e-7L, 25 * k, kRootTolerance,
                        Support::FromZero);
}
Real ChiSquareMean(Real k, Real) {
  return k;
}
Real ChiSquareSD(Real k, Real) {
  return std::sqrt(2 * k);
}
Real ChiSquareCV(Real k, Real p2) {
  return CoefficientOfVariation(ChiSquareSD(k, p2), k);
}
Real ChiSquareSkewness(Real k, Real) {
  return std::sqrt(8 / k);
}
Real ChiSquareKurtosis(Real k, Real) {
  return 12 / k;
}
void ChiSquareCheck(Real k, Real) {
  RequirePositive("Chi-Square", "k", k);
}

}  // namespace orvane::stats::detail
