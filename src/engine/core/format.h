#pragma once
// What each kind of value looks like on the main display, the tape and the stack window.
#include <string>

#include "engine/core/real.h"

namespace orvane {

enum class NumberFormat { Eng = 0, Sci = 1, Fix = 2 };

// The settings a display text depends on.
struct DisplaySettings {
  NumberFormat format = NumberFormat::Fix;
  int decimals = 6;  // 0..18
  char decimalSep = ',';
  char groupSep = ' ';
  int base = 10;
};

// The Mode values, as the state file stores them. The first is where a calculator starts.
constexpr int kModeScientific = 0, kModeFinance = 1, kModeCustom = 2, kModeConvert = 3,
              kModeStat = 4, kModeInteger = 5, kModeTime = 6, kModeComplex = 7;

// The main display's text of a real value in Fix, Sci or Eng (the modes with texts of
// their own format through their descriptors). Never longer than 23 characters except where
// that would cut integer or exponent digits.
std::string FormatDisplayText(Real value, const DisplaySettings& s);

// The plain number text of Fix, Sci or Eng, whatever the mode.
std::string FormatNumberText(Real value, const DisplaySettings& s);

// The tape's text of a real value: General with 14 digits, padded to 27 characters
// (the bare "INF" / "NAN" are left unpadded so the caller can report them).
std::string FormatTapeText(Real value, char decimalSep);

std::string FormatComplexDisplayText(Complex c, char decimalSep);
std::string FormatComplexTapeText(Complex c, char decimalSep);

// The stack window's text of one part: up to 15 significant digits, plain exponent.
std::string StackViewText(Real value, char decimalSep);

// Integer mode's positional texts. FormatBase writes a sign first for negative values;
// values above 1E20 give "Overflow".
std::string FormatBase(int base, Real value, char decimalSep);
Real ParseBase(std::string_view text, int base, char decimalSep);

// Round half to even to a whole number, as the Integer display does.
Real RoundHalfEven(Real value);

}  // namespace orvane
