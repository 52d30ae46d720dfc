// Operations per second of the Scientific, Integer and Complex keys: a mixed sequence of
// key presses (operands typed, functions at all Fn levels), as a user drives them.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/calculator/full_calculator.h"

namespace {

using orvane::Calculator;
using orvane::FullCalculator;
using orvane::Kb;
using orvane::KeyboardKey;
using orvane::KeyId;

// One step is either an on-screen key press (keyboard false, key used) or a keyboard key (keyboard
// true, kb used). The field that is not used holds a filler value.
struct Step {
  bool keyboard;
  KeyId key;
  KeyboardKey kb;
};

Step K(KeyId k) {
  return {false, k, {}};
}
// Here B11 is only filler: Run ignores key when keyboard is true.
Step C(char c) {
  return {true, KeyId::B11, orvane::Key(c)};
}
Step F(int n) {
  // Maps n = 1..12 to F1..F12 by offset from F1, so F(3) gives F1 + 2. This relies on the
  // function-key codes being consecutive.
  return {true, KeyId::B11, orvane::Key(static_cast<Kb>(static_cast<int>(Kb::F1) + n - 1))};
}
Step Ret() {
  return {true, KeyId::B11, orvane::Key(Kb::Return)};
}

void Run(Calculator& calc, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    if (s.keyboard)
      calc.KeyDown(s.kb);
    else
      calc.Press(s.key);
  }
  // Events are drained once per sequence, after the last step.
  calc.TakeEvents();
}

// Counts the function-key operations in a sequence.
int Operations(const std::vector<Step>& steps) {
  int n = 0;
  // Only F1..F12 keystrokes count. Digits, Return and on-screen key steps are not counted, so the
  // rate is in function operations, not keystrokes.
  for (const Step& s : steps)
    if (s.keyboard && s.kb.code >= static_cast<uint16_t>(Kb::F1) &&
        s.kb.code <= static_cast<uint16_t>(Kb::F12))
      ++n;
  return n;
}

void Measure(benchmark::State& state, Calculator& calc, const std::vector<Step>& steps) {
  for (auto _ : state) {
    // Every round starts from the same stack, so it computes the same values.
    for (int level = 0; level < 4; ++level) {
      // All four real and complex levels are cleared, because the sequences leave values on the
      // stack that would change the next round's inputs.
      calc.SetLevel(level, 0);
      calc.SetComplexLevel(level, {});
    }
    Run(calc, steps);
  }
  // kIsRate divides the total by elapsed time: operations per sequence times iterations, per
  // second.
  state.counters["ops/s"] = benchmark::Counter(
      static_cast<double>(Operations(steps)) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}

void BM_ScientificMix(benchmark::State& state) {
  FullCalculator calc;
  // Setup presses like this one run once, before timing starts.
  calc.Press(KeyId::BDeg);
  const std::vector<Step> steps = {C('2'),        C('.'), C('5'), F(1),  F(2),   F(5),
                                   F(6),          C('3'), F(3),   F(9),  F(10),  // Fn 0
                                   K(KeyId::B25), C('3'), C('0'), F(1),  F(2),   F(3),
                                   F(5),          F(4),   F(8),   F(12),  // Fn 1
                                   C('4'),        C('5'), F(3),   Ret(), C('7'), F(11),
                                   K(KeyId::B25), C('1'), F(1),   F(2),  F(3),   F(5),
                                   F(6),          Ret(),  C('4'), F(8),  // Fn 2
                                   F(4),          F(12),  F(9),   F(10), F(11),  K(KeyId::B25),
                                   C('0'),        C('.'), C('5'), F(4)};
  Measure(state, calc, steps);
}
BENCHMARK(BM_ScientificMix);

void BM_IntegerMix(benchmark::State& state) {
  FullCalculator calc;
  calc.Press(KeyId::B15);
  calc.Press(KeyId::BMode3);
  const std::vector<Step> steps = {
      C('1'), C('2'), Ret(),  C('1'),        C('0'), F(1),          C('6'),        F(2),
      C('5'), F(3),   F(4),   F(8),          F(12),  K(KeyId::B25), C('1'),        C('2'),
      C('9'), F(1),   F(2),   C('3'),        F(3),   C('2'),        F(4),          C('1'),
      F(8),   C('2'), F(12),  K(KeyId::B25), C('5'), F(1),          F(2),          F(3),
      F(4),   Ret(),  C('3'), F(8),          C('2'), F(12),         K(KeyId::B25), K(KeyId::B84)};
  Measure(state, calc, steps);
}
BENCHMARK(BM_IntegerMix);

void BM_ComplexMix(benchmark::State& state) {
  FullCalculator calc;
  calc.Press(KeyId::B15);
  calc.Press(KeyId::BMode8);
  const std::vector<Step> steps = {
      C('3'), C('I'), C('4'), F(1),  F(2),  Ret(), C('2'),        F(3),
      F(5),   F(6),   F(7),   F(8),  F(10), F(11), K(KeyId::B25), C('1'),
      C('I'), C('1'), F(1),   F(2),  F(3),  F(4),  F(5),          F(6),
      F(7),   F(8),   F(9),   F(10), F(11), F(12), K(KeyId::B25), C('2'),
      C('I'), C('1'), F(1),   F(2),  F(3),  F(4),  F(5),          F(6),
      F(7),   F(8),   F(9),   F(10), F(11), F(12), K(KeyId::B25)};
  Measure(state, calc, steps);
}
BENCHMARK(BM_ComplexMix);

}  // namespace
