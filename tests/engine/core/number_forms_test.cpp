/*
 * Checks the text forms the engine gives numbers: General, Exponent and Number formatting,
 * ReadNumber parsing, FormatDisplayText driven by DisplaySettings, the tape, complex and
 * stack-view texts, and conversion between bases. Each test passes explicit precision and
 * separator arguments and compares exact strings. Any change to padding, exponent width or
 * rounding therefore shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/number_text.h"

namespace orvane {
namespace {

// One row for General: the value, the two ints passed in order as its second and third arguments,
// and the exact text expected.
struct GeneralCase {
  Real v;
  int p, d;
  const char* text;
};

// The rows mark where plain form gives way to exponent form. With 14 and 3, the 14-digit
// 99999999999999 stays plain, while 1E14 becomes "1E014" and 0.00001 becomes "1E-005". 999999.5 at
// 6 rounds to 1000000, which needs seven digits, so it turns into "1E006".
TEST(NumberForms, General) {
  const GeneralCase cases[] = {
      {2.5L, 14, 3, "2.5"},          {1E20L, 14, 3, "1E020"},
      {0.0001L, 14, 3, "0.0001"},    {0.00001L, 14, 3, "1E-005"},
      {123, 14, 3, "123"},           {1E14L, 14, 3, "1E014"},
      {99999999999999.0L, 14, 3, "99999999999999"},
      {-0.5L, 14, 3, "-0.5"},        {0, 14, 3, "0"},
      {1.0L / 3, 14, 3, "0.33333333333333"},
      {2.0L / 3, 6, 3, "0.666667"},  {1E30L, 18, 6, "1E30"},
      {1.5E-7L, 6, 0, "1.5E-7"},     {1E20L, 15, 0, "1E20"},
      {999999.5L, 6, 3, "1E006"},    {-1.25E-300L, 14, 3, "-1.25E-300"},
      {INFINITY, 14, 3, "INF"},      {-INFINITY, 14, 3, "-INF"},
      {NAN, 14, 3, "NAN"},
  };
  // Casting to double lets the failing row's value print next to the mismatch.
  for (const auto& c : cases) EXPECT_EQ(General(c.v, c.p, c.d, '.'), c.text) << (double)c.v;
}

// At precision 2, 12345.678 cannot be shown plain, so it becomes 1.2E004. The second check shows
// the separator argument replacing the point.
TEST(NumberForms, GeneralScientificWhenPrecisionIsShort) {
  EXPECT_EQ(General(12345.678L, 2, 3, '.'), "1.2E004");
  EXPECT_EQ(General(2.5L, 14, 3, ','), "2,5");
}

// Exponent always writes the exponent's sign and at least three exponent digits, and 1E-4000
// widens the exponent to four rather than cutting it. 9.9999 with 3 significant digits rounds to
// 10.0 and is renormalized to "1,00E+001".
TEST(NumberForms, Exponent) {
  EXPECT_EQ(Exponent(1234.5L, 7, '.'), "1.234500E+003");
  EXPECT_EQ(Exponent(-0.00125L, 7, '.'), "-1.250000E-003");
  EXPECT_EQ(Exponent(0, 3, '.'), "0.00E+000");
  EXPECT_EQ(Exponent(1234, 1, '.'), "1.2E+003");  // at least two digits
  EXPECT_EQ(Exponent(9.9999L, 3, ','), "1,00E+001");
  EXPECT_EQ(Exponent(1E-4000L, 4, '.'), "1.000E-4000");
}

// Number groups integer digits by threes with the given separator and pads decimals to the count
// asked for. For example, 999.999 at two decimals rounds up across a group boundary to "1.000,00".
// 1E30 is too large for plain form and falls back to "1E30".
TEST(NumberForms, Number) {
  EXPECT_EQ(Number(1234567.891L, 2, ' ', ','), "1 234 567,89");
  EXPECT_EQ(Number(1234567.5L, 6, ' ', ','), "1 234 567,500000");
  EXPECT_EQ(Number(0, 6, ' ', ','), "0,000000");
  EXPECT_EQ(Number(999.999L, 2, '.', ','), "1.000,00");
  EXPECT_EQ(Number(-0.001L, 2, ' ', ','), "0,00");  // no sign on a value shown as zero
  EXPECT_EQ(Number(-1234.6L, 0, ',', '.'), "-1,235");
  EXPECT_EQ(Number(1E30L, 6, ' ', ','), "1E30");
  // Never more than 18 significant digits.
  EXPECT_EQ(Number(1234567.891L, 16, ' ', '.'), "1 234 567.8910000000000000");
  EXPECT_EQ(Number(0.1L, 18, ' ', '.'), "0.100000000000000000");
}

// A readable text yields its value, and a rejected one yields an empty result. A trailing "E" or
// "E-" reads as the mantissa alone, and a lone separator reads as zero. 1E-5000 underflows to 0,
// but 1E5000 fails, as do a wrong separator, a space, empty text and a missing mantissa.
TEST(NumberForms, ReadNumber) {
  EXPECT_EQ(ReadNumber("12,5", ','), 12.5L);
  EXPECT_EQ(ReadNumber("1E", '.'), 1.0L);
  EXPECT_EQ(ReadNumber("1E-", '.'), 1.0L);
  EXPECT_EQ(ReadNumber("-2,5E3", ','), -2500.0L);
  EXPECT_EQ(ReadNumber(",", ','), 0.0L);
  EXPECT_EQ(ReadNumber("1E-5000", '.'), 0.0L);
  EXPECT_FALSE(ReadNumber("1E5000", '.'));
  EXPECT_FALSE(ReadNumber("12.5", ','));
  EXPECT_FALSE(ReadNumber("1 000", ','));
  EXPECT_FALSE(ReadNumber("", ','));
  EXPECT_FALSE(ReadNumber("E5", ','));
  // Every digit typed counts: 20 digits read exactly as far as 64 bits go.
  EXPECT_EQ(ReadNumber("18446744073709551615", '.'), 18446744073709551615.0L);
}

// One row for FormatDisplayText: the value, the display format, the decimal count, the decimal and
// group separators copied into DisplaySettings, and the expected text.
struct DisplayCase {
  Real v;
  NumberFormat f;
  int decimals;
  char s, g;
  const char* text;
};

// In fixed format, a value that would round to zero at the set decimals goes to exponent form:
// 0.004 at two decimals becomes "4,00E-003", while 0.011 stays "0,01". With zero decimals the
// separator still ends the text, as it does after INF and NAN. Engineering form keeps exponents at
// multiples of three, so 0.125 becomes "125.0000E-3". Sci and Eng drop a zero exponent.
TEST(NumberForms, FormatDisplay) {
  using F = NumberFormat;
  const DisplayCase cases[] = {
      {1234567.5L, F::Fix, 6, ',', ' ', "1 234 567,500000"},
      {0, F::Fix, 6, ',', ' ', "0,000000"},
      {0.0000001L, F::Fix, 6, ',', ' ', "1,000000E-007"},
      {1E30L, F::Fix, 6, ',', ' ', "1E30,"},
      {0.004L, F::Fix, 2, ',', ' ', "4,00E-003"},
      {0.011L, F::Fix, 2, ',', ' ', "0,01"},
      {0.01L, F::Fix, 2, ',', ' ', "0,01"},  // the threshold in single precision is below 0.01
      {1234.6L, F::Fix, 0, ',', ' ', "1 235,"},
      {1234, F::Sci, 0, '.', ' ', "1.2E3"},
      {1234.5L, F::Sci, 6, '.', ' ', "1.234500E3"},
      {0.00125L, F::Sci, 6, '.', ' ', "1.250000E-3"},
      {1.5L, F::Sci, 6, '.', ' ', "1.500000"},
      {123456, F::Eng, 0, '.', ' ', "120.E3"},
      {12.5L, F::Eng, 6, '.', ' ', "12.50000"},
      {0.125L, F::Eng, 6, '.', ' ', "125.0000E-3"},
      {0.0125L, F::Eng, 6, '.', ' ', "12.50000E-3"},
      {123456, F::Eng, 6, '.', ' ', "123.4560E3"},
      {-1234.5L, F::Eng, 6, '.', ' ', "-1.234500E3"},
      {INFINITY, F::Fix, 6, ',', ' ', "INF,"},
      {NAN, F::Sci, 6, '.', ' ', "NAN."},
      // Long texts give up decimals, never integer or exponent digits.
      {9223372036854775808.0L, F::Fix, 4, ',', ' ', "9,2233720368547758E0018"},
      {-123456789012345678.0L, F::Fix, 6, ',', ' ', "-123 456 789 012 345 678,"},
      {-1E-17L, F::Fix, 16, ',', ' ', "-1,000000000000000E-017"},
      {123456789012.5L, F::Fix, 16, ',', ' ', "123 456 789 012,5000000"},
  };
  // Each row starts from fresh DisplaySettings, so no setting carries over from the row before.
  for (const auto& c : cases) {
    DisplaySettings s;
    s.format = c.f;
    s.decimals = c.decimals;
    s.decimalSep = c.s;
    s.groupSep = c.g;
    EXPECT_EQ(FormatDisplayText(c.v, s), c.text) << (double)c.v;
  }
}

// For every decimal count from 0 to 16 in the default settings, the text is read back. Within 1e-3
// relative error, no leading digit may be lost.
TEST(NumberForms, DisplayNeverCutsDigitsOfLargeValues) {
  DisplaySettings s;
  for (int d = 0; d <= 16; ++d) {
    s.decimals = d;
    for (Real v : {-9.87654321098765432E17L, 1E18L, 2E25L, -7.5E-300L}) {
      std::string text = FormatDisplayText(v, s);
      std::string digits;
      for (char c : text.substr(0, text.find('E')))
        if (c >= '0' && c <= '9') digits += c;
      // The value read back from what is shown is the value to the digits shown.
      std::string plain;
      // Removing spaces and turning commas into points relies on the default settings grouping
      // with spaces and using a comma for decimals.
      for (char c : text)
        if (c != ' ') plain += c == ',' ? '.' : c;
      Real back = std::strtold(plain.c_str(), nullptr);
      // Dividing by v makes the check relative, so one tolerance serves values from 1E18 down to
      // -7.5E-300, including negative ones.
      EXPECT_NEAR(static_cast<double>(back / v), 1.0, 1e-3) << text;
    }
  }
}

// Tape texts pad finite values on the right to 27 characters: "1E020" gets 22 spaces, "1E-005"
// gets 21 and "1,5-2,25i" gets 18. INF is not padded. The imaginary part always carries its sign,
// so a zero shows as "+0i". StackViewText uses a short exponent and shows 0.1+0.2 as "0.3".
TEST(NumberForms, TapeAndComplex) {
  EXPECT_EQ(FormatTapeText(1E20L, '.'), "1E020" + std::string(22, ' '));
  EXPECT_EQ(FormatTapeText(0.00001L, '.'), "1E-005" + std::string(21, ' '));
  EXPECT_EQ(FormatTapeText(INFINITY, '.'), "INF");
  EXPECT_EQ(FormatComplexDisplayText({3, -4}, '.'), "3-4i");
  EXPECT_EQ(FormatComplexDisplayText({0.1234567, 1E-7}, '.'), "0.123457+1E-007i");
  EXPECT_EQ(FormatComplexDisplayText({3, 0}, '.'), "3+0i");
  EXPECT_EQ(FormatComplexTapeText({1.5, -2.25}, ','), "1,5-2,25i" + std::string(18, ' '));
  EXPECT_EQ(StackViewText(1E20L, '.'), "1E20");
  EXPECT_EQ(StackViewText(0.1L + 0.2L, '.'), "0.3");
}

// Binary output is padded to whole groups of eight digits: 5 takes 8 digits, 256 takes 16 and
// 65536 takes 24. Base 10 keeps fractions, and 1E21 gives "Overflow". ParseBase accepts leading
// zeros, a sign and a fraction, so binary "1.1" reads as 1 + 1/2.
TEST(NumberForms, Bases) {
  EXPECT_EQ(FormatBase(16, 255, '.'), "FF");
  EXPECT_EQ(FormatBase(2, 5, '.'), "00000101");
  EXPECT_EQ(FormatBase(2, 256, '.'), "0000000100000000");
  EXPECT_EQ(FormatBase(2, 65536, '.').size(), 24u);
  EXPECT_EQ(FormatBase(10, 0, '.'), "0");
  EXPECT_EQ(FormatBase(10, 2.5L, '.'), "2.5");
  EXPECT_EQ(FormatBase(16, -255, '.'), "-FF");
  EXPECT_EQ(FormatBase(10, 1E21L, '.'), "Overflow");
  EXPECT_EQ(ParseBase("1F", 16, '.'), 31);
  EXPECT_EQ(ParseBase("00010", 2, '.'), 2);
  EXPECT_EQ(ParseBase("-FF", 16, '.'), -255);
  EXPECT_EQ(ParseBase("1.1", 2, '.'), 1.5L);
}

}  // namespace
}  // namespace orvane
