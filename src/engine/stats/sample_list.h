#pragma once
// The statistics data the calculator keeps: the (X, Y) samples with the fit's residuals,
// and the accumulator built from them. Entry i of the lists is the i-th sample the
// accumulator took, and the lists are as long as its Count: only Replace and Clear change
// them, and both rebuild the accumulator.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/stats/accumulator.h"

namespace orvane::stats {

struct SampleList {
  std::vector<Real> x;
  std::vector<Real> y;
  std::vector<Real> residuals;  // Y - fitted curve at X, written by each fit
  bool operator==(const SampleList&) const = default;
};

class StatisticsData {
 public:
  const SampleList& Samples() const { return samples_; }
  const TStatistic& Accumulator() const { return stat_; }
  int Count() const { return stat_.Count; }

  // The samples become these pairs (ys as long as xs), residuals 0.
  void Replace(std::span<const Real> xs, std::span<const Real> ys);
  void Clear() { *this = StatisticsData{}; }
  // The data editor's Reset: the accumulator empties at once, the lists when it closes.
  void ResetAccumulator() { stat_.Reset(); }
  // A fit's residuals, one per sample.
  void SetResiduals(std::vector<Real> residuals);

  bool operator==(const StatisticsData&) const = default;

 private:
  SampleList samples_;
  TStatistic stat_;
};

}  // namespace orvane::stats
