// Fn levels, the mode panel and what each mode switch does, the captions of the keys and
// the status label.
#include <algorithm>

#include "engine/core/calculator.h"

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

}  // namespace

void Calculator::SetKeyCaption(KeyId k, std::string caption, std::string hint) {
  auto& face = s_.keys[KeyIndex(k)];
  face.caption = std::move(caption);
  face.hint = std::move(hint);
}

// The captions follow from the mode, the level and the mode's own state alone, never
// from the captions the keys had: a level reached by Fn, by a mode switch or by reading the
// state file (which starts from another mode's faces) shows the same, and shows what each
// key does there.
void Calculator::SetKeyCaptions() {
  if (s_.keys[KeyIndex(KeyId::B15)].caption.empty())
    for (const auto& f : kFixedFaces) SetKeyCaption(f.key, f.caption, f.hint);
  const ModeDescriptor& mode = CurrentMode();
  if (s_.fn == 0) {
    SetKeyCaption(KeyId::B81, "Menu", "Menu");
    SetKeyCaption(KeyId::B84, "CE", "Clear entry");
  } else {
    SetKeyCaption(KeyId::B81, "Graph", "Draw a function graphic");
    SetKeyCaption(KeyId::B84, "CA", "Clear all");
  }
  // The digit keys, "." and B82 act alike at every level of every mode.
  for (int d = 0; d < 10; ++d)
    SetKeyCaption(kDigitKeys[d], std::string(1, static_cast<char>('0' + d)), kDigitHints[d]);
  SetKeyCaption(KeyId::B72, ".", "Decimal point");
  SetKeyCaption(KeyId::B82, mode.exponentCaption, mode.exponentHint);
  // A function key the level has no operation for does nothing, and shows nothing.
  for (KeyId k : kFunctionKeys) SetKeyCaption(k, "", "");
  const auto firstLevel = ModeKeys(s_.mode, 0);
  for (const ModeKey& mk : ModeKeys(s_.mode, s_.fn)) {
    const ModeKey* shown = mk.caption ? &mk : FindModeKey(firstLevel, mk.key);
    if (shown && shown->caption)
      SetKeyCaption(mk.key, shown->caption, mk.hint ? mk.hint : (shown->hint ? shown->hint : ""));
  }
  if (mode.captions) mode.captions(*this);
}

void Calculator::ShowModeLabel() {
  const ModeDescriptor& mode = CurrentMode();
  std::string label;
  if (!mode.labelName) {
    // A mode without a name of its own keeps how the label started.
    label = s_.statusLabel.substr(0, s_.statusLabel.size() - labelTailLength_);
    auto firstGap = label.find("  ");
    label = firstGap == std::string::npos ? "" : label.substr(0, firstGap + 2);
  } else {
    label = mode.labelName;
  }
  if (mode.labelPart) {
    mode.labelPart(*this, label);
  } else if (mode.angleInLabel) {
    static constexpr const char* kAngle[3] = {"Deg  ", "Rad  ", "Grad  "};
    label += kAngle[static_cast<int>(s_.angle)];
  }
  if (mode.baseAndFormatInLabel) {
    label += "Base:" + std::to_string(s_.base) + "  ";
    static constexpr const char* kFormat[3] = {"Eng", "Sci", "Fix"};
    label += kFormat[static_cast<int>(s_.format)];
  }
  const size_t headLength = label.size();
  for (const ModeDescriptor* m : modes_->All())
    if (m->labelTail) m->labelTail(*this, label);
  labelTailLength_ = label.size() - headLength;
  s_.statusLabel = label;
}

void Calculator::FnKey() {
  s_.fn = (s_.fn + 1) % 3;
  SetKeyCaptions();
}

void Calculator::SetModeButtonCaptions() {
  if (auto own = CurrentMode().ownPanelCaptions) return own(*this);
  for (int n = 1; n <= 8; ++n) {
    const ModeDescriptor* m = modes_->ByButton(n);
    SetKeyCaption(ModeButton(n), m ? m->panelName : "", m ? m->panelName : "");
  }
}

void Calculator::ShowModePanel() {
  // The two panels cover the same keypad: the mode panel takes the place of the options.
  s_.optionsPanelOpen = s_.skinPanelOpen = false;
  s_.modePanelOpen = true;
  DisableAllButModeKeys();
  SetModeButtonCaptions();
}

void Calculator::PressModeButton(int n) {
  if (s_.registerEntry.waiting) CancelRegisterEntry();
  if (auto own = CurrentMode().ownPanelButton) {
    if (!own(*this, n)) return;
  } else {
    const ModeDescriptor* target = modes_->ByButton(n);
    if (!target) return;
    SwitchToMode(target->id);
    ShowX();
    if (target->enter && !target->enter(*this)) return;
  }
  s_.fn = 0;
  SetKeyCaptions();
  ShowModeLabel();
  EnableAllKeys();
  s_.modePanelOpen = false;
  EndEntry();
}

void Calculator::SwitchToMode(int mode) {
  const bool held = CurrentMode().holdsDecimals;
  // Another mode takes the keypad back from a panel that covered it.
  s_.convertPanelOpen = false;
  s_.mode = mode;
  s_.maxEntryLength = CurrentMode().maxEntryLength;
  // A mode that holds Decimals gives the user's choice back when it ends.
  if (CurrentMode().holdsDecimals)
    s_.decimals = 0;
  else if (held)
    s_.decimals = s_.trackbarDecimals;
}

void Calculator::LeaveToMode(int mode) {
  s_.convertPanelOpen = s_.modePanelOpen = false;
  SwitchToMode(mode);
  s_.fn = 0;
  SetKeyCaptions();
  ShowModeLabel();
  EnableAllKeys();
  ShowX();
  EndEntry();
}

void Calculator::Restore(const CalcState& saved) {
  s_ = saved;
  ++registersRevision_;
  AfterRestore();
  StartHistory();  // undo never reaches back past a load
}

void Calculator::AfterRestore() {
  auto& s = s_;
  if (s.mode < 0 || s.mode >= ModeSet::kCount) s.mode = kModeScientific;
  // A mode that is not kept (the conversion panel) starts as another.
  if (CurrentMode().restoresAs >= 0) s.mode = CurrentMode().restoresAs;
  if (s.fn < 0 || s.fn > 2) s.fn = 0;
  if (s.decimals < 0) s.decimals = 0;
  if (s.decimals > 18) s.decimals = 18;
  s.trackbarDecimals = std::min(s.decimals, 16);
  if (s.decimalSep != '.' && s.decimalSep != ',') s.decimalSep = ',';
  if (s.groupSep != ' ' && s.groupSep != '.' && s.groupSep != ',') s.groupSep = ' ';
  if (s.groupSep == s.decimalSep) s.groupSep = s.decimalSep == '.' ? ',' : '.';
  s.base = 10;
  s.maxEntryLength = CurrentMode().maxEntryLength;
  // The decimals read stay on the trackbar for when the mode that holds them ends.
  if (CurrentMode().holdsDecimals) s.decimals = 0;
  if (auto hook = CurrentMode().afterRestore) hook(*this);
  s.entry = EntryFlags{};
  s.registerEntry = RegisterEntry{};
  s.modePanelOpen = s.optionsPanelOpen = s.convertPanelOpen = s.skinPanelOpen = false;
  SetKeyCaptions();
  ShowModeLabel();
  EnableAllKeys();
}

}  // namespace orvane
