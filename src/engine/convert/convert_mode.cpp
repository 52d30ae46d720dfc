// The Convert mode: the conversion panel takes over the keypad, whose keys keep the
// captions of the mode that was left.
#include "engine/convert/convert_mode.h"

#include "engine/convert/convert_panel.h"
#include "engine/core/calculator.h"

namespace orvane {

namespace {

bool OpenConvertPanel(Calculator& c) {
  c.SetConvertPanelOpen(true);
  c.CloseModePanel();
  c.EnableAllKeys();
  // The picker starts at the first family and its first units; the fields keep their texts.
  ConvertPanel& p = c.Part<ConvertPanel>();
  p.familyIndex = p.fromIndex = p.toIndex = 0;
  c.EndEntry();
  c.PostEvent(EventKind::OpenConvert);
  return false;
}

// The close button: the last result replaces X (no LastX, no lift), and the calculator
// is back in Scientific whatever mode came before.
void CloseConvertPanel(Calculator& c) {
  c.EndEntry();
  c.SetX(c.Part<ConvertPanel>().lastResult);
  c.AppendTape(" " + c.FormatTape(c.X()) + "Convert");
  c.LeaveToMode(kModeScientific);
  c.PostEvent(EventKind::CloseConvert);
}

void PanelKey(Calculator& c, KeyId key) {
  if (key == KeyId::BCloseConvert) CloseConvertPanel(c);
}

}  // namespace

const ModeDescriptor kConvertMode{
    .id = kModeConvert,
    .button = 6,
    .panelName = "Convert",
    .labelName = nullptr,  // the label keeps how it started
    .maxEntryLength = 20,
    .enter = OpenConvertPanel,
    .panelKey = PanelKey,
    // The panel is not kept: a calculator saved in Convert starts in Scientific.
    .restoresAs = kModeScientific,
};

}  // namespace orvane
