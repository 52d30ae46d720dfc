/*
 * Fills the default slots, numbers each slot's black, and darkens a curve's colour for its
 * derivative.
 */
#include "engine/graph/tracer_functions.h"

namespace orvane::graph {

std::array<TracerFunction, kSlots> TracerFunctions::DefaultSlots() {
  std::array<TracerFunction, kSlots> entries{};
  // Slots 0..3 get 10, 20, 30 and 40.
  for (int i = 0; i < kSlots; ++i) entries[static_cast<size_t>(i)].colour = SlotBlack(i);
  return entries;
}

std::uint32_t SlotBlack(int slot) {
  return static_cast<std::uint32_t>(10 * (slot + 1));
}

std::uint32_t DerivativeColour(std::uint32_t argb) {
  const std::uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  int shift = 0;  // the blue channel
  if (r > g && r > b)
    shift = 16;
  else if (g >= b)
    shift = 8;
  const auto channel = (argb >> shift) & 0xFF;
  const auto darker = static_cast<std::uint32_t>(static_cast<double>(channel) / 1.6);
  // Example: 0x00FF8040 has red largest, so shift is 16; 255 / 1.6 truncates to 159 (0x9F), giving
  // 0xFF9F8040.
  return 0xFF000000u | (argb & 0x00FFFFFFu & ~(0xFFu << shift)) | (darker << shift);
}

}  // namespace orvane::graph
