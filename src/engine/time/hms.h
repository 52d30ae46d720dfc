#pragma once
// Hours-minutes-seconds texts of the Time mode. Times are decimal hours (1.5 = 1:30).
#include <string>
#include <string_view>

#include "engine/core/real.h"

namespace orvane {

// "01:30:00.000" with the given decimal separator; two or more hour digits.
std::string FormatHMS(Real hours, char decimalSep);

// Reads "h:mm:ss.zzz", an entry with unit letters ("1h30m15s", "90m", "45s") or a plain
// number, into decimal hours. Parts that cannot be read count as 0.
Real ParseHMS(std::string_view text, char decimalSep);

}  // namespace orvane
