// The tracer section: five items for each of the four functions, slot after slot.
#include <cstdint>
#include <string>

#include "engine/persist/state_sections.h"

namespace orvane {

namespace {

// The colour as the file has always held it: the ARGB value as a signed 32-bit number,
// so opaque black is -16777216.
constexpr long long kStoredOpaqueBlack = -16777216;

std::string Item(const char* name, int slot) {
  return name + std::to_string(slot);
}

void WriteTracer(SectionWriter& w, const FullCalculator& calc) {
  const auto& entries = calc.Tracer().entries;
  for (int i = 0; i < graph::kSlots; ++i) {
    const graph::TracerFunction& f = entries[static_cast<size_t>(i)];
    w.Text(Item("Function", i), f.text);
    w.Integer(Item("Color", i), static_cast<std::int32_t>(f.colour));
    w.Text(Item("Derivative", i), f.derivative);
    w.Bool(Item("EquationCheck", i), f.drawCurve);
    w.Bool(Item("DerivativeCheck", i), f.drawDerivative);
  }
}

void ReadTracer(SectionReader& r, StateBeingRead& state) {
  // A file from before the tracer kept its functions leaves them as they start.
  if (!r.SectionPresent()) return;
  auto& entries = state.calc.Tracer().entries;
  for (int i = 0; i < graph::kSlots; ++i) {
    graph::TracerFunction& f = entries[static_cast<size_t>(i)];
    f.text = r.Text(Item("Function", i));
    const long long colour = r.IntegerOr(Item("Color", i), -1);
    f.colour = colour == kStoredOpaqueBlack ? graph::SlotBlack(i)
                                            : static_cast<std::uint32_t>(colour);
    f.derivative = r.Text(Item("Derivative", i));
    f.drawCurve = r.Bool(Item("EquationCheck", i));
    f.drawDerivative = r.Bool(Item("DerivativeCheck", i));
  }
}

void TracerAfterStop(StateBeingRead& state) {
  auto& entries = state.calc.Tracer().entries;
  for (int i = 0; i < graph::kSlots; ++i)
    entries[static_cast<size_t>(i)].colour = graph::SlotBlack(i);
}

}  // namespace

const StateSection kTracerSection{"Tracer", WriteTracer, ReadTracer, TracerAfterStop};

}  // namespace orvane
