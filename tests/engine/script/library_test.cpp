// Library routines whose results are not fixed text (random numbers, Halt), and tables of
// the library's text and number helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/script/runtime/builtins.h"
#include "engine/script/errors.h"
#include "engine/script/runtime/format.h"
#include "script_test_util.h"

// Checks library routines whose results are not fixed text: the random routines must stay in range
// and repeat without Randomize, and Halt must end a run normally. Other tests call the text and
// number helpers directly against tables: the integer and real scanners with their Val error
// positions, ReplaceText, SameValue, RoundTo, FormatFloatPattern and FormatText. A seeded random
// round then feeds arbitrary format strings, patterns and number texts to those helpers. Each must
// return a text or throw an EConvertError RunError, and the scanners must return a position within
// the text or one past it.
TEST(ScriptLibrary, RandomStaysInRangeAndRepeatsWithoutRandomize) {
  const char* source =
      "var i, n, bad: Integer; x: Extended;\n"
      "begin\n"
      "  bad := 0;\n"
      "  for i := 1 to 10000 do\n"
      "  begin\n"
      "    x := Random;\n"
      "    if (x < 0) or (x >= 1) then Inc(bad);\n"
      "    n := Random(6);\n"
      "    if (n < 0) or (n > 5) then Inc(bad);\n"
      "    n := RandomRange(10, 5);\n"
      "    if (n < 5) or (n > 9) then Inc(bad);\n"
      "  end;\n"
      "  Writeln(bad, ' ', Random(1000000));\n"
      "end.";
  // Two runs without Randomize must print identical output, so the generator starts from the same
  // state on every run.
  auto a = script_test::RunSource(source);
  auto b = script_test::RunSource(source);
  ASSERT_TRUE(a.ran) << a.error.Text();
  // A leading "0 " means no draw fell out of range. This includes `RandomRange(10, 5)`, which must
  // give 5 to 9 even with its bounds swapped.
  EXPECT_EQ(a.output.substr(0, 2), "0 ");
  EXPECT_EQ(a.output, b.output);
  auto c = script_test::RunSource("begin Randomize; Writeln(Random(10) < 10); end.");
  EXPECT_EQ(c.output, "TRUE\n");
}

TEST(ScriptLibrary, HaltEndsTheProgramNormally) {
  // Halt inside a procedure ends the whole program, the run still counts as successful, and the
  // second Writeln never runs.
  auto r = script_test::RunSource(
      "procedure Stop; begin Halt; end;\nbegin Writeln('a'); Stop; Writeln('b'); end.");
  EXPECT_TRUE(r.ran) << r.error.Text();
  EXPECT_EQ(r.output, "a\n");
}

TEST(ScriptLibrary, NoFileProcessOrNetworkRoutinesExist) {
  const char* names[] = {"AssignFile",   "Rewrite",    "Reset",      "CloseFile", "ExecuteProcess",
                         "ShellExecute", "DeleteFile", "FileExists", "Assign",    "LoadLibrary"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // Each name is rejected at compile time with a fixed message, so the argument's type does not
    // matter.
    auto r = script_test::RunSource(std::string("var f: Integer; begin ") + name + "(f); end.");
    EXPECT_FALSE(r.compiled);
    EXPECT_EQ(r.error.message, std::string("'") + name +
                                   "' is not available: programs have no access to files, other "
                                   "programs or the network");
  }
}

TEST(ScriptLibrary, ByteOrderMarkAndWindowsLineEndingsAreAccepted) {
  auto r = script_test::RunSource(
      "\xEF\xBB\xBF"
      "program P;\r\nbegin\r\n  Writeln('ok');\r\n  Writeln(x);\r\nend.\r\n");
  EXPECT_FALSE(r.compiled);
  EXPECT_EQ(r.error.line, 4);
  EXPECT_EQ(r.error.column, 11);
  auto ok = script_test::RunSource(
      "\xEF\xBB\xBF"
      "begin\r\n  Writeln('ok');\r\nend.");
  EXPECT_EQ(ok.output, "ok\n");
}

