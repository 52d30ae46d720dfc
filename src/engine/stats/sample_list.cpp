/*
 * Copies the sample pairs into the lists and rebuilds the accumulator from them, so the two stay
 * in step. SetResiduals changes only the residuals.
 */
#include "engine/stats/sample_list.h"

#include <stdexcept>

namespace orvane::stats {

void StatisticsData::Replace(std::span<const Real> xs, std::span<const Real> ys) {
  if (xs.size() != ys.size()) throw std::invalid_argument("X and Y lists of unequal length");
  samples_.x.assign(xs.begin(), xs.end());
  samples_.y.assign(ys.begin(), ys.end());
  samples_.residuals.assign(xs.size(), 0);
  stat_.Reset();
  for (size_t i = 0; i < xs.size(); ++i) stat_.Add(xs[i], ys[i]);
}

void StatisticsData::SetResiduals(std::vector<Real> residuals) {
  // Truncates or pads with zeros so there is one residual per sample: 3 residuals for 5 samples
  // become those 3 plus two zeros.
  residuals.resize(samples_.x.size(), 0);
  samples_.residuals = std::move(residuals);
}

}  // namespace orvane::stats
