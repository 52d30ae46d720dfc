// The accumulator's sums and the cases where the textbook formulas break down.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/stats/accumulator.h"

namespace orvane::stats {
namespace {

TStatistic Of(std::initializer_list<std::pair<Real, Real>> samples) {
  TStatistic s;
  for (auto [x, y] : samples) s.Add(x, y);
  return s;
}

TEST(Accumulator, StartsEmptyAndRefusesWhatNeedsSamples) {
  TStatistic s;
  EXPECT_EQ(s.Count, 0);
  EXPECT_EQ(s.MinX, 0);
  EXPECT_EQ(s.SampleVariance(), (XYPair<Real>{0, 0}));
  EXPECT_EQ(s.Covariance(), 0);
  EXPECT_THROW(s.Mean(), EStatisticNoSample);
  EXPECT_THROW(s.WeightedMean(), EStatisticNoSample);
  EXPECT_THROW(s.PopulationVariance(), EStatisticNoSample);
  EXPECT_THROW(s.UnbiasedSkewness(), EStatisticNoSample);
  EXPECT_THROW(s.CoefOfVariation(), EStatisticNoSample);
  EXPECT_EQ(s.Kurtosis().x, Real{0});
  try {
    s.WeightedMean();
  } catch (const EStatisticNoSample& e) {
    EXPECT_STREQ(e.what(), "No weigthed mean");
  }
}

TEST(Accumulator, SumsExtremesAndMeans) {
  const TStatistic s = Of({{1, 1}, {2, 1}, {3, 2}});
  EXPECT_EQ(s.Count, 3);
  EXPECT_EQ(s.MinX, 1);
  EXPECT_EQ(s.MaxX, 3);
  EXPECT_EQ(s.MinY, 1);
  EXPECT_EQ(s.MaxY, 2);
  EXPECT_EQ(s.SumX, 6);
  EXPECT_EQ(s.SumXY, 9);
  EXPECT_EQ(s.SumX2, 14);
  EXPECT_EQ(s.SumX3, 36);
  EXPECT_EQ(s.SumX4, 98);
  EXPECT_EQ(s.WeightedMean(), 2.25L);
  EXPECT_EQ(s.SampleStdDev().x, 1);
  EXPECT_NEAR(static_cast<double>(s.PopulationStdDev().x), 0.816496580927726, 1e-15);
  EXPECT_NEAR(static_cast<double>(s.Covariance()), 1.0 / 3, 1e-15);
}

// Power sums of values near 1e10 cancel to nothing: Σx² - (Σx)²/n gave -16 here.
TEST(Accumulator, SpreadFarFromZeroDoesNotCancel) {
  const TStatistic s = Of({{1e10L + 1, 5}, {1e10L + 2, 5}, {1e10L + 3, 5}});
  EXPECT_EQ(s.SampleStdDev().x, 1);
  EXPECT_NEAR(static_cast<double>(s.PopulationVariance().x), 2.0 / 3, 1e-15);
  EXPECT_EQ(*s.Skewness().x, 0);
  EXPECT_NEAR(static_cast<double>(*s.Kurtosis().x), 1.5, 1e-12);
}

// No spread, no shape: skewness and kurtosis are none for that variable, never NaN, and Y
// follows the same rule as X.
TEST(Accumulator, ZeroSpreadHasNoSkewnessOrKurtosis) {
  const TStatistic s = Of({{4, 1}, {4, 2}, {4, 3}});
  EXPECT_FALSE(s.Skewness().x.has_value());
  EXPECT_FALSE(s.UnbiasedSkewness().x.has_value());
  EXPECT_FALSE(s.Kurtosis().x.has_value());
  EXPECT_TRUE(s.Kurtosis().y.has_value());
  const TStatistic ys = Of({{1, 0}, {2, 0}, {3, 0}});
  EXPECT_FALSE(ys.Kurtosis().y.has_value());
  EXPECT_FALSE(Of({{7, 7}}).Kurtosis().x.has_value());  // one sample: 0/0 before
  EXPECT_EQ(ys.CoefOfVariation().y, 0);
}

}  // namespace
}  // namespace orvane::stats
