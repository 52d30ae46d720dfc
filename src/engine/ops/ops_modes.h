#pragma once
// The modes whose operations live here.
#include "engine/core/mode.h"

namespace orvane {

extern const ModeDescriptor kScientificMode;
extern const ModeDescriptor kIntegerMode;
extern const ModeDescriptor kComplexMode;

}  // namespace orvane
