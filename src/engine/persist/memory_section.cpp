// The memory section: both stacks, both register banks, the tape and the main display.
#include <array>
#include <cmath>
#include <string>

#include "engine/persist/state_sections.h"

namespace orvane {

namespace {

std::string Name(const char* prefix, int n) {
  return prefix + std::to_string(n);
}

void WriteMemory(SectionWriter& w, const FullCalculator& calc) {
  const CalcState& s = calc.State();
  for (int n = 0; n < 4; ++n) w.Real(Name("Pile", n), s.stack[n]);
  for (int n = 0; n < 4; ++n) w.Complex(Name("PileComplex", n), s.complexStack[n]);
  for (int n = 0; n < 100; ++n) w.Real(Name("Mem", n), s.registers[n]);
  for (int n = 0; n < 100; ++n) w.Complex(Name("MemComplex", n), s.complexRegisters[n]);
  const Tape& tape = s.tape;
  for (int n = 1; n <= Tape::kCapacity; ++n)
    w.Text(Name("Sec_display", n), n <= tape.Count() ? tape.Line(n) : std::string());
  w.Text("Main_display", s.display);
}

void ReadMemory(SectionReader& r, StateBeingRead& state) {
  CalcState& s = state.core;
  // Every result that reaches the real stack is checked, so no key leaves "NAN" or "INF"
  // there: such a level reads as 0, and the load goes on. The registers and the complex
  // side keep them, as the keys can leave them there.
  for (int n = 0; n < 4; ++n) {
    const Real v = r.Real(Name("Pile", n));
    s.stack[n] = std::isfinite(v) ? v : 0;
  }
  for (int n = 0; n < 100; ++n) s.registers[n] = r.Real(Name("Mem", n));
  for (int n = 0; n < 4; ++n) s.complexStack[n] = r.Complex(Name("PileComplex", n));
  for (int n = 0; n < 100; ++n) s.complexRegisters[n] = r.Complex(Name("MemComplex", n));
  std::array<std::string, Tape::kCapacity> lines;
  int count = 0;
  for (int n = 1; n <= Tape::kCapacity; ++n) {
    lines[n - 1] = r.Text(Name("Sec_display", n));
    if (!lines[n - 1].empty()) count = n;
  }
  s.tape.Restore(lines, count);
  // Main_display is not read: the display is rebuilt from X once the settings are in.
}

}  // namespace

const StateSection kMemorySection{"Memory", WriteMemory, ReadMemory, nullptr};

}  // namespace orvane
