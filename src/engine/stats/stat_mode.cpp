// The Stat/Eco mode. Its keys have no operations yet.
#include "engine/stats/stat_mode.h"

namespace orvane {

const ModeDescriptor kStatMode{
    .id = kModeStat,
    .button = 4,
    .panelName = "Stat/Eco",
    .labelName = "Stat  ",
};

}  // namespace orvane
