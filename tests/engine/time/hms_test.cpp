// The h:m:s texts, worked by hand, with both decimal separators.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/hms.h"

namespace orvane::test {
namespace {

std::string WithSep(std::string text, char sep) {
  for (char& ch : text)
    if (ch == '.') ch = sep;
  return text;
}

TEST(Hms, FormatHMS) {
  const struct {
    Real hours;
    const char* text;  // with '.' for the separator
  } cases[] = {
      {0, "00:00:00.000"},
      {1.5L, "01:30:00.000"},
      {0.0125L, "00:00:45.000"},
      {2.25833333333333333L, "02:15:30.000"},
      {7.5L, "07:30:00.000"},
      {123.75L, "123:45:00.000"},
      {1.0L / 3600 / 1000 * 250, "00:00:00.250"},
      {1.0L / 3600 / 10000, "00:00:00.000"},  // 0.1 ms: below the eight decimals
      {1.0L / 3600 * 1.5L, "00:00:01.500"},
      {-0.5L, "-00:30:00.000"},         // a sign and a magnitude
      {-1.5L, "-01:30:00.000"},
      {0.99999999L, "01:00:00.000"},    // minutes that round to 60 carry
      {2.999999999L, "03:00:00.000"},
      {23.9999999L, "23:59:59.999"},    // the last step shown before the hour
  };
  for (char sep : {'.', ','})
    for (const auto& c : cases)
      EXPECT_EQ(FormatHMS(c.hours, sep), WithSep(c.text, sep)) << static_cast<double>(c.hours);
  EXPECT_EQ(FormatHMS(NAN, '.'), "NAN");
  EXPECT_EQ(FormatHMS(INFINITY, '.'), "INF");
}

TEST(Hms, ParseHMSReadsEveryForm) {
  const struct {
    const char* text;  // with '.' for the separator
    Real hours;
  } cases[] = {
      {"1h30", 1.5L},
      {"2h15m30s", 2.0L + 15.0L / 60 + 30.0L / 3600},
      {"90m", 1.5L},
      {"45s", 0.0125L},
      {"12", 12},
      {"1h", 1},
      {"1h30m", 1.5L},
      {"1h30ms", 1.5L},            // an empty unit is 0
      {"30m15", 0.5L + 15.0L / 3600},  // digits after the minutes are seconds
      {"1.5h", 1.5L},
      {"1h30m1.5s", 1.5L + 1.5L / 3600},
      {"h", 0},
      {"", 0},
      {"-1h30", -1.5L},            // the sign covers the whole time
      {"-45s", -0.0125L},
      {"01:30:00.000", 1.5L},
      {"00:00:45.000", 0.0125L},
      {"27:15:00.000", 27.25L},
      {"0:00:00.000", 0},
      {"1:30", 1.5L},
      {"-00:30:00.000", -0.5L},    // what FormatHMS writes reads back
      {"00:01:05.250", (60 + 5.25L) / 3600},
  };
  for (char sep : {'.', ','})
    for (const auto& c : cases) {
      auto v = ParseHMS(WithSep(c.text, sep), sep);
      ASSERT_TRUE(v) << c.text;
      EXPECT_NEAR(static_cast<double>(*v), static_cast<double>(c.hours), 1e-15) << c.text;
    }
}

TEST(Hms, ParseHMSRefusesWhatIsNotATime) {
  for (const char* text : {"1h30ms5", "1m2h", "2s3m", "1h2h", "1h30msh", "1mm", "abc", "1:x:00",
                           "1h-30", "1:30:00:00", "1.2.3", "--1"})
    EXPECT_FALSE(ParseHMS(text, '.')) << text;
  // The other separator is not a point.
  EXPECT_FALSE(ParseHMS("1,5h", '.'));
  EXPECT_FALSE(ParseHMS("1.5h", ','));
}

TEST(Hms, FormatHMSReadsBackToTheSameText) {
  for (Real hours : {0.0L, 1.5L, 0.0125L, 7.25L, 99.999L, -3.75L, 1234.5678L}) {
    const std::string text = FormatHMS(hours, ',');
    auto back = ParseHMS(text, ',');
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(FormatHMS(*back, ','), text);
  }
}

TEST(Hms, FormatElapsedShowsWholeDays) {
  const struct {
    std::int64_t ms;
    const char* text;
  } cases[] = {
      {0, "00:00:00.000"},
      {65250, "00:01:05.250"},
      {2345, "00:00:02.345"},
      {3600000 - 1, "00:59:59.999"},
      {24LL * 3600000 - 1, "23:59:59.999"},
      {27LL * 3600000 + 15 * 60000, "27:15:00.000"},  // a day and more keeps its hours
      {50LL * 24 * 3600000, "1200:00:00.000"},
      {-1500, "-00:00:01.500"},
  };
  for (char sep : {'.', ','})
    for (const auto& c : cases) EXPECT_EQ(FormatElapsed(c.ms, sep), WithSep(c.text, sep)) << c.ms;
  EXPECT_EQ(ZeroTimeText('.'), "0:00:00.000");
  EXPECT_EQ(ZeroTimeText(','), "0:00:00,000");
}

}  // namespace
}  // namespace orvane::test
