// The stopwatch, the countdown and the alarm against a clock the test moves: every tick
// of the host's timers falls due as the clock passes it.
#include <chrono>
#include <cmath>

#include "engine/time/clocks.h"
#include "support/drive.h"
#include "support/recording_host.h"

namespace orvane::test {
namespace {

using namespace std::chrono_literals;
using std::chrono::hours;
using std::chrono::milliseconds;

class Clocks : public ::testing::Test {
 protected:
  RecordingHost host;
  FullCalculator calc{host};
  Seen seen;
  void SetUp() override { Keys("BMode7"); }
  void Keys(const std::string& line) { Drive(calc, line, &seen); }
  void Wait(milliseconds ms) { host.Advance(ms); }
  const CalcState& S() const { return calc.State(); }
  int Sounds() const {
    int n = 0;
    for (const auto& call : host.calls) n += call == "PlaySound alarm";
    return n;
  }
  bool Enabled(KeyId k) const { return calc.Face(k).enabled; }
};

TEST_F(Clocks, StopwatchCountsStopsAndGoesOn) {
  Keys("k:F1");
  EXPECT_EQ(calc.Display(), "00:00:00,000");
  Wait(2345ms);
  // The display is a tick behind at most.
  EXPECT_EQ(calc.Display(), "00:00:02,325");
  Keys("k:F3");
  EXPECT_EQ(calc.Display(), "00:00:02,345");
  const Real stopped = static_cast<Real>(2345) / 3'600'000;
  EXPECT_EQ(S().stack[0], stopped);
  EXPECT_EQ(TapeLines(calc).back(), Operand(calc.FormatTape(stopped), "Stop"));
  EXPECT_EQ(host.RunningTimers(), 0);
  Wait(10s);
  EXPECT_EQ(calc.Display(), "00:00:02,345");  // nothing arrives after Stop
  Keys("k:F1");
  Wait(1000ms);
  Keys("k:F3");
  EXPECT_EQ(calc.Display(), "00:00:03,345");
}

TEST_F(Clocks, LapsGoOnTheTape) {
  Keys("k:F2");  // not running: nothing
  EXPECT_TRUE(TapeLines(calc).empty());
  Keys("k:F1");
  Wait(2345ms);
  Keys("k:F2");
  Wait(61s);
  Keys("k:F2");
  const auto lines = TapeLines(calc);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], " 00:00:02,345" + std::string(15, ' ') + "Lap");
  EXPECT_EQ(lines[1], " 00:01:03,345" + std::string(15, ' ') + "Lap");
  EXPECT_TRUE(Enabled(KeyId::B12));
}

TEST_F(Clocks, StopwatchStartsFromX) {
  Keys("1 k:F5 30 k:F1");
  EXPECT_EQ(calc.Display(), "01:30:00,000");
  Wait(1500ms);
  Keys("k:F3");
  EXPECT_EQ(calc.Display(), "01:30:01,500");
  // A negative time starts from 0.
  Keys("5 k:Space k:F1 k:F3");
  EXPECT_EQ(calc.Display(), "00:00:00,000");
}

TEST_F(Clocks, FiftyDaysOfRunning) {
  Keys("k:F1");
  host.Jump(hours(50 * 24) + 1500ms);
  EXPECT_EQ(calc.Display(), "1200:00:01,500");
  Keys("k:F3");
  EXPECT_EQ(calc.Display(), "1200:00:01,500");
  EXPECT_EQ(S().stack[0], static_cast<Real>(1200LL * 3'600'000 + 1500) / 3'600'000);
}

TEST_F(Clocks, AHugeOrNonNumericXStartsNothing) {
  for (Real x : {1e10L, 1e30L, static_cast<Real>(INFINITY), static_cast<Real>(NAN)}) {
    for (const char* key : {"k:F1", "k:F12"}) {
      EditState(calc, [x](CalcState& s) { s.stack[0] = x; });
      Keys(key);
      EXPECT_EQ(calc.Display(), "Data Error") << static_cast<double>(x) << key;
      EXPECT_EQ(host.RunningTimers(), 0);
      EXPECT_TRUE(Enabled(KeyId::B15));
    }
  }
}

