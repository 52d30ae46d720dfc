/*
 * Builds the Custom mode's three levels of key tables and runs user programs from them. At compile
 * time each function key p at Fn level f is bound to a RunKey instantiation for program p + 1 + 12
 * f, and Captions and ProgramOfKey use the same numbering. RunProgramText saves LastX and
 * snapshots the stack, then compiles and runs the source, and copies the program's four cells back
 * into the stack only when both succeed.
 */
#include "engine/programs/custom_mode.h"

#include <array>

#include "engine/core/calculator.h"

namespace orvane {

namespace {

template <int n>
void RunKey(Calculator& c) {
  c.BeginOperation();
  RunUserProgram(c, n);
}

template <int fn, size_t... p>
constexpr std::array<ModeKey, 12> LevelTable(std::index_sequence<p...>) {
  // Slots are numbered from 1: the first key at level 2 runs program 1 + 24 = 25.
  return {ModeKey{kFunctionKeys[p], "", "", &RunKey<static_cast<int>(p) + 1 + 12 * fn>}...};
}

constexpr auto kFn0 = LevelTable<0>(std::make_index_sequence<12>{});
constexpr auto kFn1 = LevelTable<1>(std::make_index_sequence<12>{});
constexpr auto kFn2 = LevelTable<2>(std::make_index_sequence<12>{});

// Every level shows the captions of its programs, without hints.
void Captions(Calculator& c) {
  const Programs& programs = ProgramsOf(c);
  for (size_t p = 0; p < std::size(kFunctionKeys); ++p)
    c.SetKeyCaption(kFunctionKeys[p], programs.Slot(static_cast<int>(p) + 1 + 12 * c.Fn()).caption,
                    "");
}

}  // namespace

const ModeDescriptor kCustomMode{
    .id = kModeCustom,
    .button = 5,
    .panelName = "Custom",
    .labelName = "Custom  ",
    .keys = {kFn0, kFn1, kFn2},
    .captions = Captions,
};

Programs& ProgramsOf(const Calculator& calc) { return *calc.Part<ProgramsLink>().programs; }

int ProgramOfKey(const Calculator& calc, KeyId key) {
  // Outside Custom mode no key stands for a program.
  if (calc.Mode() != kModeCustom) return 0;
  for (size_t p = 0; p < std::size(kFunctionKeys); ++p)
    if (kFunctionKeys[p] == key) return static_cast<int>(p) + 1 + 12 * calc.Fn();
  return 0;
}

ProgramRun RunProgramText(Calculator& calc, const std::string& source) {
  Programs& programs = ProgramsOf(calc);
  calc.SaveLastX();
  calc.SnapshotStack();
  ProgramRun r = programs.Compile(calc, source);
  if (!r.compiled) {
    calc.ShowError("Compilation error");
    return r;
  }
  r = programs.Run(calc);
  if (!r.ran) {
    calc.ShowError("Execution error");
    return r;
  }
  // Reached only after both compile and run succeeded.
  for (int level = 0; level < 4; ++level) calc.SetLevel(level, programs.Cells()[level]);
  return r;
}

ProgramRun RunUserProgram(Calculator& calc, int n) {
  const ProgramSlot& slot = ProgramsOf(calc).Slot(n);
  // A slot with no lines gives a default ProgramRun.
  if (!slot.lines) return {};
  return RunProgramText(calc, JoinLines(*slot.lines));
}

}  // namespace orvane
