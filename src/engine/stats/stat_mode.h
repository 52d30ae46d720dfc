#pragma once
// The Stat/Eco mode.
#include "engine/core/mode.h"

namespace orvane {

extern const ModeDescriptor kStatMode;

}  // namespace orvane
