// The entry line driven from the keys: what the display shows and what X holds.
#include <gtest/gtest.h>

#include "support/keys_test.h"

namespace orvane::test {
namespace {

using Entry = KeysTest;

TEST_F(Entry, DigitsPushOnceAtTheFirstDigit) {
  Keys("1 k:Return 2 k:Return 3 k:Return 4");
  EXPECT_EQ(S().stack, (std::array<Real, 4>{4, 3, 2, 1}));
  Keys("5");  // a push with four levels loses the old T
  EXPECT_EQ(S().stack, (std::array<Real, 4>{45, 3, 2, 1}));
  Keys("k:Return 6");
  EXPECT_EQ(S().stack, (std::array<Real, 4>{6, 45, 3, 2}));
}

TEST_F(Entry, EnterWithNothingTypedDuplicates) {
  Keys("5 k:Return k:Return k:Return");
  EXPECT_EQ(S().stack, (std::array<Real, 4>{5, 5, 5, 0}));
  EXPECT_EQ(calc.Display(), "5,000000");
}

TEST_F(Entry, PointThenEnterPushesTwice) {
  Keys("7 k:Return . k:Return");
  EXPECT_EQ(S().stack, (std::array<Real, 4>{7, 7, 7, 0}));
}

TEST_F(Entry, TwentyFirstCharacterOverflows) {
  Keys("12345678901234567890");
  EXPECT_EQ(calc.Display(), "12345678901234567890");
  EXPECT_EQ(calc.X(), 12345678901234567890.0L);
  Keys("1");
  EXPECT_EQ(calc.Display(), "Overflow");
  EXPECT_EQ(seen.beeps, 1);
  Keys("2");  // a new number, pushed
  EXPECT_EQ(calc.X(), 2);
  EXPECT_EQ(calc.Y(), 123456789012345678901.0L);
}

TEST_F(Entry, ExponentAndDelete) {
  Keys("1 X");
  EXPECT_EQ(calc.Display(), "1E");
  Keys("k:Backspace");
  EXPECT_EQ(calc.Display(), "1");
  Keys(".");  // the separator may be typed again
  EXPECT_EQ(calc.Display(), "1,");
  Keys("5 X k:Backspace .");  // Del of the "E" keeps the separator typed before it
  EXPECT_EQ(calc.Display(), "1,5");
  Keys("X 3");
  EXPECT_EQ(calc.X(), 1500);
  Keys(".");  // no separator in an exponent
  EXPECT_EQ(calc.Display(), "1,5E3");
}

TEST_F(Entry, ChangeSign) {
  Keys("1 X k:Space");
  EXPECT_EQ(calc.Display(), "1E-");
  Keys("k:Space");  // a second +/- flips the mantissa
  EXPECT_EQ(calc.Display(), "-1E-");
  Keys("2");
  EXPECT_EQ(calc.X(), -0.01L);
  Keys("k:Return k:Space");  // a finished number
  EXPECT_EQ(calc.X(), 0.01L);
  EXPECT_EQ(calc.Display(), "0,010000");
}

TEST_F(Entry, DeleteToNothing) {
  Keys("9 k:Return 4 k:Backspace");
  EXPECT_EQ(calc.X(), 0);
  EXPECT_EQ(calc.Y(), 9);  // the push of the first digit stays
  EXPECT_EQ(calc.Display(), "0,000000");
  Keys("k:Backspace");  // nothing in progress: nothing happens
  EXPECT_EQ(calc.Y(), 9);
  Keys("1 k:Space k:Backspace");
  EXPECT_EQ(calc.Display(), "0");
}

TEST_F(Entry, ClearEntry) {
  Keys("3 k:Return 45 k:Escape");
  EXPECT_EQ(calc.Display(), "0,");
  EXPECT_EQ(calc.X(), 0);
  EXPECT_EQ(calc.Y(), 3);
  Keys("7");  // CE ended the entry: the next digit pushes
  EXPECT_EQ(calc.Y(), 0);
}

TEST_F(Entry, NumbersTooLargeToReadOverflow) {
  Keys("9 X 5000");
  EXPECT_EQ(calc.Display(), "Overflow");
  ASSERT_EQ(seen.messages.size(), 1u);
  EXPECT_EQ(seen.messages[0], "Overflow");
}

TEST_F(Entry, EveryEditKeepsTheEntryLimit) {
  Keys("1234567890123456789 . .");
  EXPECT_EQ(calc.Display(), "1234567890123456789,");
  Keys("k:Space");
  EXPECT_EQ(calc.Display(), "Overflow");
}

TEST_F(Entry, IntegerModeBases) {
  Keys("BMode3 255");
  EXPECT_EQ(calc.Display(), "255");
  Keys("B15 BMode2");  // Hex
  EXPECT_EQ(calc.Display(), "FF");
  Keys("B15 BMode3");  // Bin
  EXPECT_EQ(calc.Display(), "11111111");
  Keys("k:Escape 1 0");
  EXPECT_EQ(calc.Display(), "00010");
  EXPECT_EQ(calc.X(), 2);
  Keys("B15 BMode2 k:Escape 1 F");
  EXPECT_EQ(calc.Display(), "1F");
  EXPECT_EQ(calc.X(), 31);
  Keys("B15 BMode1 k:Escape 1 F");  // letters are digits only in base 16
  EXPECT_EQ(calc.Display(), "1");
}

TEST_F(Entry, IntegerModeOverflowOnBaseChange) {
  Keys("65536 BMode3 B15 BMode3");
  EXPECT_EQ(calc.Display(), "Overflow");
  EXPECT_EQ(calc.X(), 65536);  // X keeps its value
  EXPECT_EQ(S().base, 2);
  Keys("B15 BMode4");
  EXPECT_EQ(S().mode, kModeScientific);
  Keys("k:Escape 1 X 19 BMode3");  // beyond 64 bits
  EXPECT_EQ(calc.Display(), "Overflow");
  EXPECT_EQ(S().mode, kModeInteger);
}

TEST_F(Entry, ComplexEntry) {
  Keys("BMode8 3 k:I 4");
  EXPECT_EQ(calc.Display(), "3+4i");
  EXPECT_EQ(S().complexStack[0], Complex(3, 4));
  Keys("k:Space");
  EXPECT_EQ(calc.Display(), "3-4i");
  Keys("X 2");
  EXPECT_EQ(calc.Display(), "3-4E2i");
  EXPECT_EQ(S().complexStack[0], Complex(3, -400));
  Keys("k:Backspace k:Backspace k:Backspace");
  EXPECT_EQ(calc.Display(), "3-i");
  Keys("k:Backspace");  // the sign goes, and the "i" with it
  EXPECT_EQ(calc.Display(), "3");
  Keys(". 5 X k:Space 1");
  EXPECT_EQ(S().complexStack[0], Complex(0.35, 0));
  Keys("k:Return");
  EXPECT_EQ(calc.Display(), "0,35+0i");
  EXPECT_EQ(S().stack[0], 0);  // the real stack is untouched
}

TEST_F(Entry, ComplexDeleteToNothingDropsBack) {
  Keys("BMode8 2 k:I 1 k:Return 5 k:Backspace");
  EXPECT_EQ(S().complexStack[0], Complex(2, 1));
  EXPECT_EQ(calc.Display(), "2+1i");
}

TEST_F(Entry, ComplexAndRealXAreIndependent) {
  Keys("42 BMode8 1 k:I 1 B15 BMode1");
  EXPECT_EQ(calc.Display(), "42,000000");
  EXPECT_EQ(S().complexStack[0], Complex(1, 1));
}

}  // namespace
}  // namespace orvane::test
