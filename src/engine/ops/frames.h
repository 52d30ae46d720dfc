#pragma once
// What the operations of the Scientific, Integer and Complex tables share: the core's
// operation frame, and the unit of the angular mode.
#include "engine/core/operation_frame.h"

namespace orvane::ops {

// ToRad of an angular mode: π/180, 1 or π/200, the nearest extended values.
Real ToRad(AngleMode m);

}  // namespace orvane::ops
