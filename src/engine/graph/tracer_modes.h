#pragma once
// The tracer's five modes as data: their buttons, images and instructions.
#include <span>

namespace orvane::graph {

enum class TracerMode { Trace, Root, Integral, Extremum, Intersection };

struct TracerModeInfo {
  TracerMode mode;
  const char* button;  // the control's name
  const char* buttonHint;
  int inactiveImage;
  int activeImage;
  const char* hint;  // LHint while the mode is active
  const char* cliName;
};

std::span<const TracerModeInfo> TracerModes();
const TracerModeInfo& InfoOf(TracerMode mode);

}  // namespace orvane::graph
