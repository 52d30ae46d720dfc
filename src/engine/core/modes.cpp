// Fn levels, the mode panel and what each mode switch does, the captions of the keys and
// the status label.
#include <cmath>

#include "core/calculator.h"
#include "core/mode_tables.h"

namespace orvane {

namespace {

struct FixedFace {
  KeyId key;
  const char* caption;
  const char* hint;
};

// The keys whose captions no mode table changes, except where it says so.
constexpr FixedFace kFixedFaces[] = {
    {KeyId::B15, "Mode", "Change mode"},    {KeyId::B25, "Fn", "Change Functions"},
    {KeyId::B35, "Rcl", "Recall"},          {KeyId::B44, "÷", "Divide"},
    {KeyId::B45, "Sto", "Store"},           {KeyId::B54, "×", "Multiply"},
    {KeyId::B55, "LastX", "Last X"},        {KeyId::B64, "-", "Minus"},
    {KeyId::B65, "X<>Y", "Exchange X and Y registers"},
    {KeyId::B73, "+/-", "Change sign"},     {KeyId::B74, "+", "Plus"},
    {KeyId::B75, "R↓", "Stack rolldown"},   {KeyId::B83, "Del", "Delete"},
    {KeyId::B85, "Enter", "Enter"},         {KeyId::BOff, "", "Close"},
    {KeyId::BMinimize, "", "Minimize"},
};

constexpr const char* kDigitHints[10] = {"Zero", "One", "Two",   "three", "Four",
                                         "Five", "Six", "Seven", "Height", "Nine"};

constexpr const char* kModeNames[8] = {"Scientific", "Finance", "Integer", "Stat/Eco",
                                       "Custom",     "Convert", "Time",    "Complex"};
constexpr const char* kIntegerModeNames[4] = {"Dec", "Hex", "Bin", "Float"};

constexpr const char* kLabelNames[8] = {"Scientific  ", "Finance  ", "Custom  ", "",
                                        "Stat  ",       "Integer  ", "Time  ",   "Complex  "};

}  // namespace

void Calculator::SetKeyCaption(KeyId k, std::string caption, std::string hint) {
  auto& face = s_.keys[KeyIndex(k)];
  face.caption = std::move(caption);
  face.hint = std::move(hint);
}

void Calculator::SetKeyCaptions() {
  if (s_.keys[KeyIndex(KeyId::B15)].caption.empty())
    for (const auto& f : kFixedFaces) SetKeyCaption(f.key, f.caption, f.hint);
  const int mode = s_.mode, fn = s_.fn;
  if (fn == 0) {
    SetKeyCaption(KeyId::B81, "Menu", "Menu");
    SetKeyCaption(KeyId::B84, "CE", "Clear entry");
    // Every Fn 0 list names all twelve function keys; a mode without an operation there
    // leaves the key blank rather than showing another mode's caption.
    for (KeyId k : kFunctionKeys) SetKeyCaption(k, "", "");
    if (mode == kModeScientific || mode == kModeComplex || mode == kModeTime) {
      for (int d = 0; d < 10; ++d)
        SetKeyCaption(kDigitKeys[d], std::string(1, static_cast<char>('0' + d)), kDigitHints[d]);
      SetKeyCaption(KeyId::B72, ".", "Decimal point");
      if (mode == kModeComplex)
        SetKeyCaption(KeyId::B82, "i", "Imaginary");
      else
        SetKeyCaption(KeyId::B82, "EEx", "Exponent");
    }
  } else {
    SetKeyCaption(KeyId::B81, "Graph", "Draw a function graphic");
    SetKeyCaption(KeyId::B84, "CA", "Clear all");
  }
  for (const ModeKey& mk : ModeKeys(mode, fn))
    if (mk.caption) SetKeyCaption(mk.key, mk.caption, mk.hint ? mk.hint : "");
  if (mode == kModeInteger && fn == 0) IntegerBaseCaptions(*this);
  // The timing key names the timing it switches to, which a fixed table cannot know.
  if (mode == kModeFinance && fn == 0)
    SetKeyCaption(KeyId::B23, s_.finance.begin ? "End" : "Begin",
                  s_.finance.begin ? "Switch to End mode" : "Switch to Begin mode");
}

void Calculator::ShowModeLabel() {
  std::string label;
  if (s_.mode == kModeConvert) {
    // Convert has no name of its own: the label keeps how it started.
    auto alarm = s_.statusLabel.find("    Alarm");
    label = s_.statusLabel.substr(0, alarm);
    auto firstGap = label.find("  ");
    label = firstGap == std::string::npos ? "" : label.substr(0, firstGap + 2);
  } else {
    label = kLabelNames[s_.mode];
  }
  if (s_.mode == kModeFinance) {
    label += s_.finance.begin ? "Begin  " : "End  ";
  } else if (s_.mode != kModeTime) {
    static constexpr const char* kAngle[3] = {"Deg  ", "Rad  ", "Grad  "};
    label += kAngle[static_cast<int>(s_.angle)];
  }
  if (s_.mode != kModeTime) {
    label += "Base:" + std::to_string(s_.base) + "  ";
    static constexpr const char* kFormat[3] = {"Eng", "Sci", "Fix"};
    label += kFormat[static_cast<int>(s_.format)];
  }
  label += s_.alarmOn ? "    Alarm On" : "    Alarm Off";
  s_.statusLabel = label;
}

void Calculator::FnKey() {
  s_.fn = (s_.fn + 1) % 3;
  SetKeyCaptions();
}

void Calculator::SetModeButtonCaptions() {
  for (int n = 1; n <= 8; ++n) {
    auto& face = s_.keys[KeyIndex(ModeButton(n))];
    if (s_.mode == kModeInteger) {
      face.caption = n <= 4 ? kIntegerModeNames[n - 1] : "";
      face.enabled = n <= 4;
    } else {
      face.caption = kModeNames[n - 1];
    }
    face.hint = face.caption;
  }
}

void Calculator::ShowModePanel() {
  // The two panels cover the same keypad: the mode panel takes the place of the options.
  s_.optionsPanelOpen = false;
  s_.modePanelOpen = true;
  DisableAllButModeKeys();
  SetModeButtonCaptions();
}

namespace {
constexpr Real kInt64Limit = 9223372036854775808.0L;  // 2^63
}

void Calculator::PressModeButton(int n) {
  if (s_.registerEntry.waiting) CancelRegisterEntry();
  const Real x = s_.stack[0];
  if (s_.mode == kModeInteger) {
    if (n > 4) return;
    if (n == 4) {
      s_.base = 10;
      s_.mode = kModeScientific;
      s_.maxEntryLength = 20;
      s_.decimals = s_.trackbarDecimals;
      s_.display = FormatDisplay(x);
    } else {
      static constexpr int kBases[3] = {10, 16, 2};
      s_.base = kBases[n - 1];
      s_.maxEntryLength = 16;
      s_.display = FormatDisplay(x);
      if (s_.display.size() > 16) ShowError("Overflow");
    }
  } else {
    switch (n) {
      case 3:
        s_.mode = kModeInteger;
        s_.maxEntryLength = 16;
        s_.decimals = 0;
        s_.display = FormatDisplay(x);
        if (s_.display.size() > 16 || !(std::fabs(RoundHalfEven(x)) < kInt64Limit))
          ShowError("Overflow");
        break;
      case 6:
        // The conversion panel takes over; the keys keep their mode's captions.
        s_.mode = kModeConvert;
        s_.maxEntryLength = 20;
        s_.convertPanelOpen = true;
        s_.modePanelOpen = false;
        EnableAllKeys();
        // The display shows the real X the panel works on, whatever mode was left.
        ShowX();
        EndEntry();
        events_.push_back({EventKind::OpenConvert, {}});
        return;
      case 7:
        s_.mode = kModeTime;
        s_.maxEntryLength = 20;
        s_.hmsUnit = 0;
        s_.stack[0] = 0;
        s_.display = std::string("0:00:00") + s_.decimalSep + "000";
        break;
      case 8:
        s_.mode = kModeComplex;
        s_.maxEntryLength = 20;
        s_.display = FormatComplexDisplay(s_.complexStack[0]);
        break;
      default: {
        static constexpr int kModes[9] = {0, kModeScientific, kModeFinance, 0, kModeStat,
                                          kModeCustom};
        s_.mode = kModes[n];
        s_.maxEntryLength = 20;
        s_.display = FormatDisplay(x);
        break;
      }
    }
  }
  s_.fn = 0;
  SetKeyCaptions();
  ShowModeLabel();
  EnableAllKeys();
  s_.modePanelOpen = false;
  EndEntry();
  if (s_.mode == kModeTime) SetKeyCaption(KeyId::B24, "On", "Set Alarm On");
}

void Calculator::AfterRestore() {
  auto& s = s_;
  if (s.mode < 0 || s.mode > 7) s.mode = kModeScientific;
  // The conversion panel is not kept: a calculator saved in Convert starts in Scientific.
  if (s.mode == kModeConvert) s.mode = kModeScientific;
  if (s.fn < 0 || s.fn > 2) s.fn = 0;
  if (s.decimals < 0) s.decimals = 0;
  if (s.decimals > 18) s.decimals = 18;
  s.trackbarDecimals = std::min(s.decimals, 16);
  if (s.decimalSep != '.' && s.decimalSep != ',') s.decimalSep = ',';
  if (s.groupSep != ' ' && s.groupSep != '.' && s.groupSep != ',') s.groupSep = ' ';
  if (s.groupSep == s.decimalSep) s.groupSep = s.decimalSep == '.' ? ',' : '.';
  s.base = 10;
  s.maxEntryLength = s.mode == kModeInteger ? 16 : 20;
  // The base is not kept: a display written in another base would not match X. The
  // decimals read stay on the trackbar for when Integer mode is left.
  if (s.mode == kModeInteger) {
    s.decimals = 0;
    s.display = FormatDisplay(s.stack[0]);
  }
  s.entry = EntryFlags{};
  s.registerEntry = RegisterEntry{};
  s.modePanelOpen = s.optionsPanelOpen = s.convertPanelOpen = false;
  SetKeyCaptions();
  ShowModeLabel();
  EnableAllKeys();
}

}  // namespace orvane
