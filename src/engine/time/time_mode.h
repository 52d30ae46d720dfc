#pragma once
// The Time mode: its descriptor and the state it keeps beside the core state.
#include "engine/core/mode.h"

namespace orvane {

struct TimeState {
  bool alarmOn = false;
  int hmsUnit = 0;  // the unit the entry is typing: 0 hours, 1 minutes, 2 seconds
  bool operator==(const TimeState&) const = default;
};

extern const ModeDescriptor kTimeMode;

}  // namespace orvane
