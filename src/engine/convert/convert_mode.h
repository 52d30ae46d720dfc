#pragma once
// The Convert mode: the conversion panel over the keypad.
#include "engine/core/mode.h"

namespace orvane {

extern const ModeDescriptor kConvertMode;

}  // namespace orvane
