#pragma once
// The currencies the exchange-rate service is asked about, by ordinal: the codes that go
// on the wire, and the descriptions the personal-conversion editor shows.
#include <array>
#include <string>
#include <string_view>

namespace orvane {

constexpr int kCurrencyCount = 151;
// The editor offers the first 147; the last four (YUM, ZMK, ZWD, TRY) are not offered.
constexpr int kOfferedCurrencyCount = 147;

// "USD" for 138; an ordinal outside 0..150 gives "".
std::string_view CurrencyCode(int ordinal);
// "US_Dollar" for 138; "" where there is none (TRY, or outside the list).
std::string_view CurrencyDescription(int ordinal);
// "USD US_Dollar", the editor's item text.
std::string CurrencyItemText(int ordinal);

}  // namespace orvane
