// The Time mode: its keys, and what it changes in the common rules of entry, display and
// label.
#include "engine/time/time_mode.h"

#include "engine/core/calculator.h"
#include "engine/time/clocks.h"
#include "engine/time/hms.h"
#include "engine/time/time_texts.h"

namespace orvane {

namespace {

using K = KeyId;

TimeState& Time(const Calculator& c) { return c.Part<TimeState>(); }

constexpr const char* kUnitCaptions[3][2] = {{"H", "Hour"}, {"M", "Minute"}, {"S", "Seconde"}};
constexpr char kUnitLetters[3] = {'h', 'm', 's'};

void ShowUnit(Calculator& c) {
  const int unit = Time(c).hmsUnit;
  c.SetKeyCaption(K::B21, kUnitCaptions[unit][0], kUnitCaptions[unit][1]);
}

// The unit key: the entry's next unit letter. It edits the entry rather than ending it.
void UnitKey(Calculator& c) {
  TimeState& t = Time(c);
  // A time shown by a key is not an entry to go on from.
  std::string text = c.Display();
  if (text.find(':') != std::string::npos) text = "0";
  text += kUnitLetters[t.hmsUnit];
  const auto hours = ParseHMS(text, c.State().decimalSep);
  if (!hours) {
    c.ShowError(texts::kNotATime);
    return;
  }
  c.SetDisplay(std::move(text));
  c.ContinueEntry();
  c.SetX(*hours);
  t.hmsUnit = (t.hmsUnit + 1) % 3;
  ShowUnit(c);
}

void ToHmsKey(Calculator& c) {
  c.BeginOperation();
  c.SetDisplay(FormatHMS(c.X(), c.State().decimalSep));
}

void ToDecimalKey(Calculator& c) {
  c.BeginOperation();
  c.SetDisplay(FormatDisplayText(c.X(), c.Settings()));
}

constexpr ModeKey kKeys[] = {
    {K::B11, "Start", "Start stopwatch", StartStopwatch},
    {K::B12, "Lap", "Lap timer", LapKey},
    {K::B13, "Stop", "Stop stopwatch", StopKey},
    {K::B14, "Reset", "Reset stopwatch", ResetKey},
    {K::B21, "H", "Hour", UnitKey},
    {K::B22, "Set", "Set alarm", SetAlarmKey},
    {K::B23, "Show", "Show alarm", ShowAlarmKey},
    {K::B24, "On", "Set Alarm On", AlarmKey},
    {K::B31, "\u2192HMS", "Convert Decimal to HMS", ToHmsKey},
    {K::B32, "\u2192Dec", "Convert HMS to Decimal", ToDecimalKey},
    {K::B33, "Now", "Show time", NowKey},
    {K::B34, "CDW", "Count down", StartCountdown},
};

bool EnterTime(Calculator& c) {
  Time(c).hmsUnit = 0;
  c.SetX(0);
  c.SetDisplay(ZeroTimeText(c.State().decimalSep));
  return true;
}

// The unit key shows the unit typed next; B24 what pressing it does.
void TimeCaptions(Calculator& c) {
  ShowUnit(c);
  if (Time(c).alarmOn) c.SetKeyCaption(K::B24, "Off", "Alarm is On, press to toggle Off");
}

void AlarmLabel(const Calculator& c, std::string& label) {
  label += Time(c).alarmOn ? "    Alarm On" : "    Alarm Off";
}

// An entry starts with hours.
void EndTimeEntry(Calculator& c) {
  Time(c).hmsUnit = 0;
  ShowUnit(c);
}

// There is no Fn level to go to, and no exponent in a time. While a timer runs only its
// own keys act: nothing may change X, the stack or the mode under it.
void LockTimeKeys(Calculator& c) {
  c.SetKeyEnabled(K::B25, false);
  c.SetKeyEnabled(K::B82, false);
  if (!ClockRuns(c)) return;
  const bool stopwatch = c.Part<TimeState>().clocks.stopwatchRuns;
  for (int i = 0; i < kGridKeyCount; ++i) {
    const auto k = static_cast<KeyId>(i);
    c.SetKeyEnabled(k, k == K::B13 || k == K::B14 || (stopwatch && k == K::B12));
  }
  for (int n = 1; n <= 8; ++n) c.SetKeyEnabled(ModeButton(n), false);
}

bool TimerLocksInput(const Calculator& c) { return ClockRuns(c); }

// The unit typed next follows the letters left in the entry.
void UnitAfterDelete(Calculator& c) {
  const std::string& text = c.Display();
  Time(c).hmsUnit = text.find('h') == std::string::npos   ? 0
                    : text.find('m') == std::string::npos ? 1
                    : text.find('s') == std::string::npos ? 2
                                                          : 0;
  ShowUnit(c);
}

std::string TimeDisplay(Real hours, const DisplaySettings& s) {
  return FormatHMS(hours, s.decimalSep);
}

}  // namespace

const ModeDescriptor kTimeMode{
    .id = kModeTime,
    .button = 7,
    .panelName = "Time",
    .labelName = "Time  ",
    .keys = {kKeys},
    .exponentKey = ExponentKey::Nothing,
    .angleInLabel = false,
    .baseAndFormatInLabel = false,
    .emptyEntryDropsBack = true,
    .enter = EnterTime,
    .captions = TimeCaptions,
    .labelTail = AlarmLabel,
    .endEntry = EndTimeEntry,
    .enableKeys = LockTimeKeys,
    .readEntry = ParseHMS,
    .entryFault = texts::kNotATime,
    .formatDisplay = TimeDisplay,
    .afterDelete = UnitAfterDelete,
    .locksInput = TimerLocksInput,
};

}  // namespace orvane
