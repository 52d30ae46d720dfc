// Cost of the distribution quantiles (several go through FindRoot, the discrete ones count
// their way up) and of a large least-squares polynomial fit.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/stats/maths.h"
#include "engine/stats/statistics.h"

namespace {

using orvane::stats::DistributionCatalogue;
using orvane::stats::Real;

// The 0.95 quantile with the family's default parameters, as the window first shows it.
void BM_Quantile(benchmark::State& state) {
  const auto& family = DistributionCatalogue()[static_cast<size_t>(state.range(0))];
  for (auto _ : state) {
    benchmark::DoNotOptimize(family.quantile(0.95L, family.p1Default, family.p2Default));
  }
  state.SetLabel(std::string(family.name));
}
BENCHMARK(BM_Quantile)->DenseRange(0, orvane::stats::kDistributionCount - 1);

// The same with the heaviest parameters the window accepts.
void BM_QuantileLargeParameters(benchmark::State& state) {
  struct Case {
    const char* name;
    Real p1, p2;
  };
  static const Case cases[] = {{"Gamma", 1500, 1},       {"Beta", 850, 850},
                               {"Student", 3500, 0},     {"F-distribution", 800, 800},
                               {"Chi-Square", 3200, 0},  {"Poisson", 1000, 0},
                               {"Binomial", 3000, 0.5L}, {"Negative binomial", 800, 0.5L}};
  const Case& c = cases[state.range(0)];
  const auto* family = orvane::stats::FindDistribution(c.name);
  for (auto _ : state) benchmark::DoNotOptimize(family->quantile(0.95L, c.p1, c.p2));
  state.SetLabel(c.name);
}
BENCHMARK(BM_QuantileLargeParameters)->DenseRange(0, 7);

void BM_PolyFit10000Degree4(benchmark::State& state) {
  std::vector<Real> x;
  std::vector<Real> y;
  for (int i = 0; i < 10000; ++i) {
    x.push_back(i * 0.01L);
    y.push_back(1 + x.back() * (0.5L - 0.01L * x.back()) + std::sin(static_cast<Real>(i)));
  }
  for (auto _ : state) benchmark::DoNotOptimize(orvane::stats::PolyFit(x, y, 5, 10000));
}
BENCHMARK(BM_PolyFit10000Degree4)->Unit(benchmark::kMicrosecond);

}  // namespace
