// The script VM on the small programs of bench/script (compiled once, run per iteration),
// and the compiler on the same texts. bench/compare_script.sh runs the same programs in
// Lua 5.4 and Free Pascal for the ratios.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/script/script.h"

namespace {

std::string ReadProgram(const std::string& name) {
  std::ifstream in(std::string(ORVANE_BENCH_DIR) + "/script/" + name + ".pas");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void RunProgram(benchmark::State& state, const char* name) {
  orvane::script::Script script;
  script.SetOutput([](const std::string&) {});
  if (!script.Compile(ReadProgram(name))) {
    state.SkipWithError(script.Error().Text().c_str());
    return;
  }
  for (auto _ : state) {
    if (!script.Run()) {
      state.SkipWithError(script.Error().Text().c_str());
      return;
    }
  }
}

void CompileProgram(benchmark::State& state, const char* name) {
  std::string text = ReadProgram(name);
  orvane::script::Script script;
  for (auto _ : state) benchmark::DoNotOptimize(script.Compile(text));
}

}  // namespace

BENCHMARK_CAPTURE(RunProgram, numeric, "numeric")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, fib27, "fib")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, strings, "strings")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, sort100k, "sort")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompileProgram, sort, "sort")->Unit(benchmark::kMicrosecond);
