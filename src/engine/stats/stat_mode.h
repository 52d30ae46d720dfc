#pragma once
// The Stat/Eco mode.
#include "core/mode.h"

namespace orvane {

extern const ModeDescriptor kStatMode;

}  // namespace orvane
