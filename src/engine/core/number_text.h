#pragma once
// The three text forms every displayed number is built from, and the reverse reading.
// All take the decimal separator S explicitly: the calculator's own setting, never the
// system locale.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/real.h"

namespace orvane {

// A finite non-zero value reduced to at most `precision` significant decimal digits
// (correctly rounded, trailing zeros dropped) and the position of the decimal point:
// value = 0.d1d2d3... x 10^exponent, so 1.5 has exponent 1 and 0.00123 has exponent -2.
struct DecimalDigits {
  bool negative = false;
  std::string digits;  // never empty; "0" for zero
  int exponent = 0;
};
DecimalDigits ToDecimalDigits(Real value, int precision);

// General form: scientific when the exponent is outside -3..precision, else positional.
// P is clamped to 2..18; the exponent gets at least `expDigits` digits (above 4: none).
std::string General(Real value, int precision, int expDigits, char decimalSep);

// Exponent form: exactly P significant digits, "E", a sign and at least three exponent digits.
std::string Exponent(Real value, int precision, char decimalSep);

// Grouped fixed form with `decimals` digits after the point, limited to 18 significant
// digits; values of 1E18 and above fall back to General(value, 18, decimals).
std::string Number(Real value, int decimals, char groupSep, char decimalSep);

// "INF", "-INF", "NAN" for the values no form can write; empty for finite values.
std::string_view NonFiniteText(Real value);

// Reads an entry text: optional "-", digits with at most one S, optional "E" with an
// optional sign and digits ("E" with no digits is exponent 0). A lone S (with or without
// "-") reads as 0. Underflow reads as 0; a value beyond the extended range, or any other
// text, cannot be read.
std::optional<Real> ReadNumber(std::string_view text, char decimalSep);

}  // namespace orvane
