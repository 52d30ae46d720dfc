#pragma once
// Number texts of formulas: always "." as the decimal separator, whatever the locale.
#include <string>
#include <string_view>

namespace orvane::formula {

// The general format with up to 15 significant digits: "2", "0.5", "3.14159265358979",
// and "1E-6" / "1.5E20" below 0.00001 or beyond 15 integer digits.
std::string FormatNumber(double value);

// True when the whole text is a number ("2", "-0", "1.5E20"); sets value.
bool ParseNumberText(std::string_view text, double& value);

// A number literal as the lexer reads it (digits[.digits][E[sign]digits]).
// Throws FormulaNumberError when it has no exponent digits or is beyond the double range;
// a literal below the smallest double reads as 0.
double ParseLiteral(std::string_view text);

}  // namespace orvane::formula
