/*
 * Checks the text forms the state file uses for values: RealText and ReadRealText for extended
 * reals, ComplexText and ReadComplexText for complex numbers, FixedText with twelve decimals, and
 * the integer and boolean readers and writers. Each writer is compared with exact expected
 * strings, and each reader is given both accepted and refused inputs. Random round trips with
 * fixed seeds show that writing a value and reading it back gives the same value bit for bit.
 * Because the seeds are fixed, the same values are drawn on every run.
 */
#include "engine/persist/value_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace orvane {
namespace {

TEST(RealText, GeneralFormLayout) {
  struct Case {
    Real value;
    const char* text;
  };
  // Negative zero is written as "0"; below 0.0001, and from 16 integer digits up, the form
  // switches to an exponent with an upper-case E.
  const Case cases[] = {
      {0, "0"},
      {-0.0L, "0"},
      {0.1L, "0.1"},
      {1E20L, "1E20"},
      {-2.5E-7L, "-2.5E-7"},
      {5, "5"},
      {-1234.5L, "-1234.5"},
      {0.0001L, "0.0001"},
      {0.00009L, "9E-5"},
      {999999999999999.0L, "999999999999999"},        // 15 integer digits: plain
      {1234567890123456.0L, "1.234567890123456E15"},  // 16: exponent
      {1E-4000L, "1E-4000"},
      {std::numeric_limits<Real>::infinity(), "INF"},
      {-std::numeric_limits<Real>::infinity(), "-INF"},
      {std::numeric_limits<Real>::quiet_NaN(), "NAN"},
  };
  for (const Case& c : cases) EXPECT_EQ(RealText(c.value), c.text) << c.text;
  // Beyond 15 digits when the value needs them: a third is not 0.333333333333333.
  EXPECT_EQ(RealText(1.0L / 3), "0.33333333333333333334");
}

// Every normal extended real comes back bit for bit; that needs up to 21 digits.
TEST(RealText, RoundTripsExtendedRealsExactly) {
  // The fixed seed draws the same 20000 values on every run.
  std::mt19937_64 gen(20261212);
  std::uniform_int_distribution<int> exponent(-16300, 16300);
  for (int i = 0; i < 20000; ++i) {
    // A random 64-bit significand with its top bit set, scaled.
    const unsigned long long bits = gen() | (1ULL << 63);
    // With its top bit set, the significand uses all 64 bits, so ldexp(bits, e - 63) lands in
    // [2^e, 2^(e+1)).
    Real v = std::ldexp(static_cast<Real>(bits), exponent(gen) - 63);
    if (i % 2) v = -v;
    auto back = ReadRealText(RealText(v));
    ASSERT_TRUE(back.has_value()) << RealText(v);
    ASSERT_EQ(*back, v) << RealText(v);
  }
  // The extremes of the type and values with no finite decimal form are checked as well.
  for (Real v : {std::numeric_limits<Real>::max(), std::numeric_limits<Real>::min(),
                 -std::numeric_limits<Real>::max(), 1E20L, 0.1L, 1.0L / 3})
    EXPECT_EQ(ReadRealText(RealText(v)), v) << RealText(v);
}

TEST(ReadRealText, AcceptsNumbersWithPointAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<Real> value;
  };
  // Spaces around the number, a sign, a point at either end and a lower-case e are accepted; an
  // exponent that underflows reads as 0, but one that overflows is refused; commas, hex, inner
  // spaces and an exponent without digits are refused.
  const Case cases[] = {
      {"0.1", 0.1L},   {"-3", -3},    {"+2.5", 2.5L}, {"1E20", 1E20L}, {"1e-3", 1E-3L},
      {"2.5E+2", 250}, {" 7 ", 7},    {".5", 0.5L},   {"5.", 5},       {"1E-6000", 0},
      {"1E6000", {}},  {"", {}},      {"abc", {}},    {"1,5", {}},     {".", {}},
      {"-", {}},       {"1E", {}},    {"1E+", {}},    {"1.2.3", {}},   {"1 000", {}},
      {"0x10", {}},    {"1E2.5", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadRealText(c.text), c.value) << '"' << c.text << '"';
  EXPECT_TRUE(std::isinf(*ReadRealText("INF")));
  EXPECT_LT(*ReadRealText("-INF"), 0);
  EXPECT_TRUE(std::isnan(*ReadRealText("NAN")));
}

TEST(ComplexText, FormsAndExactRoundTrip) {
  // Twelve decimals wherever they hold the part exactly; the shortest exact text where not.
  EXPECT_EQ(ComplexText({1.5, 2}), "1.500000000000+2.000000000000i");
  EXPECT_EQ(ComplexText({0, -1}), "0.000000000000-1.000000000000i");
  EXPECT_EQ(ComplexText({0, 0}), "0.000000000000+0.000000000000i");
  // Negative zero parts lose their sign, as they do in RealText.
  EXPECT_EQ(ComplexText({-0.0, -0.0}), "0.000000000000+0.000000000000i");
  EXPECT_EQ(ComplexText({-1E20, 2.5E-7}), "-100000000000000000000.000000000000+0.000000250000i");
  EXPECT_EQ(ComplexText({1.0 / 3, -1E-13}), "0.3333333333333333-1E-13i");
  EXPECT_EQ(ComplexText({0.1, 123456.789}), "0.100000000000+123456.789000000004i");
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(ComplexText({-inf, 0}), "-INF+0.000000000000i");
  EXPECT_EQ(ComplexText({0, -inf}), "0.000000000000-INFi");
  EXPECT_EQ(ComplexText({nan, nan}), "NAN+NANi");

  std::mt19937_64 gen(7);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  // The parts are doubles from -10 to 10 scaled by 2 to a power between -300 and 300.
  std::uniform_int_distribution<int> exponent(-300, 300);
  for (int i = 0; i < 5000; ++i) {
    Complex c(std::ldexp(mantissa(gen), exponent(gen)), std::ldexp(mantissa(gen), exponent(gen)));
    auto back = ReadComplexText(ComplexText(c));
    ASSERT_TRUE(back.has_value()) << ComplexText(c);
    ASSERT_EQ(*back, c) << ComplexText(c);
  }
  auto special = ReadComplexText("NAN+NANi");
  ASSERT_TRUE(special.has_value());
  EXPECT_TRUE(std::isnan(special->real()) && std::isnan(special->imag()));
  // ReadComplexText also takes "0-INFi", which has no twelve-decimal part.
  EXPECT_EQ(ReadComplexText("0-INFi"), Complex(0, -inf));
}

TEST(ReadComplexText, ReadsTheTwelveDecimalFormAndRefusesDamage) {
  EXPECT_EQ(ReadComplexText("1.500000000000+2.000000000000i"), Complex(1.5, 2));
  EXPECT_EQ(ReadComplexText("0.000000000000-1.000000000000i"), Complex(0, -1));
  EXPECT_EQ(ReadComplexText("1E-5-2E-3i"), Complex(1E-5, -2E-3));
  // A bare real becomes the real part and a number with only an i becomes the imaginary part; "i"
  // and "3+i" are refused because the i needs digits before it.
  EXPECT_EQ(ReadComplexText("3"), Complex(3, 0));
  EXPECT_EQ(ReadComplexText("-4i"), Complex(0, -4));
  // "1E400+0i" is refused because its real part overflows a double.
  for (const char* bad : {"", "i", "3+i", "1+2", "x+2i", "1++2i", "1+2ii", "1E400+0i"})
    EXPECT_FALSE(ReadComplexText(bad).has_value()) << '"' << bad << '"';
}

TEST(FixedText, TwelveDecimals) {
  EXPECT_EQ(FixedText(0.3125L), "0.312500000000");
  EXPECT_EQ(FixedText(-3), "-3.000000000000");
  // Rounding to twelve decimals drops the sign of a tiny negative value.
  EXPECT_EQ(FixedText(-1E-15L), "0.000000000000");
}

TEST(IntegerAndBoolean, ReadingRules) {
  EXPECT_EQ(ReadIntegerText("7"), 7);
  EXPECT_EQ(ReadIntegerText("-1"), -1);
  EXPECT_EQ(ReadIntegerText("+3"), 3);
  // Integers out of range clamp to the long long limits instead of failing.
  EXPECT_EQ(ReadIntegerText("99999999999999999999"), std::numeric_limits<long long>::max());
  EXPECT_EQ(ReadIntegerText("-99999999999999999999"), std::numeric_limits<long long>::min());
  // Points, exponents and hex are refused, so "6.0" is not read as 6.
  for (const char* bad : {"", "-", "6.0", "1E3", "x", "0x10"})
    EXPECT_FALSE(ReadIntegerText(bad).has_value()) << bad;

  // True is written as -1; reading takes any nonzero integer as true, and true or false in any
  // letter case.
  EXPECT_EQ(BoolText(true), "-1");
  EXPECT_EQ(BoolText(false), "0");
  EXPECT_EQ(ReadBoolText("0"), false);
  EXPECT_EQ(ReadBoolText("-1"), true);
  EXPECT_EQ(ReadBoolText("2"), true);
  EXPECT_EQ(ReadBoolText("tRuE"), true);
  EXPECT_EQ(ReadBoolText("FALSE"), false);
  EXPECT_FALSE(ReadBoolText("").has_value());
  EXPECT_FALSE(ReadBoolText("yes").has_value());
}

}  // namespace
}  // namespace orvane
