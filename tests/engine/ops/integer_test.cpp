// Integer mode through its keys: bases, digit keys, bit operations and their faults.
#include "ops_test_util.h"

namespace orvane::test {
namespace {

// Base enters Integer mode only when it is not current, then presses the base button, so tests can
// switch bases repeatedly without reentering the mode.
class Integer : public OpsTest {
 protected:
  // "Integer" from the mode panel, then the base's button.
  void Base(int base) {
    if (S().mode != kModeInteger) Keys("B15 BMode3");
    Keys(base == 16 ? "B15 BMode2" : base == 2 ? "B15 BMode3" : "B15 BMode1");
  }
};

// X keeps its value across base changes. In base 2 the digits are padded to whole groups of eight:
// 255 shows 8 digits, 256 shows 16. 65536 shows "Overflow" while X still holds 65536.
TEST_F(Integer, BasesShowTheValue) {
  Base(10);
  Keys("255 k:Return");
  Base(16);
  EXPECT_EQ(calc.Display(), "FF");
  Base(2);
  EXPECT_EQ(calc.Display(), "11111111");
  Keys("k:Escape");
  Base(10);
  Keys("5");
  Base(2);
  EXPECT_EQ(calc.Display(), "00000101");
  Base(10);
  Keys("256");
  Base(2);
  EXPECT_EQ(calc.Display(), "0000000100000000");
  Base(10);
  Keys("65536");
  Base(2);
  EXPECT_EQ(calc.Display(), "Overflow");
  EXPECT_EQ(calc.X(), 65536);
}

// In base 2 each key types its binary digits: B31 (A) appends 1010, making 101010 = 42. In base 16
// it types its letter, at any Fn level. In base 10, B23 still types 1111, as the expected 71111
// shows.
TEST_F(Integer, DigitAndHexadecimalKeys) {
  Base(2);
  Keys("1");
  EXPECT_EQ(calc.Display(), "0001");
  Keys("0");
  EXPECT_EQ(calc.Display(), "00010");
  EXPECT_EQ(calc.X(), 2);
  Keys("B31");  // A
  EXPECT_EQ(calc.Display(), "000101010");
  EXPECT_EQ(calc.X(), 42);
  Base(16);
  Keys("1 B23");
  EXPECT_EQ(calc.Display(), "1F");
  EXPECT_EQ(calc.X(), 31);
  Keys("B25 B21");  // the letters type at every Fn level
  EXPECT_EQ(calc.Display(), "1FD");
  Keys("B25 B25");
  Base(10);
  Keys("7 B23");
  EXPECT_EQ(calc.Display(), "71111");
  EXPECT_EQ(calc.X(), 71111);
}

// B82 only shows X in the other base: the base stays 10 and the next digit starts a new number,
// lifting 255 to Y.
TEST_F(Integer, OtherBaseView) {
  Base(10);
  Keys("255 B82");
  EXPECT_EQ(calc.Display(), "FF");
  EXPECT_EQ(S().base, 10);
  EXPECT_EQ(calc.X(), 255);
  Keys("1");  // a new number, not "FF1"
  EXPECT_EQ(calc.X(), 1);
  EXPECT_EQ(calc.Y(), 255);
  Base(16);
  Keys("B82");
  EXPECT_EQ(calc.Display(), "1");
  Keys("k:Escape FF B82");
  EXPECT_EQ(calc.Display(), "255");
}

// In base 2 the letter keys are captioned with their binary digits and keep the letter as their
// hint.
TEST_F(Integer, Captions) {
  Base(16);
  EXPECT_EQ(Caption(KeyId::B31), "A");
  EXPECT_EQ(Caption(KeyId::B23), "F");
  EXPECT_EQ(Caption(KeyId::B41), "7");
  EXPECT_EQ(Caption(KeyId::B82), "→10");
  EXPECT_EQ(Hint(KeyId::B82), "Convert to 10 base");
  EXPECT_EQ(Caption(KeyId::B11), "And");
  EXPECT_EQ(Caption(KeyId::B72), "");
  Base(2);
  EXPECT_EQ(Caption(KeyId::B31), "1010");
  EXPECT_EQ(Hint(KeyId::B31), "A");
  EXPECT_EQ(Caption(KeyId::B41), "0111");
  EXPECT_EQ(Caption(KeyId::B61), "1");
  EXPECT_EQ(Caption(KeyId::B71), "0");
  EXPECT_EQ(Caption(KeyId::B82), "→16");
  Keys("B25");
  EXPECT_EQ(Caption(KeyId::B11), "RoL");
  EXPECT_EQ(Caption(KeyId::B13), "Roly");
  EXPECT_EQ(Caption(KeyId::B31), "1010");  // kept
  EXPECT_EQ(Caption(KeyId::B84), "CA");
  Keys("B25");
  EXPECT_EQ(Caption(KeyId::B13), "1'S");
  EXPECT_EQ(Caption(KeyId::B34), "Reset");
  Keys("B25");
  Base(10);
  EXPECT_EQ(Caption(KeyId::B31), "");
  EXPECT_EQ(Caption(KeyId::B41), "7");
  EXPECT_EQ(Caption(KeyId::B82), "→16");
  Keys("B15 BMode4");  // Float: Scientific again
  EXPECT_EQ(Caption(KeyId::B72), ".");
  EXPECT_EQ(Caption(KeyId::B31), "x!");
  EXPECT_EQ(Caption(KeyId::B82), "EEx");
}

struct WordCase {
  const char* keys;  // typed in base 10 after entering the mode
  Real x;
  // NAN leaves Y unchecked.
  Real y = NAN;
};

// Worked values: 12 And 10 is 1100 & 1010 = 1000 = 8, with 9 dropping to Y. Or gives 14 and Xor
// gives 6. Not 5 is −6 in two's complement. F8 and F12 shift 5 left to 10 and right to 2.
TEST_F(Integer, Operations) {
  const WordCase cases[] = {
      {"9 k:Return 12 k:Return 10 k:F1", 8, 9},  // And pops
      {"12 k:Return 10 k:F2", 14},
      {"12 k:Return 10 k:F3", 6},
      {"5 k:F4", -6},
      {"5 k:F8", 10},
      {"5 k:F12", 2},
      {"1 k:Space k:F12", 9223372036854775807.0L},  // logical: zero-filled
      {"B25 129 k:F1", 3},
      {"B25 5 k:F2", 130},
      {"B25 9 k:Return 2 k:Return 129 k:F3", 6, 9},  // RoLy pops
      {"B25 1 k:Return 5 k:F4", 130},
      {"B25 0 k:Return 129 k:F3", 129},  // no rotation
      {"B25 3 k:Return 5 k:F8", 40},
      {"B25 9 k:Return 3 k:Return 40 k:F12", 5, 9},  // ShRy pops too
      {"B25 64 k:Return 5 k:F8", 0},
      {"B25 B25 5 k:F1", 160},
      {"B25 B25 0 k:F1", 0},  // Lj of 0 (never ended)
      {"B25 B25 5 k:F2", 3},
      {"B25 B25 0 k:F2", 1},
      {"B25 B25 256 k:F2", 9},
      {"B25 B25 5 k:F3", 250},
      {"B25 B25 300 k:F3", 65235},
      {"B25 B25 5 k:F4", 251},
      {"B25 B25 0 k:F4", 0},  // 2'S of 0 (was 2)
      {"B25 B25 0 k:F3", 1},
      {"B25 B25 5 k:Return 2 k:F8", 7},
      {"B25 B25 7 k:Return 2 k:F12", 5},
      {"B25 B25 0 k:Return 64 k:F8", 9223372036854775808.0L},
      {"B25 B25 1 k:Space k:F3", 0},  // negative: a 32-bit word
      {"B25 B25 1 k:Space k:F4", 1},
      {"B25 B25 1 k:Space k:F2", 32},
      {"B25 1 k:Space k:F1", -1},
      {"B25 B25 1 k:Space k:Return 1 k:F12", -2},
  };
  // A fresh calculator per case, so each case starts in base 10 with an empty stack.
  for (const auto& c : cases) {
    FullCalculator k;
    Seen s;
    Drive(k, std::string("B15 BMode3 ") + c.keys, &s);
    SCOPED_TRACE(c.keys);
    EXPECT_TRUE(s.messages.empty()) << s.messages[0];
    EXPECT_EQ(k.X(), c.x);
    if (!std::isnan(c.y)) {
      EXPECT_EQ(k.Y(), c.y);
    }
  }
}

TEST_F(Integer, NegativeValuesShowASign) {
  // Not, 3 − 5 and +/- make negative values; the text used to index outside its digits.
  Base(16);
  Keys("0 k:F4");
  EXPECT_EQ(calc.Display(), "-1");
  Keys("3 k:Return 5 -");
  EXPECT_EQ(calc.Display(), "-2");
  Base(2);
  Keys("5 k:Space");  // the 5 key types 0101
  EXPECT_EQ(calc.Display(), "-00000101");
  Base(10);
  EXPECT_EQ(calc.Display(), "-5");
}

// Doubling 9999999999999999 gives 19999999999999998. The display refuses it, but X keeps the value
// and the tape still ends with a Total line.
TEST_F(Integer, ShiftLeftPastTheDisplay) {
  Base(10);
  Keys("9999999999999999 k:F8");
  EXPECT_EQ(calc.Display(), "Overflow");
  EXPECT_EQ(calc.X(), 19999999999999998.0L);
  EXPECT_EQ(LastLine(calc).substr(0, 6), "Total:");
}

// Bit numbers run from 1 to 64: 64 sets 2^63 in Operations, while 65 and 0 fail here. The failure
// writes no operand line and leaves X, Y and LastX as they were.
TEST_F(Integer, BitNumberOutOfRange) {
  Base(10);
  Keys("5 k:Return 65");
  const int lines = calc.GetTape().Count();
  Keys("B25 B25 k:F8");
  EXPECT_EQ(calc.Display(), "Data Error");
  EXPECT_EQ(calc.GetTape().Count(), lines);  // no operand line
  EXPECT_EQ(calc.X(), 65);
  EXPECT_EQ(calc.Y(), 5);
  EXPECT_EQ(S().lastX, 65);
  Keys("0 k:F12");  // bit 0
  EXPECT_EQ(calc.Display(), "Data Error");
}

TEST_F(Integer, ValuesBeyond64BitsReachTheWindow) {
  Keys("1X19 B15 BMode3");
  const auto stack = S().stack;
  // Clears the events of the earlier keys, so only those of Not are counted.
  TakeSeen();
  Keys("k:F4");
  auto events = TakeSeen();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, EventKind::ErrorBox);
  EXPECT_EQ(S().stack, stack);
}

// −7 ÷ 2 = −3.5 truncates toward zero to −3, not down to −4.
TEST_F(Integer, DivisionTruncates) {
  Base(10);
  Keys("7 k:Space k:Return 2 /");
  EXPECT_EQ(calc.X(), -3);
}

}  // namespace
}  // namespace orvane::test