TEST_F(Clocks, RunningTimerLocksKeysAndKeyboard) {
  Keys("3 k:Return 1 k:F1");
  for (int i = 0; i < kGridKeyCount; ++i) {
    const auto k = static_cast<KeyId>(i);
    EXPECT_EQ(Enabled(k), k == KeyId::B12 || k == KeyId::B13 || k == KeyId::B14) << KeyName(k);
  }
  EXPECT_FALSE(Enabled(KeyId::BMode1));
  const CalcState before = S();
  // Digits, operators, Enter, Del, Escape, the mode and Fn keys, Sto, undo, paste, the
  // tape and the trackbar: none reaches the stack or the mode.
  Keys("5 + k:Return k:Backspace k:Escape k:PageUp k:PageDown S R L k:F1 k:F5 k:F12 B15 BMode1 B85");
  EXPECT_FALSE(calc.Undo());
  calc.Paste("42");
  calc.RecallTape(1);
  calc.SetDecimals(3);
  EXPECT_EQ(S().stack, before.stack);
  EXPECT_EQ(S().mode, kModeTime);
  EXPECT_EQ(S().decimals, before.decimals);
  // The keys on screen that are on still act from the keyboard.
  Wait(1000ms);
  Keys("k:F2 k:F3");
  ASSERT_EQ(TapeLines(calc).size(), 3u);  // Enter, Lap, Stop
  EXPECT_TRUE(TapeLines(calc)[1].ends_with("Lap"));
  EXPECT_TRUE(Enabled(KeyId::B15));
  EXPECT_FALSE(Enabled(KeyId::B25));
  EXPECT_FALSE(Enabled(KeyId::B82));
  EXPECT_EQ(S().stack[1], 3);
}

TEST_F(Clocks, CountdownEndsWithinItsMargin) {
  Keys("k:F12");  // X = 0: nothing
  EXPECT_EQ(host.RunningTimers(), 0);
  Keys("0.001 k:F12");  // 3.6 s
  EXPECT_EQ(calc.Display(), "00:00:03,600");
  EXPECT_FALSE(Enabled(KeyId::B12));
  EXPECT_TRUE(Enabled(KeyId::B13));
  Wait(3400ms);
  EXPECT_EQ(calc.Display(), "00:00:00,200");
  EXPECT_EQ(Sounds(), 0);
  Wait(100ms);
  EXPECT_EQ(calc.Display(), "0:00:00,000");
  EXPECT_EQ(S().stack[0], 0);
  EXPECT_EQ(Sounds(), 1);
  EXPECT_TRUE(Enabled(KeyId::B11));
  EXPECT_TRUE(Enabled(KeyId::B15));
  EXPECT_EQ(host.RunningTimers(), 0);
}

TEST_F(Clocks, CountdownStoppedGoesOnFromWhatIsLeft) {
  Keys("k:F5 k:F5 10 k:F12");  // 0hm10: 10 seconds
  Wait(4000ms);
  Keys("k:F3");
  EXPECT_EQ(calc.Display(), "00:00:06,000");
  const Real left = static_cast<Real>(6000) / 3'600'000;
  EXPECT_EQ(S().stack[0], left);
  EXPECT_EQ(TapeLines(calc).back(), Operand(calc.FormatTape(left), "Stop"));
  Wait(1h);
  Keys("k:F12");
  Wait(5800ms);
  EXPECT_EQ(Sounds(), 0);
  Wait(200ms);
  EXPECT_EQ(Sounds(), 1);
}

TEST_F(Clocks, LongCountdownDoesNotEndEarly) {
  Keys("600 k:F12");
  host.Jump(hours(599));
  EXPECT_EQ(calc.Display(), "01:00:00,000");
  EXPECT_EQ(Sounds(), 0);
  host.Jump(1h);
  EXPECT_EQ(Sounds(), 1);
}

TEST_F(Clocks, NegativeCountdownRingsAtOnce) {
  Keys("5 k:Space k:F12");
  EXPECT_EQ(Sounds(), 1);
  EXPECT_EQ(calc.Display(), "0:00:00,000");
  EXPECT_EQ(host.RunningTimers(), 0);
}

TEST_F(Clocks, ResetStopsEitherTimer) {
  Keys("k:F1");
  Wait(5s);
  Keys("k:F4");
  EXPECT_EQ(calc.Display(), "0:00:00,000");
  EXPECT_EQ(S().stack[0], 0);
  EXPECT_EQ(host.RunningTimers(), 0);
  EXPECT_TRUE(Enabled(KeyId::B15));
  Keys("1 k:F12");
  Wait(5s);
  Keys("k:F4");
  Wait(2h);
  EXPECT_EQ(Sounds(), 0);
  EXPECT_EQ(calc.Display(), "0:00:00,000");
}

