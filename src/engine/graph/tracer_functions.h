#pragma once
// The tracer's four functions: what the settings dialog edits, the state file keeps and
// the tracer plots. Colours are 32-bit ARGB as stored; drawing uses DrawColour.
#include <array>
#include <cstdint>
#include <string>

namespace orvane::graph {

inline constexpr int kSlots = 4;

struct TracerFunction {
  std::string text;        // formula in x; empty: the slot holds no function
  std::string derivative;  // formed from `text` on opening and on the settings' close
  std::uint32_t colour = 0;
  bool drawCurve = false;
  bool drawDerivative = false;
  bool operator==(const TracerFunction&) const = default;
};

struct TracerFunctions {
  std::array<TracerFunction, kSlots> entries = DefaultSlots();
  int penSize = 3;  // 1..5 px; lives for the run, not in the state file

  static std::array<TracerFunction, kSlots> DefaultSlots();
  bool operator==(const TracerFunctions&) const = default;
};

// Opaque black would be a colour no pixel could be told apart by; a slot stores
// 10 * (slot + 1) for it instead.
inline constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;
std::uint32_t SlotBlack(int slot);

// Curves are always drawn and picked opaque, whatever alpha the stored colour has: stored
// alpha 0 (the slot colours 10..40) would otherwise paint nothing.
inline std::uint32_t DrawColour(std::uint32_t argb) {
  return argb | 0xFF000000u;
}

// The derivative's colour: the largest RGB channel (green before blue on a tie, red only
// when strictly largest) divided by 1.6, the others kept, opaque.
std::uint32_t DerivativeColour(std::uint32_t argb);

}  // namespace orvane::graph
