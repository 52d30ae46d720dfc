// Key presses through the engine, and the cost of the display and tape texts against the
// C library's own conversion of the same values.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "engine/calculator/full_calculator.h"
#include "engine/core/format.h"

using namespace orvane;

namespace {

// The fixed seed gives the same 1024 values on every run. Each is a mantissa in [1, 10) times 10
// to a power from -30 to 30, and every third one (i % 3 == 0) is negative, so indices 0, 3, 6 and
// so on are negative.
std::vector<Real> Values() {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mant(1.0, 10.0);
  std::uniform_int_distribution<int> exp(-30, 30);
  std::vector<Real> v;
  for (int i = 0; i < 1024; ++i)
    v.push_back(static_cast<Real>(mant(rng)) * std::pow(10.0L, exp(rng)) * (i % 3 ? 1 : -1));
  return v;
}

void BM_PressMixedKeys(benchmark::State& state) {
  FullCalculator calc;
  // 2 Enter 3 + 4 × 1 ÷ X<>Y R↓ LastX CE: 16 presses, digits, stack keys and arithmetic.
  const KeyId seq[] = {KeyId::B62, KeyId::B85, KeyId::B63, KeyId::B74, KeyId::B51,
                       KeyId::B54, KeyId::B61, KeyId::B44, KeyId::B65, KeyId::B75,
                       KeyId::B55, KeyId::B72, KeyId::B52, KeyId::B73, KeyId::B83,
                       KeyId::B84};
  for (auto _ : state) {
    for (KeyId k : seq) calc.Press(k);
    benchmark::DoNotOptimize(calc.Display().data());
    // Events are drained every round so they do not pile up across iterations.
    calc.TakeEvents();
  }
  // Counts each of the 16 presses as one item.
  state.SetItemsProcessed(state.iterations() * std::size(seq));
}
BENCHMARK(BM_PressMixedKeys);

void BM_FormatDisplayFix(benchmark::State& state) {
  auto values = Values();
  DisplaySettings s;
  size_t i = 0;
  // Because the value count is 1024, a power of two, `i++ & 1023` cycles through all the values
  // without a bounds check.
  for (auto _ : state) benchmark::DoNotOptimize(FormatDisplayText(values[i++ & 1023], s));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatDisplayFix);

void BM_FormatDisplayEng(benchmark::State& state) {
  auto values = Values();
  DisplaySettings s;
  s.format = NumberFormat::Eng;
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FormatDisplayText(values[i++ & 1023], s));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatDisplayEng);

void BM_FormatTape(benchmark::State& state) {
  auto values = Values();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FormatTapeText(values[i++ & 1023], ','));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatTape);

void BM_SnprintfLg18(benchmark::State& state) {
  auto values = Values();
  size_t i = 0;
  char buf[64];
  for (auto _ : state) {
    // The C library baseline: long double printed with 18 significant digits, which fits the
    // 64-byte buffer.
    std::snprintf(buf, sizeof buf, "%.18Lg", values[i++ & 1023]);
    benchmark::DoNotOptimize(buf);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnprintfLg18);

}  // namespace
