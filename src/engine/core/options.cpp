// The options panel: number format, decimals, angle unit, separators, register count;
// and the window and panel buttons that only tell the view what to open.
#include <algorithm>

#include "engine/core/calculator.h"

namespace orvane {

void Calculator::OpenOptions() {
  if (s_.modePanelOpen) return;  // a mode must be chosen first
  EndEntry();
  s_.optionsPanelOpen = true;
  if (!CurrentMode().holdsDecimals) s_.trackbarDecimals = std::min(s_.decimals, 16);
}

// A setting that changes how numbers look ends the entry too: an entry text typed in the
// old form could not be read back in the new one.
void Calculator::RedisplayAfterSettings() {
  if (s_.registerEntry.waiting) CancelRegisterEntry();
  ShowX();
  EndEntry();
}

void Calculator::SetDecimals(int position) {
  const InputStep step(*this);
  if (CurrentMode().holdsDecimals || InputLocked()) return;  // the trackbar is disabled there
  position = std::clamp(position, 0, 16);
  s_.decimals = position;
  s_.trackbarDecimals = position;
  RedisplayAfterSettings();
  ShowModeLabel();
}

void Calculator::SetNumberFormat(NumberFormat format) {
  if (s_.format == format) return;
  s_.format = format;
  ShowModeLabel();
  RedisplayAfterSettings();
}

void Calculator::SetAllDecimals(int decimals) {
  s_.decimals = std::clamp(decimals, 0, 18);
  if (!CurrentMode().holdsDecimals) s_.trackbarDecimals = std::min(s_.decimals, 16);
  RedisplayAfterSettings();
  ShowModeLabel();
}

void Calculator::PressOptionButton(KeyId key) {
  using K = KeyId;
  auto setFormat = [this](NumberFormat f) {
    if (s_.format == f) return;
    s_.format = f;
    ShowModeLabel();
    RedisplayAfterSettings();
  };
  auto setAngle = [this](AngleMode a) {
    if (s_.angle == a) return;
    s_.angle = a;
    ShowModeLabel();
  };
  auto setDecimalSep = [this](char sep) {
    if (s_.decimalSep == sep) return;
    s_.decimalSep = sep;
    if (s_.groupSep == sep) s_.groupSep = sep == '.' ? ',' : '.';
    RedisplayAfterSettings();
    ShowModeLabel();
  };
  auto setGroupSep = [this](char sep) {
    if (s_.groupSep == sep) return;
    s_.groupSep = sep;
    if (sep == '.') s_.decimalSep = ',';
    if (sep == ',') s_.decimalSep = '.';
    RedisplayAfterSettings();
    ShowModeLabel();
  };
  switch (key) {
    case K::BFix: return setFormat(NumberFormat::Fix);
    case K::BSci: return setFormat(NumberFormat::Sci);
    case K::BEng: return setFormat(NumberFormat::Eng);
    case K::BRad: return setAngle(AngleMode::Rad);
    case K::BDeg: return setAngle(AngleMode::Deg);
    case K::BGrad: return setAngle(AngleMode::Grad);
    case K::BDSPoint: return setDecimalSep('.');
    case K::BDSComma: return setDecimalSep(',');
    case K::BDGSpace: return setGroupSep(' ');
    case K::BDGPoint: return setGroupSep('.');
    case K::BDGComma: return setGroupSep(',');
    case K::BMem10:
    case K::BMem100:
      // Either button switches to the other count.
      s_.registers100 = !s_.registers100;
      return;
    case K::BSettings: s_.optionsPanelOpen = s_.skinPanelOpen = false; return;
    case K::BChangeSkin:
      if (!s_.optionsPanelOpen) return;  // the skin panel opens from the options panel
      s_.skinPanelOpen = true;
      events_.push_back({EventKind::ChangeSkin, {}});
      return;
    case K::BAbout: events_.push_back({EventKind::ShowAbout, {}}); return;
    case K::BDonate: events_.push_back({EventKind::OpenDonate, {}}); return;
    case K::BHelp: events_.push_back({EventKind::OpenHelp, {}}); return;
    case K::BOff: events_.push_back({EventKind::Close, {}}); return;
    case K::BMinimize: events_.push_back({EventKind::Minimize, {}}); return;
    case K::BCloseConvert:
      if (auto own = CurrentMode().panelKey) own(*this, key);
      return;
    default: return;
  }
}

}  // namespace orvane
