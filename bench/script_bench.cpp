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
  // ORVANE_BENCH_DIR comes from the build. A file that cannot be opened leaves the returned text
  // empty.
  std::ifstream in(std::string(ORVANE_BENCH_DIR) + "/script/" + name + ".pas");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void RunProgram(benchmark::State& state, const char* name) {
  orvane::script::Script script;
  // Output is thrown away, so printing stays out of the timing.
  script.SetOutput([](const std::string&) {});
  // Compiled once before the loop; each iteration runs the same compiled program.
  if (!script.Compile(ReadProgram(name))) {
    // Returns without entering the loop once the benchmark has been marked as failed.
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
  // Compiles the same text again on the same Script object every iteration.
  for (auto _ : state) benchmark::DoNotOptimize(script.Compile(text));
}

// Start-up of a run: compile a 30-line program and run it (it does almost nothing).
const char* const kThirtyLines = R"(program startup;
type
  TPoint = record
    X, Y: Double;
  end;
var
  p: TPoint;
  i, n: Integer;
  s: string;

function Dist(const a: TPoint): Double;
begin
  Result := Sqrt(a.X * a.X + a.Y * a.Y);
end;

procedure Report(const name: string; v: Double);
begin
  s := name + ' = ' + FloatToStr(v);
end;

begin
  n := 0;
  p.X := 3;
  p.Y := 4;
  for i := 1 to 3 do
    if Dist(p) > i then Inc(n);
  Report('n', n);
end.
)";

void StartRun(benchmark::State& state) {
  for (auto _ : state) {
    // A fresh Script each iteration, so construction, compile and run are all counted.
    orvane::script::Script script;
    script.SetOutput([](const std::string&) {});
    if (!script.Compile(kThirtyLines) || !script.Run()) {
      state.SkipWithError(script.Error().Text().c_str());
      return;
    }
  }
}

}  // namespace

BENCHMARK_CAPTURE(RunProgram, numeric, "numeric")->Unit(benchmark::kMillisecond);
// The captured string is the file name, which can differ from the benchmark's name: fib27 reads
// fib.pas.
BENCHMARK_CAPTURE(RunProgram, fib27, "fib")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, strings, "strings")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, sort100k, "sort")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompileProgram, sort, "sort")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunProgram, series, "series")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, single, "single")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, tak, "tak")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, matrix, "matrix")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, newton, "newton")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, records, "records")->Unit(benchmark::kMillisecond);
BENCHMARK(StartRun)->Unit(benchmark::kMicrosecond);
