#pragma once
// The statistics accumulator: count, extremes and power sums of the (X, Y) samples, with
// the means, deviations and moments read from them. The raw power sums are what the sum
// keys show; the spread and the moments come from running central sums (mean and
// Σ(x - mean)^k, updated per sample), which do not cancel as power sums do: X = 1e10 + 1,
// +2, +3 has variance 2/3, not whatever is left of Σx² - (Σx)²/n.
#include <optional>

#include "engine/stats/maths.h"

namespace orvane::stats {

template <class T>
struct XYPair {
  T x{};
  T y{};
  bool operator==(const XYPair&) const = default;
};

// Central sums of one variable: its mean and Σ(v - mean)^2, ^3, ^4.
struct CentralSums {
  Real mean = 0;
  Real m2 = 0;
  Real m3 = 0;
  Real m4 = 0;
  bool operator==(const CentralSums&) const = default;
};

class TStatistic {
 public:
  int Count = 0;
  Real MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  Real SumX = 0, SumY = 0, SumXY = 0, SumX2 = 0, SumY2 = 0, SumX3 = 0, SumY3 = 0, SumX4 = 0,
       SumY4 = 0;

  void Reset() { *this = TStatistic{}; }
  void Add(Real x, Real y);

  // EStatisticNoSample "No mean" when there is no sample.
  XYPair<Real> Mean() const;
  // Σxy / Σy; EStatisticNoSample "No weigthed mean" without samples or when Σy = 0.
  Real WeightedMean() const;
  // EStatisticNoSample "No variance" without samples.
  XYPair<Real> PopulationVariance() const;
  XYPair<Real> PopulationStdDev() const;
  // (0, 0) below two samples.
  XYPair<Real> SampleVariance() const;
  XYPair<Real> SampleStdDev() const;
  // 0 below two samples.
  Real Covariance() const;
  // m2, m3, m4 of one variable; EStatisticNoSample "No variance" without samples.
  struct Moments {
    Real m2 = 0, m3 = 0, m4 = 0;
  };
  XYPair<Moments> CentralMoments() const;
  // None for a variable without spread (m2 = 0), where the ratio means nothing.
  XYPair<std::optional<Real>> Skewness() const;
  // EStatisticNoSample "No UnbiasedSkeness" below three samples.
  XYPair<std::optional<Real>> UnbiasedSkewness() const;
  // m4 / m2²: none without spread; 0 without samples.
  XYPair<std::optional<Real>> Kurtosis() const;
  // Sample SD / mean for each variable; 0 where the mean is 0.
  XYPair<Real> CoefOfVariation() const;

  bool operator==(const TStatistic&) const = default;

 private:
  CentralSums cx_, cy_;
  Real coMoment_ = 0;  // Σ(x - mean x)(y - mean y)
};

}  // namespace orvane::stats
