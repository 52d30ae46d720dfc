#pragma once
// The Time mode: its descriptor and the state it keeps beside the core state.
#include <cstdint>

#include "engine/core/host.h"
#include "engine/core/mode.h"
#include "engine/core/real.h"

namespace orvane {

// The running stopwatch, countdown and alarm clock. They belong to the moment, not to a
// state: undo, which copies and restores the Time mode's state, leaves them as they are
// (copies compare equal and assigning one changes nothing).
struct TimeClocks {
  TimeClocks() = default;
  TimeClocks(const TimeClocks&) = default;
  TimeClocks& operator=(const TimeClocks&) { return *this; }
  bool operator==(const TimeClocks&) const { return true; }

  TimerId refresh = 0;  // the display's refresh while the stopwatch or countdown runs
  TimerId alarm = 0;    // the alarm's check, from the first time it is armed
  bool stopwatchRuns = false;
  bool countdownRuns = false;
  bool stopwatchStarted = false;  // once in this run
  bool countdownStarted = false;
  std::int64_t stopwatchFromMs = 0;  // the time X held at Start
  SteadyTime stopwatchStart{};
  SteadyTime countdownEnd{};
  // The alarm: the local time (ms since the epoch, in local time) of the last check, and
  // the start of the alarm second it last rang for.
  std::int64_t lastCheckMs = 0;
  bool checked = false;
  std::int64_t lastRingMs = INT64_MIN;
};

struct TimeState {
  bool alarmOn = false;
  Real alarmTime = 0;  // the alarm's time of day, a fraction of a day in [0, 1)
  int hmsUnit = 0;     // the unit the entry is typing: 0 hours, 1 minutes, 2 seconds
  TimeClocks clocks;
  bool operator==(const TimeState&) const = default;
};

extern const ModeDescriptor kTimeMode;

}  // namespace orvane
