// User programs: a Custom key pressed to the result for a 30-line program (its compile
// included, as every key run compiles), and a call of a calculator routine (Tan, through
// the hosting API) next to the language's own (Sin).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/calculator/full_calculator.h"

namespace {

using orvane::FullCalculator;
using orvane::KeyId;

// 30 lines: a loan payment and its table's first rows, as a user might write it.
const char* const kThirtyLines = R"(var
  rate, n, pv, pmt, balance, interest: Extended;
  i: Integer;
  line: string;
begin
  pv := X;
  rate := Y / 1200;
  n := Z;
  if n <= 0 then
    n := 12;
  if rate = 0 then
    pmt := pv / n
  else
    pmt := pv * rate / (1 - Power(1 + rate, -n));
  balance := pv;
  for i := 1 to 3 do
  begin
    interest := balance * rate;
    balance := balance - (pmt - interest);
    line := IntToStr(i) + ': ' + FloatToStr(balance);
  end;
  Mem[10] := pmt;
  Mem[11] := balance;
  T := Z;
  Z := n;
  Y := pmt * n - pv;
  X := pmt;
  MainDisplay.Text := FormatMainDisplay(X);
  Fix(2);
end.)";

void KeyToResult30Lines(benchmark::State& state) {
  FullCalculator calc;
  for (KeyId k : {KeyId::B15, KeyId::BMode5}) calc.Press(k);
  calc.UserPrograms().Store(1, "Loan", orvane::SplitLines(kThirtyLines));
  for (auto _ : state) {
    calc.SetLevel(0, 10000);
    calc.SetLevel(1, 6);
    calc.SetLevel(2, 24);
    calc.Press(KeyId::B11);
    benchmark::DoNotOptimize(calc.X());
    calc.TakeEvents();
  }
}
BENCHMARK(KeyToResult30Lines)->Unit(benchmark::kMicrosecond);

void LoopOf(benchmark::State& state, const char* call) {
  FullCalculator calc;
  orvane::Programs& programs = calc.UserPrograms();
  const std::string source = std::string("var i: Integer; s: Extended; begin for i := 1 to 100000 do s := s + ") +
                             call + "; X := s; end.";
  calc.SnapshotStack();
  if (!programs.Compile(calc, source).compiled) state.SkipWithError("does not compile");
  for (auto _ : state) {
    calc.SnapshotStack();
    benchmark::DoNotOptimize(programs.Run(calc).ran);
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}

void HostRoutineCall(benchmark::State& state) { LoopOf(state, "Tan(0.5)"); }
void BuiltInRoutineCall(benchmark::State& state) { LoopOf(state, "Sin(0.5)"); }
BENCHMARK(HostRoutineCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BuiltInRoutineCall)->Unit(benchmark::kMillisecond);

}  // namespace
