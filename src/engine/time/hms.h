#pragma once
// Hours-minutes-seconds texts of the Time mode. Times are decimal hours (1.5 = 1:30); the
// decimal separator is the calculator's own setting, never the machine's locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/real.h"

namespace orvane {

// "01:30:00.000": two or more hour digits, a sign before a negative time ("-00:30:00.000").
std::string FormatHMS(Real hours, char decimalSep);

// Reads "h:mm:ss.zzz", an entry with unit letters ("1h30m15s", "90m", "45s", "-1h30") or
// a plain number, into decimal hours. Empty, an empty unit or an empty part counts as 0.
// Nothing when the text is not a time (letters out of order or twice, text after "s",
// a part that is not a number).
std::optional<Real> ParseHMS(std::string_view text, char decimalSep);

// A stopwatch or countdown time: "hh:mm:ss.zzz", hours of two or more digits, so that a
// day or more is shown whole ("27:15:00.000").
std::string FormatElapsed(std::int64_t ms, char decimalSep);

// What the display shows when no time runs: "0:00:00.000".
std::string ZeroTimeText(char decimalSep);

}  // namespace orvane