// The number readers behind StrToInt, StrToInt64, StrToFloat and Val.
TEST(ScriptLibrary, IntegerTextsFitTheirType) {
  using orvane::script::ScanInteger;
  // `bits` is 32 or 64. `code` 0 means success; otherwise it is the 1-based position where
  // scanning failed, for example 10 for the last digit of "2147483648" in 32 bits.
  struct Case {
    const char* text;
    int bits;
    int64_t code;  // 0, or the position Val reports
    int64_t value;
  } cases[] = {
      {"42", 32, 0, 42},
      {"  -42", 32, 0, -42},
      {"+7", 32, 0, 7},
      {"2147483647", 32, 0, 2147483647},
      {"-2147483648", 32, 0, INT32_MIN},
      {"2147483648", 32, 10, 0},  // the digit that overflows
      {"-2147483649", 32, 11, 0},
      {"2147483648", 64, 0, 2147483648LL},
      {"9223372036854775807", 64, 0, INT64_MAX},
      {"-9223372036854775808", 64, 0, INT64_MIN},
      {"9223372036854775808", 64, 19, 0},
      {"$FFFFFFFF", 32, 0, -1},
      {"$80000000", 32, 0, INT32_MIN},
      {"$100000000", 32, 10, 0},
      {"$FFFFFFFF", 64, 0, 0xFFFFFFFFLL},
      {"$FFFFFFFFFFFFFFFF", 64, 0, -1},
      {"0x1f", 32, 0, 31},
      {"X10", 32, 0, 16},
      {"-$10", 32, 0, -16},
      {"", 32, 1, 0},
      {"-", 32, 2, 0},
      {"$", 32, 2, 0},
      {"12x3", 32, 3, 0},
      {"7 ", 32, 2, 0},
      {"1.0", 32, 2, 0},
      {"&17", 32, 1, 0},
      {"--1", 32, 2, 0},
  };
  // The scanned value is only compared on success; after a failure it is left unchecked.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.bits) + " bits");
    int64_t v = 0;
    EXPECT_EQ(ScanInteger(c.text, c.bits, v), c.code);
    if (c.code == 0) {
      EXPECT_EQ(v, c.value);
    }
  }
}

TEST(ScriptLibrary, RealTextsAndTheirErrorPositions) {
  using orvane::script::ScanReal;
  // A failure reports the 1-based position; a text that cannot be represented, such as "1e5000",
  // reports one past its length.
  struct Case {
    const char* text;
    int64_t code;
    long double value;
  } cases[] = {
      {"1.5", 0, 1.5L},   {" -2.5e-1", 0, -0.25L},
      {".5", 0, 0.5L},    {"5.", 0, 5.0L},
      {"+.5E1", 0, 5.0L}, {"", 1, 0},
      {".", 2, 0},        {"e1", 1, 0},
      {"1e", 3, 0},       {"1e+", 4, 0},
      {"1ex", 3, 0},      {"1.2.3", 4, 0},
      {"1,5", 2, 0},      {"1.5 ", 4, 0},
      {"1e5000", 7, 0},   {"inf", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    long double v = 0;
    EXPECT_EQ(ScanReal(c.text, v), c.code);
    if (c.code == 0) {
      EXPECT_EQ(v, c.value);
    }
  }
}

TEST(ScriptLibrary, ReplaceTextOnceEveryTimeAndIgnoringCase) {
  using orvane::script::ReplaceText;
  // The fourth argument chooses replacing every match over only the first, and the fifth ignores
  // case. An empty search text leaves the input unchanged.
  EXPECT_EQ(ReplaceText("aXbXc", "X", "--", true, false), "a--b--c");
  EXPECT_EQ(ReplaceText("aXbXc", "X", "--", false, false), "a--bXc");
  EXPECT_EQ(ReplaceText("aXbxc", "x", "_", true, true), "a_b_c");
  EXPECT_EQ(ReplaceText("aXbxc", "x", "_", true, false), "aXb_c");
  EXPECT_EQ(ReplaceText("abc", "", "x", true, false), "abc");
  EXPECT_EQ(ReplaceText("aaa", "aa", "a", true, false), "aa");  // left to right, no overlap
  EXPECT_EQ(ReplaceText("", "a", "b", true, false), "");
}

TEST(ScriptLibrary, SameValueAndRoundToFollowMath) {
  using orvane::script::RoundTo;
  using orvane::script::SameValue;
  // With an epsilon of 0, the tolerance scales with the magnitude, so 1e20 and 1e20+1000 match
  // while 0 and 1e-15 do not.
  EXPECT_TRUE(SameValue(1.0L, 1.0L + 1e-18L, 0));
  EXPECT_FALSE(SameValue(1.0L, 1.001L, 0));
  EXPECT_TRUE(SameValue(1.0L, 1.001L, 0.01L));
  EXPECT_TRUE(SameValue(1e20L, 1e20L + 1000, 0));  // relative to the magnitude
  EXPECT_FALSE(SameValue(0, 1e-15L, 0));
  // `digit` is a power of ten: 3 rounds to thousands and -2 to hundredths. `even` is the result
  // with ties to even and `away` the result with ties away from zero, so 2.5 gives 2 and 3
  // respectively.
  struct Case {
    long double v;
    int digit;
    long double even, away;
  } cases[] = {
      {2.5L, 0, 2, 3},
      {3.5L, 0, 4, 4},
      {-2.5L, 0, -2, -3},
      {1234567, 3, 1235000, 1235000},
      {0.5L, 0, 0, 1},
      {-0.5L, 0, 0, -1},
      {1.2345L, -2, 1.23L, 1.23L},
      {0, -2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.v)) + " to 10^" + std::to_string(c.digit));
    EXPECT_NEAR(static_cast<double>(RoundTo(c.v, c.digit, false)), static_cast<double>(c.even),
                1e-12);
    EXPECT_NEAR(static_cast<double>(RoundTo(c.v, c.digit, true)), static_cast<double>(c.away),
                1e-12);
  }
}

