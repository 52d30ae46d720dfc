#pragma once
// The Custom mode: user programs bound to the function keys.
#include "engine/core/mode.h"

namespace orvane {

extern const ModeDescriptor kCustomMode;

}  // namespace orvane
