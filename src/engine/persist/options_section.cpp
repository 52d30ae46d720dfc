// The settings section: what the options and mode panels choose.
#include <algorithm>

#include "engine/persist/state_sections.h"

namespace orvane {

namespace {

const char* FormatName(NumberFormat f) {
  switch (f) {
    case NumberFormat::Fix:
      return "Fix";
    case NumberFormat::Sci:
      return "Sci";
    case NumberFormat::Eng:
      return "Eng";
  }
  return "Fix";
}

const char* AngleName(AngleMode a) {
  switch (a) {
    case AngleMode::Deg:
      return "Deg";
    case AngleMode::Rad:
      return "Rad";
    case AngleMode::Grad:
      return "Grad";
  }
  return "Rad";
}

void WriteOptions(SectionWriter& w, const FullCalculator& calc) {
  const CalcState& s = calc.State();
  w.Text("Storage_registers", s.registers100 ? "M100" : "M10");
  w.Text("Number_format", FormatName(s.format));
  // Integer mode holds 0 decimals while it lasts; the user's choice is the trackbar's.
  w.Integer("Decimals", calc.CurrentMode().holdsDecimals ? s.trackbarDecimals : s.decimals);
  w.Text("Angular_mode", AngleName(s.angle));
  w.Char("Decimal_separator", s.decimalSep);
  w.Char("Digit_group", s.groupSep);
  w.Text("Skin_name", s.skinName);
  w.Integer("Mode", s.mode);
  w.Integer("Fn", s.fn);
}

void ReadOptions(SectionReader& r, StateBeingRead& state) {
  CalcState& s = state.core;
  s.registers100 = r.Text("Storage_registers") != "M10";
  const std::string format = r.Text("Number_format");
  s.format = format == "Fix" ? NumberFormat::Fix
                             : (format == "Eng" ? NumberFormat::Eng : NumberFormat::Sci);
  // Out of range it would index past the formatter's tables.
  s.decimals = static_cast<int>(std::clamp(r.Integer("Decimals"), 0LL, 18LL));
  const std::string angle = r.Text("Angular_mode");
  s.angle = angle == "Rad" ? AngleMode::Rad : (angle == "Deg" ? AngleMode::Deg : AngleMode::Grad);
  s.decimalSep = r.Char("Decimal_separator");
  const std::string group = r.Text("Digit_group");
  s.groupSep = group.size() == 1 ? group[0] : ' ';
  s.skinName = r.Text("Skin_name");
  // Mode and Fn index the key tables: anything out of range starts in Scientific at level
  // 0. The conversion panel is not kept open across runs, so Convert starts in Scientific.
  const long long mode = r.IntegerOr("Mode", -1);
  s.mode =
      (mode < 0 || mode > 7 || mode == kModeConvert) ? kModeScientific : static_cast<int>(mode);
  const long long fn = r.IntegerOr("Fn", -1);
  s.fn = (fn < 0 || fn > 2) ? 0 : static_cast<int>(fn);
}

void OptionsAfterStop(StateBeingRead& state) {
  CalcState& s = state.core;
  s.skinName = "default";
  s.registers100 = false;
  s.angle = AngleMode::Rad;
  s.format = NumberFormat::Fix;
  s.decimals = 6;
}

}  // namespace

const StateSection kOptionsSection{"Options", WriteOptions, ReadOptions, OptionsAfterStop};

}  // namespace orvane
