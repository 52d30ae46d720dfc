// Loading and saving a full state file: 100 tape lines, every register of both banks,
// 10,000 statistics samples, 36 key captions and four tracer functions. Start-up waits on
// the load and closing the window on the save.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/persist/state_file.h"

namespace {

namespace fs = std::filesystem;
using orvane::CalcState;
using orvane::Complex;
using orvane::FullCalculator;
using orvane::Real;

void Fill(FullCalculator& calc) {
  // The fixed seed makes every run save and load identical contents.
  std::mt19937_64 gen(2026);
  std::uniform_real_distribution<double> u(-1E6, 1E6);
  // Works on a copy of the state; the changes reach the calculator only through the Restore call
  // below.
  CalcState s = calc.State();
  for (auto& v : s.stack) v = static_cast<Real>(u(gen)) / 3;
  for (auto& v : s.registers) v = static_cast<Real>(u(gen)) / 7;
  for (auto& c : s.complexStack) c = Complex(u(gen), u(gen));
  for (auto& c : s.complexRegisters) c = Complex(u(gen) / 3, u(gen));
  for (int i = 0; i < 100; ++i)
    s.tape.Append(" " + std::to_string(u(gen)) + "                 Enter \xE2\x88\x9A");
  s.registers100 = true;
  calc.Restore(s);
  calc.ShowX();
  std::vector<Real> xs, ys;
  // 10,000 samples with x rising from 2000 in steps of 0.001 and random y values.
  for (int i = 0; i < 10000; ++i) {
    xs.push_back(2000 + i * 0.001L);
    ys.push_back(static_cast<Real>(u(gen)) / 9);
  }
  calc.Statistics().Replace(xs, ys);
  // Program slots are numbered from 1 to kCount inclusive.
  for (int n = 1; n <= orvane::Programs::kCount; ++n)
    calc.UserPrograms().Slot(n).caption = "P" + std::to_string(n);
  const char* functions[] = {"sin(x)", "x^2-2*x+1", "exp(-x^2)", "ln(abs(x)+1)"};
  for (int i = 0; i < 4; ++i) calc.Tracer().entries[static_cast<size_t>(i)].text = functions[i];
}

fs::path BenchFolder() {
  // Every run uses the same folder. create_directories does not fail when the folder already
  // exists.
  fs::path folder = fs::temp_directory_path() / "orvane-persist-bench";
  fs::create_directories(folder);
  return folder;
}

void BM_SaveFullState(benchmark::State& state) {
  FullCalculator calc;
  Fill(calc);
  // The same file is overwritten on every iteration.
  const fs::path file = orvane::StateFilePath(BenchFolder());
  for (auto _ : state) {
    if (!orvane::SaveState(file, calc).ok) state.SkipWithError("save failed");
  }
  // Size after the last save, in whole KiB by integer division, so 2500 bytes shows as "2 KiB".
  state.SetLabel(std::to_string(fs::file_size(file) / 1024) + " KiB");
}
BENCHMARK(BM_SaveFullState)->Unit(benchmark::kMillisecond);

void BM_LoadFullState(benchmark::State& state) {
  const fs::path file = orvane::StateFilePath(BenchFolder());
  {
    FullCalculator calc;
    Fill(calc);
    if (!orvane::SaveState(file, calc).ok) state.SkipWithError("save failed");
  }
  for (auto _ : state) {
    // Building and destroying the calculator are kept out of the timing, so only LoadState is
    // measured.
    state.PauseTiming();
    auto calc = std::make_unique<FullCalculator>();
    state.ResumeTiming();
    // A load that does not come back complete ends the benchmark with an error.
    if (!orvane::LoadState(file, *calc).complete) state.SkipWithError("load failed");
    state.PauseTiming();
    calc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadFullState)->Unit(benchmark::kMillisecond);

// The document text alone, without the disk: what the save costs before it writes.
void BM_StateDocumentText(benchmark::State& state) {
  FullCalculator calc;
  Fill(calc);
  // Builds the document text in memory only, without writing it to disk.
  for (auto _ : state) benchmark::DoNotOptimize(orvane::StateDocumentText(calc));
}
BENCHMARK(BM_StateDocumentText)->Unit(benchmark::kMillisecond);

}  // namespace