// Texts where Delphi's rules hold and Free Pascal's differ (the corpus cannot compare them).
TEST(ScriptLibrary, FormatFloatKeepsDelphisOptionalDigitsAndEmptySections) {
  using orvane::script::FormatFloatPattern;
  // The sections are positive;negative;zero. An empty negative section formats with the positive
  // pattern plus a minus sign, and an empty zero section falls back to the positive one.
  struct Case {
    const char* pattern;
    long double v;
    const char* text;
  } cases[] = {
      {"00.0##", 0.00001L, "00.0"},
      {"#,##0.###", 0.00001L, "0"},
      {"0.###", 0.0004L, "0"},
      {"0.00;;zero", -2, "-2.00"},
      {"0.00;;zero", 0, "zero"},
      {"0.00;(0.00);", 0, "0.00"},
      {"#,##0", 123456789012345678.0L, "1.23456789012346E17"},
      {"0.0", 12345678901234567.0L, "12345678901234567.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(FormatFloatPattern(c.pattern, c.v), c.text);
  }
}

TEST(ScriptLibrary, FormatTagsIntegerArgumentsByTheirSize) {
  using namespace orvane::script;
  auto one = [](int tag, long long v) {
    FormatArg a;
    a.tag = tag;
    a.i = v;
    return std::vector<FormatArg>{a};
  };
  // The tag decides the width: kTagInt formats the low 32 bits, so -1 gives eight F's, while
  // kTagInt64 uses all 64 bits.
  EXPECT_EQ(FormatText("%x", one(kTagInt, -1)), "FFFFFFFF");
  EXPECT_EQ(FormatText("%u", one(kTagInt, -1)), "4294967295");
  EXPECT_EQ(FormatText("%x", one(kTagInt64, -1)), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(FormatText("%u", one(kTagInt64, -1)), "18446744073709551615");
  EXPECT_EQ(FormatText("%x", one(kTagInt, 4000000000LL)), "EE6B2800");  // a Cardinal
  EXPECT_EQ(FormatText("%.3d", one(kTagInt64, -7)), "-007");
  // `*` takes the width from the first argument, so 7 is padded to 4 characters.
  EXPECT_EQ(FormatText("%*d",
                       [] {
                         FormatArg w, v;
                         w.tag = kTagInt64;
                         w.i = 4;
                         v.tag = kTagInt;
                         v.i = 7;
                         return std::vector<FormatArg>{w, v};
                       }()),
            "   7");
}

TEST(ScriptLibrary, ReadOfANumberTooLargeForItsVariableIsInvalidInput) {
  // The Int64 read accepts 99999999999, but the Integer read overflows.
  const char* program = "var i: Integer; q: Int64;\nbegin\n  Readln(q);\n  Readln(i);\nend.";
  auto r = script_test::RunSource(program, "99999999999\n99999999999\n");
  EXPECT_FALSE(r.ran);
  EXPECT_EQ(r.error.message, "Invalid numeric input");
  EXPECT_EQ(r.error.line, 4);  // the Int64 took it; the Integer cannot
}

// Latin letters change case in the Ansi routines, while ß, ÿ, ÷ and × keep their form. UpperCase
// leaves é as it is.
TEST(ScriptLibrary, AnsiCaseChangesLatinLettersOfUtf8Text) {
  auto r = script_test::RunSource(
      "begin Writeln(AnsiUpperCase('straße à été ÿ ÷ x'), '|', AnsiLowerCase('ÀÉÎ ÕÜ × Z'), '|', "
      "UpperCase('é')); end.");
  ASSERT_TRUE(r.ran) << r.error.Text();
  EXPECT_EQ(r.output, "STRAßE À ÉTÉ ÿ ÷ X|àéî õü × z|é\n");
}

// Random formats, patterns and number texts: every outcome is a text or a RunError.
TEST(ScriptLibrary, RandomFormatsPatternsAndNumberTextsFailCleanly) {
  using namespace orvane::script;
  std::mt19937 rng(20261212);
  // Builds a text of 0 to `maxLen` characters, inclusive, drawn from the alphabet.
  auto pick = [&](const std::string& alphabet, size_t maxLen) {
    std::string s(rng() % (maxLen + 1), ' ');
    for (char& c : s) c = alphabet[rng() % alphabet.size()];
    return s;
  };
  int texts = 0;
  for (int round = 0; round < 20000; ++round) {
    std::vector<FormatArg> args(rng() % 4);
    for (FormatArg& a : args) {
      a.tag = static_cast<int>(rng() % 6);
      // Integers span about plus or minus 2^31, and one draw in four is replaced by a small value.
      // Reals pair a mantissa of about plus or minus 2e9 with a binary exponent from -100 to 99.
      a.i = static_cast<int64_t>(rng()) - (int64_t{1} << 31);
      if (rng() % 4 == 0) a.i = static_cast<int64_t>(rng() % 200000) - 100000;
      a.e = std::ldexp(static_cast<long double>(rng()) - 2e9L, static_cast<int>(rng() % 200) - 100);
      a.s = pick("ab%", 3);
    }
    std::string fmt = pick("%%%-*.:0123456789dsxfegnmuX ", 12);
    // Only EConvertError may escape FormatText, and any text it returns must stay under 400000
    // characters.
    try {
      std::string out = FormatText(fmt, args);
      EXPECT_LT(out.size(), 400000u) << fmt;
      ++texts;
    } catch (const RunError& e) {
      EXPECT_EQ(e.className, "EConvertError") << fmt;
    }
    std::string pattern = pick("0#.,;E+-'\"x%", 14);
    long double v =
        std::ldexp(static_cast<long double>(rng()) - 2e9L, static_cast<int>(rng() % 160) - 80);
    EXPECT_NO_THROW(FormatFloatPattern(pattern, v)) << pattern;
    std::string number = pick(" +-$xX0123456789abcdefEe.", 22);
    int64_t i = 0;
    long double r = 0;
    // The scanners must always return a code in the range from 0 to the length plus 1, for either
    // width.
    int64_t code = ScanInteger(number, rng() % 2 ? 32 : 64, i);
    EXPECT_GE(code, 0);
    EXPECT_LE(code, static_cast<int64_t>(number.size()) + 1);
    code = ScanReal(number, r);
    EXPECT_GE(code, 0);
    EXPECT_LE(code, static_cast<int64_t>(number.size()) + 1);
  }
  // More than 100 of the 20000 format strings must succeed, so the success path is exercised too.
  EXPECT_GT(texts, 100);
}
