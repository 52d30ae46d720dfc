// The Convert mode: the conversion panel takes over the keypad, whose keys keep the
// captions of the mode that was left.
#include "engine/convert/convert_mode.h"

#include "engine/core/calculator.h"

namespace orvane {

namespace {

bool OpenConvertPanel(Calculator& c) {
  c.SetConvertPanelOpen(true);
  c.CloseModePanel();
  c.EnableAllKeys();
  c.EndEntry();
  c.PostEvent(EventKind::OpenConvert);
  return false;
}

}  // namespace

const ModeDescriptor kConvertMode{
    .id = kModeConvert,
    .button = 6,
    .panelName = "Convert",
    .labelName = nullptr,  // the label keeps how it started
    .enter = OpenConvertPanel,
    // The panel is not kept: a calculator saved in Convert starts in Scientific.
    .restoresAs = kModeScientific,
};

}  // namespace orvane
