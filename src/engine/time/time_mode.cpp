// The Time mode. Its keys have no operations yet; what it changes in the common rules of
// entry, display and label is here.
#include "engine/time/time_mode.h"

#include "engine/core/calculator.h"
#include "engine/time/hms.h"

namespace orvane {

namespace {

TimeState& Time(const Calculator& c) { return c.Part<TimeState>(); }

constexpr const char* kUnitCaptions[3][2] = {{"H", "Hour"}, {"M", "Minute"}, {"S", "Seconde"}};

void ShowUnit(Calculator& c) {
  const int unit = Time(c).hmsUnit;
  c.SetKeyCaption(KeyId::B21, kUnitCaptions[unit][0], kUnitCaptions[unit][1]);
}

bool EnterTime(Calculator& c) {
  Time(c).hmsUnit = 0;
  c.SetX(0);
  c.SetDisplay(std::string("0:00:00") + c.State().decimalSep + "000");
  return true;
}

// The unit key shows the unit typed next at every level, as the entry keeps it.
void TimeCaptions(Calculator& c) {
  ShowUnit(c);
  if (c.Fn() == 0) c.SetKeyCaption(KeyId::B24, "On", "Set Alarm On");
}

void AlarmLabel(const Calculator& c, std::string& label) {
  label += Time(c).alarmOn ? "    Alarm On" : "    Alarm Off";
}

// An entry starts with hours.
void EndTimeEntry(Calculator& c) {
  Time(c).hmsUnit = 0;
  ShowUnit(c);
}

// There is no Fn level to go to, and no exponent in a time.
void LockTimeKeys(Calculator& c) {
  c.SetKeyEnabled(KeyId::B25, false);
  c.SetKeyEnabled(KeyId::B82, false);
}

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
    .formatDisplay = TimeDisplay,
    .afterDelete = UnitAfterDelete,
};

}  // namespace orvane
