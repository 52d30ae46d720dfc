#pragma once
// The stopwatch, the countdown and the alarm clock, on the host's clocks and timers.
//
// They run as timers on the calculator's own thread (Host::StartTimer): a refresh a few
// dozen times a second writes the running time on the display, and the alarm's check
// runs four times a second from the first time the alarm is armed. Nothing runs beside
// the calculator, so nothing needs a lock; the owner repaints after each tick.
#include <chrono>
#include <cstdint>

#include "engine/core/real.h"

namespace orvane {

class Calculator;

inline constexpr std::chrono::milliseconds kClockRefresh{25};
inline constexpr std::chrono::milliseconds kAlarmCheck{250};
// A countdown this close to its end has ended.
inline constexpr std::int64_t kCountdownMarginMs = 100;
// Beyond this a time is not one the counters take ("Data Error"): about 114 000 years.
inline constexpr Real kLongestTimerHours = 1e9L;

// The keys.
void StartStopwatch(Calculator& c);  // Start
void LapKey(Calculator& c);          // Lap
void StopKey(Calculator& c);         // Stop
void ResetKey(Calculator& c);        // Reset
void StartCountdown(Calculator& c);  // CDW
void AlarmKey(Calculator& c);        // On / Off
void SetAlarmKey(Calculator& c);     // Set
void ShowAlarmKey(Calculator& c);    // Show
void NowKey(Calculator& c);          // Now

// True while the stopwatch or the countdown runs (the keys are locked).
bool ClockRuns(const Calculator& c);
// After a load: the alarm's check runs when the alarm is armed.
void FollowAlarm(Calculator& c);
// Every timer stops; the calculator is going away.
void StopAllClocks(Calculator& c);

// The local time of day at `ms` (milliseconds since the epoch, local time), in hours.
Real HoursOfDay(std::int64_t localMs);
// The start of the latest alarm second (`alarmSecond` of a day, 0..86399) that lies in
// part between two checks (previousMs, nowMs], both local times; INT64_MIN when none does.
std::int64_t AlarmSecondBetween(std::int64_t alarmSecond, std::int64_t previousMs, std::int64_t nowMs);

}  // namespace orvane