// ---- the alarm ----

class Alarm : public Clocks {
 protected:
  // Local midnight of some day, and an alarm at `hours` of it, armed.
  void SetUp() override {
    Clocks::SetUp();
    host.SetWallTime(WallTime{} + hours(24 * 20000));
  }
  void Arm(const char* hoursKeys) {
    Keys(std::string(hoursKeys) + " k:F6 k:F8");
  }
};

TEST_F(Alarm, RingsAtItsSecondOnceADay) {
  Wait(7h);
  Arm("7.5");
  Wait(30min - 1s);
  EXPECT_EQ(Sounds(), 0);
  Wait(1s);
  EXPECT_EQ(Sounds(), 1);
  Wait(10s);
  EXPECT_EQ(Sounds(), 1);
  Wait(24h);
  EXPECT_EQ(Sounds(), 2);
}

TEST_F(Alarm, RingsInEveryMode) {
  Arm("0.5");
  Keys("B15 BMode1 2 k:Return");
  Wait(31min);
  EXPECT_EQ(Sounds(), 1);
  EXPECT_EQ(S().mode, kModeScientific);
}

TEST_F(Alarm, RingsAcrossMidnight) {
  Wait(23h);
  Arm("0");  // 00:00:00
  Wait(1h - 100ms);
  EXPECT_EQ(Sounds(), 0);
  Wait(300ms);
  EXPECT_EQ(Sounds(), 1);
}

TEST_F(Alarm, ALateTickDoesNotMissItsSecond) {
  // The host stops ticking for 3 s (a busy machine): the check after it rings.
  Arm("1");
  Wait(1h - 2s);
  host.StepWallTime(3s);  // the wall clock moves on alone, as under a stalled loop
  Wait(250ms);
  EXPECT_EQ(Sounds(), 1);
}

TEST_F(Alarm, AClockStepPastTheAlarmRingsOnce) {
  Arm("12");
  Wait(1h);
  host.StepWallTime(hours(13));  // 01:00 to 14:00: 12:00 was passed
  Wait(1s);
  EXPECT_EQ(Sounds(), 1);
  // Set back over it again, the clock passes 12:00 of the same day: no second ring.
  host.StepWallTime(-hours(3));
  Wait(2h);
  EXPECT_EQ(Sounds(), 1);
}

TEST_F(Alarm, FollowsTheLocalClock) {
  host.utcOffset = std::chrono::hours(2);  // local time is 02:00
  Arm("2.5");
  Wait(29min);
  EXPECT_EQ(Sounds(), 0);
  Wait(2min);
  EXPECT_EQ(Sounds(), 1);
  Keys("k:F11");
  EXPECT_EQ(calc.Display(), "02:31:00,000");
  EXPECT_NEAR(static_cast<double>(S().stack[0]), 2.0 + 31.0 / 60, 1e-15);
}

TEST_F(Alarm, OffIsSilent) {
  Arm("1");
  Keys("k:F8");
  Wait(2h);
  EXPECT_EQ(Sounds(), 0);
  // Undo arms it again, and its check is still running.
  ASSERT_TRUE(calc.Undo());
  EXPECT_TRUE(calc.Part<TimeState>().alarmOn);
  Wait(24h);
  EXPECT_EQ(Sounds(), 1);
}

TEST(AlarmSecond, LiesBetweenTwoChecks) {
  constexpr std::int64_t day = 86'400'000;
  const struct {
    std::int64_t second, previous, now, ring;
  } cases[] = {
      {10, 9'000, 10'000, 10'000},          // its first instant
      {10, 10'500, 11'000, 10'000},         // inside its second
      {10, 11'000, 12'000, INT64_MIN},      // already past at the last check
      {10, 8'000, 9'999, INT64_MIN},        // not yet
      {10, 2'000, 60'000, 10'000},          // a long gap
      {0, day - 500, day + 400, day},       // midnight
      {86'399, day - 1'200, day + 300, day - 1'000},  // the last second, seen after midnight
      {10, -day + 11'000, 9'000, INT64_MIN},          // a day's gap that ends before it
  };
  for (const auto& c : cases)
    EXPECT_EQ(AlarmSecondBetween(c.second, c.previous, c.now), c.ring) << c.second << " " << c.now;
}

}  // namespace
}  // namespace orvane::test
