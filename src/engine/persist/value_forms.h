#pragma once
// The texts of values in the state file. Numbers always use "." as the point, whatever
// separator the user chose for the display, and never group digits.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/real.h"

namespace orvane {

// General number form: the shortest text that reads back as exactly the same value (up to
// 21 significant digits for an extended real), in plain notation unless the value has more
// than 15 integer digits or is below 0.0001 in magnitude, then mantissa, "E" and exponent
// with a "-" only when negative: "0.1", "1E20", "-2.5E-7". Non-finite values are "INF",
// "-INF" and "NAN".
std::string RealText(Real value);

// Fixed number form: exactly 12 decimals, no exponent ("0.312500000000").
std::string FixedText(Real value);

// Complex form: real part, "+" unless the imaginary part is negative, imaginary part, "i";
// each part in the general form of a double: "1.5+2i", "0-1i", "NAN+NANi".
std::string ComplexText(Complex value);

std::string IntegerText(long long value);
std::string BoolText(bool value);  // "-1" or "0"

// Readers: nullopt when the text is not of the form. Surrounding blanks are ignored.
// A real: optional sign, digits with at most one ".", optional "E" with optional sign and
// digits; also "INF", "-INF", "NAN". Beyond the extended range it does not read; below it
// reads as 0.
std::optional<Real> ReadRealText(std::string_view text);
// A complex: "a+bi", "a-bi" (parts as above, read in double precision), "bi" or a real.
std::optional<Complex> ReadComplexText(std::string_view text);
// Decimal digits with an optional sign; a value beyond the range saturates.
std::optional<long long> ReadIntegerText(std::string_view text);
// "0" is false, any other number true; "True" and "False" in any case.
std::optional<bool> ReadBoolText(std::string_view text);

}  // namespace orvane
