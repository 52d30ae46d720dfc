// The few ways into the state a user program has besides the stack keys' primitives.
#include <algorithm>

#include "engine/core/calculator.h"

namespace orvane {

std::span<Real, 100> Calculator::RegistersForProgram() {
  ++registersRevision_;  // the program may write any of them
  return s_.registers;
}

void Calculator::SetAngleFromProgram(AngleMode angle) {
  s_.angle = angle;
  ShowModeLabel();
}

void Calculator::SetFormatFromProgram(NumberFormat format, int decimals) {
  s_.format = format;
  decimals = std::clamp(decimals, 0, 18);
  // A mode holding its own decimals keeps them; the count waits for the mode's end.
  if (!CurrentMode().holdsDecimals) s_.decimals = decimals;
  s_.trackbarDecimals = std::min(decimals, 16);
  ShowModeLabel();
}

}  // namespace orvane
