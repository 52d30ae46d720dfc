#pragma once
// The settings dialog's rules: what its fields show, and how a close takes them over.
#include <array>
#include <cstdint>
#include <string>

#include "engine/graph/tracer_functions.h"

namespace orvane::graph {

inline constexpr char kSettingsCaption[] = "Settings";
inline constexpr int kMinPen = 1, kMaxPen = 5;

// The dialog's fields. Colours are 24-bit window colours as 0xFFRRGGBB (the selector's
// colour, alpha dropped on the way in and set opaque on the way out).
struct SettingsForm {
  std::array<std::string, kSlots> equations;
  std::array<std::uint32_t, kSlots> colours{};
  std::array<bool, kSlots> drawCurve{};
  std::array<bool, kSlots> drawDerivative{};
  int penSize = 3;
};

SettingsForm ShowSettings(const TracerFunctions& functions);

// "Curve pen size: 3 px".
std::string PenSizeText(int position);

struct TakeOverResult {
  bool ok = true;
  int failingSlot = -1;  // the field to focus
  std::string message;   // the engine's message ("Syntax error", "Can't differentiate")
};

// Checks every non-empty formula (it must compile and have a derivative) before taking
// anything over: on a failure nothing changes. Then texts and derivatives, flags (cleared
// for an empty formula; its old derivative stays), colours (opaque black stored as
// 10 * (slot + 1)) and the pen size.
TakeOverResult TakeOver(const SettingsForm& form, TracerFunctions& functions);

}  // namespace orvane::graph
