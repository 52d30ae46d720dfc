#pragma once
// X converted from one currency to another at the rate the host gives: the Stat/Eco quick
// currency keys and the personal conversions are this one operation.
#include <string_view>

#include "engine/core/calculator.h"

namespace orvane {

// LastX and the operand line (X and `label`) first, then X times the rate, the display and
// the "Total:" line. A rate that cannot be had, or is no positive number, says why in a box
// and leaves X, Y, Z and T as they were; an overflow shows "Overflow" and leaves X.
void ConvertXAtRate(Calculator& c, std::string_view from, std::string_view to,
                    std::string_view label);

}  // namespace orvane
