// The alarm in the state file: written after the other sections, read before the
// settings, and an alarm time that is not a time of day read as no alarm.
#include <gtest/gtest.h>

#include "engine/persist/state_file.h"
#include "persist_test_util.h"
#include "support/recording_host.h"

namespace orvane::test {
namespace {

// Replaces the body of the Timer element, from the opening tag up to the closing tag, with the two
// given items in the writer's layout; the closing tag itself is kept.
std::string WithTimer(std::string doc, const std::string& alarm, const std::string& time) {
  const auto from = doc.find("<Timer>");
  const auto to = doc.find("</Timer>");
  EXPECT_NE(from, std::string::npos);
  doc.replace(from, to - from,
              "<Timer>\n    <Alarm>" + alarm + "</Alarm>\n    <Alarm_time>" + time + "</Alarm_time>\n  ");
  return doc;
}

class TimerSection : public ::testing::Test {
 protected:
  ScratchFolder folder;
  std::filesystem::path file = folder / "Orvane2.xml";

  // The document of a calculator with the alarm set to 07:30 and armed.
  std::string ArmedDocument() {
    FullCalculator calc;
    Drive(calc, "BMode7 7.5 k:F6 k:F8");
    return StateDocumentText(calc);
  }
};

TEST_F(TimerSection, RoundTripArmsTheAlarmAgain) {
  const std::string doc = ArmedDocument();
  // 07:30 as a fraction of a day is 7.5/24 = 0.3125, written with twelve decimals; the armed flag
  // is written as -1.
  EXPECT_NE(doc.find("<Timer>\n    <Alarm>-1</Alarm>\n    <Alarm_time>0.312500000000</Alarm_time>"),
            std::string::npos)
      << doc;
  // The Timer section is written after the Memory section.
  EXPECT_LT(doc.find("</Memory>"), doc.find("<Timer>"));
  WriteBytes(file, doc);
  RecordingHost host;
  FullCalculator back(host);
  const LoadResult r = LoadState(file, back);
  EXPECT_TRUE(r.complete) << r.stoppedAt << ": " << r.reason;
  EXPECT_TRUE(back.Time().alarmOn);
  EXPECT_EQ(back.Time().alarmTime, 0.3125L);
  EXPECT_TRUE(back.StatusLabel().ends_with("    Alarm On"));
  EXPECT_EQ(host.RunningTimers(), 1);  // the alarm's check
}

TEST_F(TimerSection, ValuesReadOrMended) {
  // The flag accepts True, false, 0 and -1. A time at or past 1, below 0, NaN or infinite is read
  // as no alarm at time 0. A time read with the flag off is kept as read, so "false" with 0.5
  // keeps 0.5.
  const struct {
    const char* alarm;
    const char* time;
    bool on;
    Real at;
  } cases[] = {
      {"True", "0.5", true, 0.5L},
      {"false", "0.5", false, 0.5L},
      {"0", "0.25", false, 0.25L},
      {"-1", "1.5", false, 0},    // past the end of the day
      {"-1", "1", false, 0},
      {"-1", "-0.1", false, 0},
      {"-1", "NAN", false, 0},
      {"-1", "INF", false, 0},
      {"-1", "1E-3", true, 0.001L},
  };
  const std::string doc = ArmedDocument();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.alarm) + " " + c.time);
    WriteBytes(file, WithTimer(doc, c.alarm, c.time));
    RecordingHost host;
    FullCalculator back(host);
    const LoadResult r = LoadState(file, back);
    EXPECT_TRUE(r.complete) << r.stoppedAt << ": " << r.reason;
    EXPECT_EQ(back.Time().alarmOn, c.on);
    EXPECT_EQ(back.Time().alarmTime, c.at);
    // A running timer exists only when the alarm ends up on.
    EXPECT_EQ(host.RunningTimers(), c.on ? 1 : 0);
  }
}

TEST_F(TimerSection, AFileWithoutItLeavesTheAlarmOff) {
  std::string doc = ArmedDocument();
  const auto from = doc.find("  <Timer>");
  // Nine covers the eight characters of "</Timer>" and the one character after it; erasing from
  // the two spaces before the opening tag removes the section's whole text.
  doc.erase(from, doc.find("</Timer>") + 9 - from);
  WriteBytes(file, doc);
  FullCalculator back;
  const LoadResult r = LoadState(file, back);
  EXPECT_TRUE(r.complete) << r.stoppedAt << ": " << r.reason;
  EXPECT_FALSE(back.Time().alarmOn);
}

TEST_F(TimerSection, AnUnreadableFlagStopsTheLoadBeforeTheSettings) {
  WriteBytes(file, WithTimer(ArmedDocument(), "maybe", "0.5"));
  FullCalculator back;
  const LoadResult r = LoadState(file, back);
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(r.stoppedAt, "Timer/Alarm");
  EXPECT_FALSE(back.Time().alarmOn);
  // Timer is read before the settings, so stopping at its flag leaves the fresh calculator's
  // scientific mode instead of the saved one.
  EXPECT_EQ(back.Mode(), kModeScientific);  // the saved Time mode was not taken
}

}  // namespace
}  // namespace orvane::test
