// The Finance primitives at the sizes users reach: the IRR of a long uneven series, and a
// 30-year monthly loan amortized as a whole, payment by payment, and through the key.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/calculator/full_calculator.h"
#include "engine/finance/amortization.h"
#include "engine/finance/cash_flow.h"

using namespace orvane;

namespace {

// An outlay, then 999 uneven returns that pay it back at a rate near 1 % a period.
std::vector<CashFlow> UnevenFlows() {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> amount(50, 150);
  std::vector<CashFlow> flows{{-9000, 1}};
  for (int k = 1; k < 1000; ++k) flows.push_back({amount(rng), 1});
  return flows;
}

void BM_IrrUneven1000(benchmark::State& state) {
  const std::vector<CashFlow> flows = UnevenFlows();
  for (auto _ : state) benchmark::DoNotOptimize(InternalRateOfReturn(0.05L, flows));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(flows.size()));
}
BENCHMARK(BM_IrrUneven1000);

void BM_Npv1000(benchmark::State& state) {
  const std::vector<CashFlow> flows = UnevenFlows();
  for (auto _ : state) benchmark::DoNotOptimize(NetPresentValue(0.01L, flows, 0));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(flows.size()));
}
BENCHMARK(BM_Npv1000);

// The plain Horner sum over the same flows, for scale.
void BM_NpvHornerBaseline1000(benchmark::State& state) {
  const std::vector<CashFlow> flows = UnevenFlows();
  for (auto _ : state) {
    const Real x = 1 / 1.01L;
    Real s = 0;
    for (auto it = flows.rbegin(); it != flows.rend(); ++it)
      s = x * s + static_cast<double>(it->amount);
    benchmark::DoNotOptimize(s * x);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(flows.size()));
}
BENCHMARK(BM_NpvHornerBaseline1000);

void BM_Amortize360Whole(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(Amortize(0.005L, 1, 360, 360, 100000, 0, 0).interest);
}
BENCHMARK(BM_Amortize360Whole);

// The full schedule: interest and principal of each of the 360 payments.
void BM_Amortize360Schedule(benchmark::State& state) {
  for (auto _ : state) {
    Real total = 0;
    for (int p = 1; p <= 360; ++p) total += PaymentParts(0.005L, p, 360, 100000, 0, 0).interest;
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * 360);
}
BENCHMARK(BM_Amortize360Schedule);

// 1 Enter 360 Amort through the keys, with its five tape lines.
void BM_AmortKey360(benchmark::State& state) {
  FullCalculator calc;
  calc.Press(KeyId::B15);
  calc.Press(KeyId::BMode2);
  auto& f = calc.Finance();
  f.iyr = 6;
  f.pv = 100000;
  f.n = 360;
  for (auto _ : state) {
    calc.SetLevel(0, 360);
    calc.SetLevel(1, 1);
    calc.SetLevel(2, 0);
    calc.SetLevel(3, 0);
    calc.Press(KeyId::B22);
    benchmark::DoNotOptimize(calc.X());
    calc.TakeEvents();
  }
}
BENCHMARK(BM_AmortKey360);

}  // namespace
