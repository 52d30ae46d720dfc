// The Custom mode. Its keys have no programs bound yet.
#include "engine/programs/custom_mode.h"

namespace orvane {

const ModeDescriptor kCustomMode{
    .id = kModeCustom,
    .button = 5,
    .panelName = "Custom",
    .labelName = "Custom  ",
};

}  // namespace orvane
