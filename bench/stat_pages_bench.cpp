// The statistics window's work without pixels: fitting, statistics and residuals of many
// samples, and a page change of each distribution family at defaults and at the largest
// parameters the page accepts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/stats/distribution_page.h"
#include "engine/stats/regression_page.h"

namespace {

using namespace orvane::stats;

StatisticsData Samples(int n) {
  std::vector<Real> xs, ys;
  for (int i = 0; i < n; ++i) {
    const Real x = 2000 + i * 0.001L;
    xs.push_back(x);
    ys.push_back(3 + 0.5L * (x - 2000) + 0.1L * std::sin(static_cast<Real>(i)));
  }
  StatisticsData data;
  data.Replace(xs, ys);
  return data;
}

// Statistics, window and a fit with residuals, as showing the page does.
void BM_RegressionRefresh(benchmark::State& state) {
  StatisticsData data = Samples(static_cast<int>(state.range(0)));
  RegressionPage page;
  page.SetTerms(static_cast<int>(state.range(1)));
  const orvane::DisplaySettings s;
  for (auto _ : state) {
    page.Refresh(data, s);
    benchmark::DoNotOptimize(page.FitFormula());
  }
}
BENCHMARK(BM_RegressionRefresh)->Args({10000, 2})->Args({10000, 5})->Unit(benchmark::kMillisecond);

// The accumulator rebuilt from the list, as the editor's close does.
void BM_AccumulatorRebuild(benchmark::State& state) {
  StatisticsData data = Samples(10000);
  const auto xs = data.Samples().x, ys = data.Samples().y;
  for (auto _ : state) {
    data.Replace(xs, ys);
    benchmark::DoNotOptimize(data.Accumulator().SumX);
  }
}
BENCHMARK(BM_AccumulatorRebuild)->Unit(benchmark::kMillisecond);

// A family change at its defaults, then its largest parameters typed in.
void BM_DistributionPageChange(benchmark::State& state) {
  static const char* const kLargest[kDistributionCount][2] = {
      {"1e6", "1e6"}, {"20", "20"},   {"1e6", ""},    {"1e6", "1e6"}, {"1500", "1e3"},
      {"850", "850"}, {"3500", ""},   {"800", "800"}, {"3200", ""},   {"1e6", "1e6"},
      {"1e6", "1e3"}, {"1000", ""},   {"100000", "0.999"}, {"800", "0.999"}, {"0.999", ""}};
  const int family = static_cast<int>(state.range(0));
  const bool largest = state.range(1) != 0;
  DistributionPage page;
  for (auto _ : state) {
    page.SetFamily(family);
    if (largest) {
      page.SetFirstParameterText(kLargest[family][0]);
      if (page.SecondParameterVisible()) page.SetSecondParameterText(kLargest[family][1]);
    }
    benchmark::DoNotOptimize(page.Window());
  }
  state.SetLabel(std::string(DistributionCatalogue()[family].name) + (largest ? " largest" : ""));
}
BENCHMARK(BM_DistributionPageChange)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kDistributionCount - 1, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

// One value and one quantile of Poisson at growing means (bounded at any mean).
void BM_PoissonAtMean(benchmark::State& state) {
  const Real lambda = std::pow(10.0L, static_cast<Real>(state.range(0)));
  const auto* poisson = FindDistribution("Poisson");
  for (auto _ : state) {
    benchmark::DoNotOptimize(poisson->distribution(lambda, lambda, 0));
    benchmark::DoNotOptimize(poisson->quantile(0.95L, lambda, 0));
  }
  state.SetLabel("lambda 1e" + std::to_string(state.range(0)));
}
BENCHMARK(BM_PoissonAtMean)->DenseRange(1, 18, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
