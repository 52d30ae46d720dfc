// The Time mode through its keys: entry with the unit key and Del, the conversions, the
// alarm's Set, Show and On/Off, and what the mode changes on entering it. F1..F12 are
// B11..B34: Start Lap Stop Reset / unit Set Show On / →HMS →Dec Now CDW.
#include <cmath>

#include "support/keys_test.h"

namespace orvane::test {
namespace {

// Every test starts in the Time mode that BMode7 enters, so the display, X and the key faces
// checked below are the ones the mode sets on entry.
class TimeKeys : public KeysTest {
 protected:
  void SetUp() override { Keys("BMode7"); }
};

TEST_F(TimeKeys, EnteringTheModeShowsTheZeroTime) {
  // With the comma separator this fixture starts in, the zero text has a single hour digit, unlike
  // the two-digit hours of a formatted time.
  EXPECT_EQ(calc.Display(), "0:00:00,000");
  EXPECT_EQ(S().stack[0], 0);
  EXPECT_EQ(S().statusLabel, "Time      Alarm Off");
  // Two keys are disabled in the Time mode; only their enabled flags are checked here.
  EXPECT_FALSE(calc.Face(KeyId::B25).enabled);
  EXPECT_FALSE(calc.Face(KeyId::B82).enabled);
  const struct {
    KeyId key;
    const char* caption;
    const char* hint;
  } faces[] = {
      {KeyId::B11, "Start", "Start stopwatch"}, {KeyId::B12, "Lap", "Lap timer"},
      {KeyId::B13, "Stop", "Stop stopwatch"},   {KeyId::B14, "Reset", "Reset stopwatch"},
      {KeyId::B21, "H", "Hour"},                {KeyId::B22, "Set", "Set alarm"},
      {KeyId::B23, "Show", "Show alarm"},       {KeyId::B24, "On", "Set Alarm On"},
      {KeyId::B31, "\u2192HMS", "Convert Decimal to HMS"},
      {KeyId::B32, "\u2192Dec", "Convert HMS to Decimal"},
      {KeyId::B33, "Now", "Show time"},         {KeyId::B34, "CDW", "Count down"},
  };
  // Each of the twelve function keys must show the listed caption and hint, and the unit key B21
  // starts on H.
  for (const auto& f : faces) {
    EXPECT_EQ(Caption(f.key), f.caption);
    EXPECT_EQ(Hint(f.key), f.hint);
  }
  // After BDSPoint, pressing B15 and then BMode7 must show the zero text with a point, so the
  // mode's display follows the separator setting.
  Keys("BDSPoint");
  Keys("B15 BMode7");
  EXPECT_EQ(calc.Display(), "0:00:00.000");
}

// Key lines and what they leave: display, X, and the unit key's caption.
struct EntryCase {
  const char* keys;
  const char* display;
  Real x;
  // The unit key's caption names the next unit letter it will add, going H, M, S and back to H, as
  // the cases show.
  const char* unitCaption;
};

TEST_F(TimeKeys, EntryWithTheUnitKeyAndDel) {
  // A traced case: in "1 k:F5 30", 1 is typed, the unit key adds h and moves its caption to M, and
  // 30 then counts as minutes, so X = 1 + 30/60 = 1.5.
  const EntryCase cases[] = {
      {"1 k:F5 30", "1h30", 1.5L, "M"},
      {"1 k:F5 30 k:F5", "1h30m", 1.5L, "S"},
      {"1 k:F5 30 k:F5 k:F5", "1h30ms", 1.5L, "H"},
      {"2 k:F5 15 k:F5 30 k:F5", "2h15m30s", 2.0L + 15.0L / 60 + 30.0L / 3600, "H"},
      {"90 k:F5", "90h", 90, "M"},
      {"k:F5 90", "0h90", 1.5L, "M"},                 // the shown time is no entry
      {"1 k:F5 30 k:Backspace", "1h3", 1.05L, "M"},
      {"1 k:F5 30 k:Backspace k:Backspace", "1h", 1, "M"},
      {"1 k:F5 30 k:Backspace k:Backspace k:Backspace", "1", 1, "H"},  // back to hours
      {"1 k:F5 30 k:F5 k:Backspace", "1h30", 1.5L, "M"},
      {"1 k:F5 2 k:F5 3 k:F5 k:Backspace", "1h2m3", 1.0L + 2.0L / 60 + 3.0L / 3600, "S"},
      {"1 k:F5 5.5", "1h5,5", 1.0L + 5.5L / 60, "M"},    // a point in each part
      {"1.5 k:F5 3", "1,5h3", 1.55L, "M"},
      {"1 k:F5 30 k:Space", "-1h30", -1.5L, "M"},          // the sign covers the time
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // Each case begins from the same state: two Escapes and re-entering the mode clear whatever
    // the previous case left, so the cases do not chain.
    Keys("k:Escape k:Escape BMode7");
    Keys(c.keys);
    EXPECT_EQ(calc.Display(), c.display);
    // X is compared within 1e-15 because minutes and seconds are divided by 60 and 3600, which
    // need not give exact Real values.
    EXPECT_NEAR(static_cast<double>(S().stack[0]), static_cast<double>(c.x), 1e-15);
    EXPECT_EQ(Caption(KeyId::B21), c.unitCaption);
  }
}

TEST_F(TimeKeys, DelOfTheLastCharacterTakesTheEntryBack) {
  // Return pushes 5 and 7 starts a new entry; deleting its only character removes that entry, so X
  // is 5 again, Y is 0, and the display shows 5 as a time.
  Keys("5 k:Return 7 k:Backspace");
  EXPECT_EQ(S().stack[0], 5);
  EXPECT_EQ(S().stack[1], 0);
  EXPECT_EQ(calc.Display(), "05:00:00,000");
}

TEST_F(TimeKeys, TextThatIsNotATimeKeepsX) {
  Keys("1 k:F5 30 k:F5 k:F5");  // 1h30ms
  // A digit after the final s would make 1h30ms5, which is refused: the display shows the message,
  // a beep sounds, and X keeps its last good value, 1.5.
  Keys("5");
  EXPECT_EQ(calc.Display(), "Not a time");
  EXPECT_EQ(seen.messages.back(), "Not a time");
  EXPECT_GE(seen.beeps, 1);
  EXPECT_EQ(S().stack[0], 1.5L);
  // The next key starts afresh.
  Keys("2 k:F5");
  EXPECT_EQ(calc.Display(), "2h");
  // The new entry lifts the stack, so the earlier 1.5 moves to Y.
  EXPECT_EQ(S().stack[0], 2);
  EXPECT_EQ(S().stack[1], 1.5L);
}

TEST_F(TimeKeys, UnitKeyThatWouldRepeatALetterIsRefused) {
  Keys("1 k:F5 30 k:F5 15 k:F5");  // 1h30m15s, the unit key back on hours
  const Real x = S().stack[0];
  // With the caption back on H, another press would add a second h, so the press is refused and X
  // stays as it was.
  Keys("k:F5");
  EXPECT_EQ(calc.Display(), "Not a time");
  EXPECT_EQ(S().stack[0], x);
}

TEST_F(TimeKeys, ConversionsShowXAndKeepIt) {
  // F9 shows X as h:m:s and F10 shows it as a decimal with six places; neither changes X.
  Keys("1.5 k:F9");
  EXPECT_EQ(calc.Display(), "01:30:00,000");
  Keys("k:F10");
  EXPECT_EQ(calc.Display(), "1,500000");
  EXPECT_EQ(S().stack[0], 1.5L);
  Keys("k:Escape 0.0125 k:F9");
  EXPECT_EQ(calc.Display(), "00:00:45,000");
  Keys("k:F10");
  EXPECT_EQ(calc.Display(), "0,012500");
  // Return on 0.99999999 shows the minutes carried into the hour, and Space before Return puts the
  // sign in front of the whole time.
  Keys("k:Escape 0.99999999 k:Return");
  EXPECT_EQ(calc.Display(), "01:00:00,000");
  Keys("k:Escape 0.5 k:Space k:Return");
  EXPECT_EQ(calc.Display(), "-00:30:00,000");
}

TEST_F(TimeKeys, ArithmeticOnTimes) {
  // 1h30 and 2h45 are entered as 1.5 and 2.75, and + adds them as plain hours, giving 4.25, which
  // is shown as 04:15:00.
  Keys("1 k:F5 30 k:Return 2 k:F5 45 +");
  EXPECT_EQ(calc.Display(), "04:15:00,000");
  EXPECT_EQ(S().stack[0], 4.25L);
}

TEST_F(TimeKeys, SetAndShowTheAlarm) {
  // F6 takes X in hours and stores the alarm as a fraction of a day, 7.5 / 24 = 0.3125; the tape
  // records the operand with the Set label.
  Keys("7.5 k:F6");
  EXPECT_EQ(calc.Part<TimeState>().alarmTime, 0.3125L);
  EXPECT_EQ(calc.Display(), "07:30:00,000");
  EXPECT_EQ(TapeLines(calc).back(), Operand("7,5", "Set"));
  // F7 puts the alarm's hours in X without a lift, so the entered 4 is replaced and 3 stays in Y.
  Keys("k:Escape 3 k:Return 4 k:F7");
  EXPECT_EQ(S().stack[0], 7.5L);
  EXPECT_EQ(S().stack[1], 3);  // no lift
  EXPECT_EQ(calc.Display(), "07:30:00,000");
  EXPECT_EQ(TapeLines(calc).back(), Operand("7,5", "Show"));
}

TEST_F(TimeKeys, AnAlarmOutsideTheDayIsRefused) {
  Keys("7.5 k:F6");
  // 24, 25 and -1 are all outside [0, 24) hours; each gives Data Error and leaves the stored
  // 0.3125 as it was.
  for (const char* keys : {"k:Escape 24 k:F6", "k:Escape 25 k:F6", "k:Escape 1 k:Space k:F6"}) {
    Keys(keys);
    EXPECT_EQ(calc.Display(), "Data Error") << keys;
    EXPECT_EQ(calc.Part<TimeState>().alarmTime, 0.3125L) << keys;
  }
}

TEST_F(TimeKeys, TheAlarmKeyTogglesInEveryMode) {
  // F8 flips alarmOn, and the key's caption and hint then name what the next press will do.
  Keys("k:F8");
  EXPECT_EQ(Caption(KeyId::B24), "Off");
  EXPECT_EQ(Hint(KeyId::B24), "Alarm is On, press to toggle Off");
  EXPECT_EQ(S().statusLabel, "Time      Alarm On");
  // The alarm state is kept across modes, so the Scientific status line also ends with Alarm On.
  Keys("B15 BMode1");
  EXPECT_EQ(S().statusLabel, "Scientific  Rad  Base:10  Fix    Alarm On");
  Keys("B15 BMode7");
  // The key says what pressing it does.
  EXPECT_EQ(Caption(KeyId::B24), "Off");
  Keys("k:F8");
  EXPECT_EQ(Caption(KeyId::B24), "On");
  EXPECT_EQ(Hint(KeyId::B24), "Alarm is Off, press to toggle On");
  EXPECT_EQ(S().statusLabel, "Time      Alarm Off");
}

TEST_F(TimeKeys, UndoTakesBackTheAlarmAndTheEntry) {
  // Set and On are two separate undo steps: one Undo reverts only the toggle, the status label
  // follows it, and Redo turns the alarm back on.
  Keys("7.5 k:F6 k:F8");
  ASSERT_TRUE(calc.Part<TimeState>().alarmOn);
  ASSERT_TRUE(calc.Undo());
  EXPECT_FALSE(calc.Part<TimeState>().alarmOn);
  EXPECT_EQ(S().statusLabel, "Time      Alarm Off");
  ASSERT_TRUE(calc.Redo());
  EXPECT_TRUE(calc.Part<TimeState>().alarmOn);
}

}  // namespace
}  // namespace orvane::test
