// The alarm clock's section: whether it is armed, and its time of day.
#include <cmath>

#include "engine/persist/state_sections.h"
#include "engine/time/clocks.h"

namespace orvane {

namespace {

void WriteTimer(SectionWriter& w, const FullCalculator& calc) {
  w.Bool("Alarm", calc.Time().alarmOn);
  w.Fixed("Alarm_time", calc.Time().alarmTime);
}

void ReadTimer(SectionReader& r, StateBeingRead& state) {
  // A file from before the alarm was kept leaves it off.
  if (!r.SectionPresent()) return;
  TimeState& t = state.calc.Part<TimeState>();
  t.alarmOn = r.Bool("Alarm");
  t.alarmTime = r.Real("Alarm_time");
  // Not a time of day: an alarm that could never ring, so none.
  if (!std::isfinite(t.alarmTime) || t.alarmTime < 0 || t.alarmTime >= 1) {
    t.alarmOn = false;
    t.alarmTime = 0;
  }
  FollowAlarm(state.calc);
}

}  // namespace

const StateSection kTimerSection{"Timer", WriteTimer, ReadTimer, nullptr};

}  // namespace orvane
