/*
 * Keeps running statistics of (X, Y) samples. Add updates the count, extremes, raw power sums and
 * each variable's central sums in one pass, and the const readers derive everything from those
 * fields. Spread and moments come from the central sums, not the power sums. Skewness,
 * UnbiasedSkewness and Kurtosis build on CentralMoments, and Ratio turns a zero spread or a
 * non-finite quotient into no value.
 */
#include "engine/stats/accumulator.h"

#include <cmath>

namespace orvane::stats {

namespace {

// One more value into the running central sums (the updates of Welford, extended to the
// third and fourth powers by Terriberry); n is the count with the value.
void AddCentral(CentralSums& s, Real v, Real n) {
  // With the first value (n = 1), delta = v and deltaN = v, but term is 0, so the mean becomes v
  // and m2, m3 and m4 stay 0.
  const Real delta = v - s.mean;
  const Real deltaN = delta / n;
  const Real deltaN2 = deltaN * deltaN;
  const Real term = delta * deltaN * (n - 1);
  s.mean += deltaN;
  // m4 is updated first, then m3, then m2, because each update reads the old values of the lower
  // sums.
  s.m4 += term * deltaN2 * (n * n - 3 * n + 3) + 6 * deltaN2 * s.m2 - 4 * deltaN * s.m3;
  s.m3 += term * deltaN * (n - 2) - 3 * deltaN * s.m2;
  s.m2 += term;
}

std::optional<Real> Ratio(Real numerator, Real denominator) {
  // Written as !(> 0) so a NaN denominator also gives no value.
  if (!(denominator > 0)) return std::nullopt;
  const Real r = numerator / denominator;
  if (!std::isfinite(r)) return std::nullopt;
  return r;
}

}  // namespace

void TStatistic::Add(Real x, Real y) {
  // The first sample sets both extremes. After that, a value cannot be both below the minimum and
  // above the maximum, so else-if is enough.
  if (Count == 0) {
    MinX = MaxX = x;
    MinY = MaxY = y;
  } else {
    if (x < MinX) MinX = x;
    else if (x > MaxX) MaxX = x;
    if (y < MinY) MinY = y;
    else if (y > MaxY) MaxY = y;
  }
  ++Count;
  SumX += x;
  SumY += y;
  SumXY += x * y;
  SumX2 += x * x;
  SumY2 += y * y;
  SumX3 += x * x * x;
  SumY3 += y * y * y;
  SumX4 += (x * x) * (x * x);
  SumY4 += (y * y) * (y * y);

  const Real n = Count;
  // The co-moment multiplies x's deviation from the old mean by y's deviation from the new mean.
  const Real dx = x - cx_.mean;  // before the means move
  AddCentral(cx_, x, n);
  AddCentral(cy_, y, n);
  coMoment_ += dx * (y - cy_.mean);
}

XYPair<Real> TStatistic::Mean() const {
  if (Count <= 0) throw EStatisticNoSample("No mean");
  return {cx_.mean, cy_.mean};
}

Real TStatistic::WeightedMean() const {
  if (Count <= 0 || SumY == 0) throw EStatisticNoSample("No weigthed mean");
  return SumXY / SumY;
}

XYPair<Real> TStatistic::PopulationVariance() const {
  if (Count < 1) throw EStatisticNoSample("No variance");
  return {cx_.m2 / Count, cy_.m2 / Count};
}

XYPair<Real> TStatistic::PopulationStdDev() const {
  const auto v = PopulationVariance();
  return {std::sqrt(v.x), std::sqrt(v.y)};
}

XYPair<Real> TStatistic::SampleVariance() const {
  if (Count < 2) return {0, 0};
  return {cx_.m2 / (Count - 1), cy_.m2 / (Count - 1)};
}

XYPair<Real> TStatistic::SampleStdDev() const {
  const auto v = SampleVariance();
  return {std::sqrt(v.x), std::sqrt(v.y)};
}

Real TStatistic::Covariance() const {
  if (Count < 2) return 0;
  // Divides by Count, not Count - 1 as SampleVariance does.
  return coMoment_ / Count;
}

XYPair<TStatistic::Moments> TStatistic::CentralMoments() const {
  if (Count < 1) throw EStatisticNoSample("No variance");
  const Real n = Count;
  return {{cx_.m2 / n, cx_.m3 / n, cx_.m4 / n}, {cy_.m2 / n, cy_.m3 / n, cy_.m4 / n}};
}

XYPair<std::optional<Real>> TStatistic::Skewness() const {
  if (Count < 1) return {};
  const auto m = CentralMoments();
  return {Ratio(m.x.m3, std::pow(m.x.m2, 1.5L)), Ratio(m.y.m3, std::pow(m.y.m2, 1.5L))};
}

XYPair<std::optional<Real>> TStatistic::UnbiasedSkewness() const {
  if (Count < 3) throw EStatisticNoSample("No UnbiasedSkeness");
  const Real n = Count;
  // For n = 3 the factor is √6 / 1, about 2.449.
  const Real factor = std::sqrt(n * (n - 1)) / (n - 2);
  auto s = Skewness();
  if (s.x) *s.x *= factor;
  if (s.y) *s.y *= factor;
  return s;
}

XYPair<std::optional<Real>> TStatistic::Kurtosis() const {
  if (Count < 1) return {Real{0}, Real{0}};
  const auto m = CentralMoments();
  return {Ratio(m.x.m4, m.x.m2 * m.x.m2), Ratio(m.y.m4, m.y.m2 * m.y.m2)};
}

XYPair<Real> TStatistic::CoefOfVariation() const {
  const auto mean = Mean();
  const auto sd = SampleStdDev();
  // A zero mean gives 0 instead of a division. Mean throws when there are no samples.
  return {mean.x == 0 ? 0 : sd.x / mean.x, mean.y == 0 ? 0 : sd.y / mean.y};
}

}  // namespace orvane::stats
