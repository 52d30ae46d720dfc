#pragma once
// A number pasted from the clipboard, read into the keys that would type it.
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// One real number as keys: digits with at most one '.' (the point key), the signs and the
// exponent's digits.
struct PastedReal {
  bool negative = false;
  std::string mantissa;
  bool hasExponent = false;
  bool exponentNegative = false;
  std::string exponent;
};

struct PastedNumber {
  PastedReal real;
  bool hasImaginary = false;
  PastedReal imaginary;
};

// What the entry of the current mode can type.
struct PasteRules {
  int base = 10;             // digits above 9 are the letters A..F
  bool exponent = true;      // an "E" may follow the digits
  bool complex = false;      // "a+bi", "a-bi", "bi" (also with "j")
};

// Blanks and group separators are dropped; "." and "," both serve as the decimal
// separator: with both in the text the last one is it, and one that occurs more than once
// separates groups. Nothing else may be in the text; empty when there is no number.
std::optional<PastedNumber> ReadPastedNumber(std::string_view text, const PasteRules& rules);

// The text without blanks, for a mode that reads its entry itself (h:m:s), with either
// separator made `decimalSep`; empty when it holds characters no such entry has.
std::optional<std::string> ReadPastedTime(std::string_view text, char decimalSep);

}  // namespace orvane
