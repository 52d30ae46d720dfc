#include "engine/time/clocks.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/calculator.h"
#include "engine/time/hms.h"
#include "engine/time/time_mode.h"

namespace orvane {

namespace {

constexpr std::int64_t kDayMs = 86'400'000;

TimeState& Time(const Calculator& c) { return c.Part<TimeState>(); }
TimeClocks& Clocks(const Calculator& c) { return Time(c).clocks; }

std::int64_t MsBetween(SteadyTime from, SteadyTime to) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

// A time the counters can take, to the nearest millisecond: a time that Stop left in X
// (ms / 3600000) comes back whole, where cutting it could lose a millisecond each time.
std::optional<std::int64_t> CounterMs(Real hours) {
  if (!std::isfinite(hours) || std::fabs(hours) > kLongestTimerHours) return std::nullopt;
  return static_cast<std::int64_t>(std::nearbyint(hours * 3'600'000));
}

Real HoursOfMs(std::int64_t ms) { return static_cast<Real>(ms) / 3'600'000; }

std::int64_t LocalNowMs(Host& host) {
  const WallTime now = host.WallNow();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
  return ms.count() + std::chrono::duration_cast<std::chrono::milliseconds>(host.UtcOffset(now)).count();
}

std::int64_t StopwatchMs(const TimeClocks& k, SteadyTime now) {
  return k.stopwatchFromMs + MsBetween(k.stopwatchStart, now);
}

void StopRefresh(Calculator& c) {
  TimeClocks& k = Clocks(c);
  if (k.refresh) c.GetHost().StopTimer(k.refresh);
  k.refresh = 0;
}

void EndCountdown(Calculator& c) {
  TimeClocks& k = Clocks(c);
  k.countdownRuns = false;
  StopRefresh(c);
  c.SetDisplay(ZeroTimeText(c.State().decimalSep));
  c.SetX(0);
  c.EnableAllKeys();
  c.GetHost().PlaySound("alarm");
}

void RefreshTick(Calculator& c) {
  TimeClocks& k = Clocks(c);
  const SteadyTime now = c.GetHost().SteadyNow();
  const char sep = c.State().decimalSep;
  if (k.stopwatchRuns) {
    c.SetDisplay(FormatElapsed(StopwatchMs(k, now), sep));
  } else if (k.countdownRuns) {
    const std::int64_t left = MsBetween(now, k.countdownEnd);
    if (left <= kCountdownMarginMs)
      EndCountdown(c);
    else
      c.SetDisplay(FormatElapsed(left, sep));
  } else {
    StopRefresh(c);  // a tick that was on its way when the clocks stopped
  }
}

void StartRefresh(Calculator& c) {
  TimeClocks& k = Clocks(c);
  if (!k.refresh) k.refresh = c.GetHost().StartTimer(kClockRefresh, [&c] { RefreshTick(c); });
}

// The first start of a timer leaves the unit key on minutes.
void FirstStart(Calculator& c, bool& started) {
  if (started) return;
  started = true;
  Time(c).hmsUnit = 1;
  c.SetKeyCaption(KeyId::B21, "M", "Minute");
}

void AlarmTick(Calculator& c) {
  TimeState& t = Time(c);
  TimeClocks& k = t.clocks;
  const std::int64_t now = LocalNowMs(c.GetHost());
  std::int64_t previous = k.checked ? k.lastCheckMs : now;
  // The clock was set back: look at the last second only, as a check on time would.
  if (previous > now) previous = now - 1000;
  k.lastCheckMs = now;
  k.checked = true;
  if (!t.alarmOn) return;
  // To the millisecond first: 08:00 kept with 12 decimals of a day is 0.333333333333,
  // a hair before 08:00:00.
  const auto second = static_cast<std::int64_t>(std::nearbyint(t.alarmTime * kDayMs)) / 1000;
  const std::int64_t ring = AlarmSecondBetween(second, previous, now);
  if (ring == INT64_MIN || ring == k.lastRingMs) return;
  k.lastRingMs = ring;
  c.GetHost().PlaySound("alarm");
}

}  // namespace

Real HoursOfDay(std::int64_t localMs) {
  const std::int64_t ms = ((localMs % kDayMs) + kDayMs) % kDayMs;
  return HoursOfMs(ms);
}

std::int64_t AlarmSecondBetween(std::int64_t alarmSecond, std::int64_t previousMs, std::int64_t nowMs) {
  const std::int64_t day = nowMs >= 0 ? nowMs / kDayMs : -((-nowMs + kDayMs - 1) / kDayMs);
  std::int64_t start = day * kDayMs + alarmSecond * 1000;
  if (start > nowMs) start -= kDayMs;
  // The second [start, start + 1000) and the span (previousMs, nowMs] meet.
  return start + 1000 > previousMs + 1 ? start : INT64_MIN;
}

bool ClockRuns(const Calculator& c) {
  const TimeClocks& k = Clocks(c);
  return k.stopwatchRuns || k.countdownRuns;
}

void StartStopwatch(Calculator& c) {
  c.BeginOperation();
  TimeClocks& k = Clocks(c);
  if (ClockRuns(c)) return;
  Real x = c.X();
  if (x < 0) x = 0;
  const auto from = CounterMs(x);
  if (!from) {
    c.ShowError(texts::kDataError);
    return;
  }
  c.SetX(x);
  FirstStart(c, k.stopwatchStarted);
  k.stopwatchFromMs = *from;
  k.stopwatchStart = c.GetHost().SteadyNow();
  k.stopwatchRuns = true;
  c.SetDisplay(FormatElapsed(*from, c.State().decimalSep));
  c.EnableAllKeys();
  StartRefresh(c);
}

void LapKey(Calculator& c) {
  c.BeginOperation();
  TimeClocks& k = Clocks(c);
  if (!k.stopwatchRuns) return;
  const std::int64_t ms = StopwatchMs(k, c.GetHost().SteadyNow());
  std::string text = FormatElapsed(ms, c.State().decimalSep);
  c.SetDisplay(text);
  // "Lap" in the column of the other tape labels.
  if (text.size() < 27) text.resize(27, ' ');
  c.AppendTape(" " + text + "Lap");
}

void StopKey(Calculator& c) {
  c.BeginOperation();
  TimeClocks& k = Clocks(c);
  if (!ClockRuns(c)) return;
  const SteadyTime now = c.GetHost().SteadyNow();
  // The display and X come from one reading of the clock.
  std::int64_t ms = 0;
  if (k.stopwatchRuns) {
    ms = StopwatchMs(k, now);
    k.stopwatchRuns = false;
  } else {
    ms = std::max<std::int64_t>(0, MsBetween(now, k.countdownEnd));
    k.countdownRuns = false;
  }
  StopRefresh(c);
  c.EnableAllKeys();
  c.SetX(HoursOfMs(ms));
  c.SetDisplay(FormatElapsed(ms, c.State().decimalSep));
  c.AppendTape(" " + c.FormatTape(c.X()) + "Stop");
}

void ResetKey(Calculator& c) {
  c.BeginOperation();
  TimeClocks& k = Clocks(c);
  k.stopwatchRuns = false;
  k.countdownRuns = false;
  StopRefresh(c);
  c.SetDisplay(ZeroTimeText(c.State().decimalSep));
  c.SetX(0);
  c.EnableAllKeys();
}

void StartCountdown(Calculator& c) {
  c.BeginOperation();
  TimeClocks& k = Clocks(c);
  const Real x = c.X();
  if (ClockRuns(c) || x == 0) return;
  const auto ms = CounterMs(x);
  if (!ms) {
    c.ShowError(texts::kDataError);
    return;
  }
  FirstStart(c, k.countdownStarted);
  if (*ms <= kCountdownMarginMs) {
    EndCountdown(c);  // a time already past rings at once
    return;
  }
  k.countdownEnd = c.GetHost().SteadyNow() + std::chrono::milliseconds(*ms);
  k.countdownRuns = true;
  c.SetDisplay(FormatElapsed(*ms, c.State().decimalSep));
  c.EnableAllKeys();
  StartRefresh(c);
}

void AlarmKey(Calculator& c) {
  c.BeginOperation();
  TimeState& t = Time(c);
  t.alarmOn = !t.alarmOn;
  FollowAlarm(c);
  if (t.alarmOn)
    c.SetKeyCaption(KeyId::B24, "Off", "Alarm is On, press to toggle Off");
  else
    c.SetKeyCaption(KeyId::B24, "On", "Alarm is Off, press to toggle On");
  c.ShowModeLabel();
}

void SetAlarmKey(Calculator& c) {
  c.BeginOperation();
  const Real x = c.X();
  // A time of day; anything else would be an alarm that never rings.
  if (!std::isfinite(x) || x < 0 || x >= 24) {
    c.ShowError(texts::kDataError);
    return;
  }
  Time(c).alarmTime = x / 24;
  c.AppendTape(" " + c.FormatTape(x) + "Set");
  c.SetDisplay(c.FormatDisplay(x));
}

void ShowAlarmKey(Calculator& c) {
  c.BeginOperation();
  c.SetX(Time(c).alarmTime * 24);
  c.AppendTape(" " + c.FormatTape(c.X()) + "Show");
  c.SetDisplay(c.FormatDisplay(c.X()));
}

void NowKey(Calculator& c) {
  c.BeginOperation();
  const Real hours = HoursOfDay(LocalNowMs(c.GetHost()));
  c.SetDisplay(FormatHMS(hours, c.State().decimalSep));
  c.SetX(hours);
}

void FollowAlarm(Calculator& c) {
  TimeState& t = Time(c);
  TimeClocks& k = t.clocks;
  // The check keeps running once started, so that undo, which may arm the alarm again,
  // needs no timer of its own.
  if (t.alarmOn && !k.alarm) {
    k.lastCheckMs = LocalNowMs(c.GetHost());
    k.checked = true;
    k.alarm = c.GetHost().StartTimer(kAlarmCheck, [&c] { AlarmTick(c); });
  }
}

void StopAllClocks(Calculator& c) {
  TimeClocks& k = Clocks(c);
  StopRefresh(c);
  if (k.alarm) c.GetHost().StopTimer(k.alarm);
  k.alarm = 0;
  k.stopwatchRuns = k.countdownRuns = false;
}

}  // namespace orvane
