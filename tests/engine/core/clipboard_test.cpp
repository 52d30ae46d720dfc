// Ctrl+C gives X as text; Ctrl+V types a number from text as its keys would, or refuses
// the text and changes nothing.
#include <gtest/gtest.h>

#include "support/keys_test.h"

namespace orvane::test {
namespace {

using Clipboard = KeysTest;

struct PasteCase {
  const char* setup;  // keys before the paste
  const char* text;
  const char* display;  // after the paste
  Real x;
};

TEST_F(Clipboard, PasteTypesTheNumber) {
  const PasteCase cases[] = {
      {"", "1234,5", "1234,5", 1234.5L},
      {"", "1.5", "1,5", 1.5L},
      {"", "1 234 567,25", "1234567,25", 1234567.25L},
      {"", "1,234,567.25", "1234567,25", 1234567.25L},
      {"", "1.234.567,25", "1234567,25", 1234567.25L},
      {"", "1.234.567", "1234567", 1234567},
      {"", "\xC2\xA0-2,5e-3\n", "-2,5E-3", -0.0025L},
      {"", "+7E+2", "7E2", 700},
      {"", "\xE2\x88\x92" "3", "-3", -3},
      {"", ".5", ",5", 0.5L},
      {"BDSPoint", "2,5", "2.5", 2.5L},
      {"B15 BMode3 BMode2", "ff", "FF", 255},  // Integer mode, Hex
  };
  // Each case starts from a new calculator, so a setup such as BDSPoint or the Integer mode switch
  // never reaches the next case.
  for (const PasteCase& c : cases) {
    FullCalculator fresh;
    Drive(fresh, c.setup);
    fresh.Paste(c.text);
    EXPECT_EQ(fresh.Display(), c.display) << c.text;
    EXPECT_EQ(fresh.X(), c.x) << c.text;
  }
}

// The paste ends the typed "8" and pushes 12, giving 12, 8, 7, 0; "+" then adds 12 and 8 to make
// 20.
TEST_F(Clipboard, PasteIsANewNumberThatLiftsTheStack) {
  Keys("7 k:Return 8");
  calc.Paste("12");
  EXPECT_EQ(S().stack, (std::array<Real, 4>{12, 8, 7, 0}));
  Keys("+");
  EXPECT_EQ(calc.X(), 20);
}

// Pasted complex numbers land on the complex stack, and each paste pushes: after "2i" the previous
// value sits at level 1.
TEST_F(Clipboard, PasteInComplexMode) {
  Keys("B15 BMode8");
  calc.Paste("1,5-2i");
  EXPECT_EQ(S().complexStack[0], Complex(1.5, -2));
  calc.Paste("-3e2+4,5e-1i");
  EXPECT_EQ(S().complexStack[0], Complex(-300, 0.45));
  calc.Paste("2i");
  EXPECT_EQ(S().complexStack[0], Complex(0, 2));
  EXPECT_EQ(S().complexStack[1], Complex(-300, 0.45));
}

TEST_F(Clipboard, PasteInTimeMode) {
  Keys("B15 BMode7");
  // The pasted h:mm:ss text reaches X as 1.5, an hour and a half.
  calc.Paste("1:30:00.000");
  EXPECT_EQ(calc.X(), 1.5L);
}

TEST_F(Clipboard, TextThatIsNoNumberChangesNothing) {
  const char* texts[] = {"", "abc", "1,2,3.4.5", "12a", "1e", "--1", "1+2", "E5", "1,5.2,5",
                         "\xE2\x82\xAC" "5", "12345678901234567890123"};
  Keys("7 k:Return 8");
  for (const char* text : texts) {
    const CalcState before = S();
    // This drains the events queued so far, so the check below sees only what this paste raised: a
    // Beep, then a Notice.
    calc.TakeEvents();
    calc.Paste(text);
    EXPECT_EQ(S().display, before.display) << text;
    EXPECT_EQ(S().stack, before.stack) << text;
    EXPECT_EQ(S().entry.newNumber, before.entry.newNumber) << text;
    EXPECT_EQ(S().tape.Count(), before.tape.Count()) << text;
    const auto events = calc.TakeEvents();
    ASSERT_EQ(events.size(), 2u) << text;
    EXPECT_EQ(events[0].kind, EventKind::Beep);
    EXPECT_EQ(events[1].kind, EventKind::Notice);
  }
  // After every refused paste the "8" still being typed takes the next digit, giving "89".
  Keys("9");  // the entry goes on where it was
  EXPECT_EQ(calc.Display(), "89");
}

TEST_F(Clipboard, DigitsOutsideTheBaseAreRefused) {
  // In base 2 the "2" of "102" is no digit, so X is kept; "101" then reads as 5.
  Keys("B15 BMode3 BMode3");  // Integer mode, Bin
  const Real x = calc.X();
  calc.Paste("102");
  EXPECT_EQ(calc.X(), x);
  calc.Paste("101");
  EXPECT_EQ(calc.X(), 5);
}

// One Undo takes back both the value and its push: X is 7 again and Y is 0.
TEST_F(Clipboard, PasteIsOneStepToUndo) {
  Keys("7 k:Return");
  calc.Paste("12,5");
  ASSERT_TRUE(calc.Undo());
  EXPECT_EQ(S().stack[1], 0);
  EXPECT_EQ(calc.X(), 7);
}

TEST_F(Clipboard, CopyTextAsShownAndInFullPrecision) {
  // 1234567 / 3 = 411522.333…; CopyText(false) gives the shown text, with its group space and six
  // decimals, while CopyText(true) gives more decimals and no grouping.
  Keys("1234567 k:Return 3 /");
  EXPECT_EQ(calc.CopyText(false), "411 522,333333");
  EXPECT_EQ(calc.CopyText(true), "411522,333333333333");
  // What was copied pastes back to the same value.
  calc.Paste(calc.CopyText(false));
  EXPECT_EQ(calc.X(), 411522.333333L);
  // In Complex mode the copied text starts with the real part 2.
  Keys("B15 BMode8 2 k:I 3 k:Return");
  EXPECT_EQ(calc.CopyText(false).find("2"), 0u);
}

}  // namespace
}  // namespace orvane::test
