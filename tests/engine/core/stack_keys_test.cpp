// The keys that work the stack, the tape they write, and their faults.
#include <gtest/gtest.h>

#include <cmath>

#include "support/keys_test.h"

namespace orvane::test {
namespace {

using StackKeys = KeysTest;

// Each keyed number gets one operand line on the tape, naming the key that ended it, and the total
// follows. LastX keeps 3, the second operand.
TEST_F(StackKeys, TwoPlusThree) {
  Keys("2 k:Return 3 +");
  EXPECT_EQ(calc.X(), 5);
  EXPECT_EQ(calc.Display(), "5,000000");
  EXPECT_EQ(TapeLines(calc), (std::vector<std::string>{Operand("2", "Enter"), Operand("3", "+"),
                                                        Total("5")}));
  EXPECT_EQ(S().lastX, 3);
}

// Before the multiplication the stack is {4,3,2,1}. X and Y combine to 12, the levels drop, and
// the top value 1 is copied down, giving {12,2,1,1}.
TEST_F(StackKeys, TwoOperandOperationOnFullStack) {
  Keys("1 k:Return 2 k:Return 3 k:Return 4 *");
  EXPECT_EQ(S().stack, (std::array<Real, 4>{12, 2, 1, 1}));
}

TEST_F(StackKeys, ArithmeticAfterEnterWritesY) {
  // With no entry in progress the operand line shows Y and LastX stays.
  Keys("8 k:Return 2 k:Return /");
  EXPECT_EQ(calc.X(), 4);
  // Index 2 is the third line, after the two Enter lines.
  EXPECT_EQ(TapeLines(calc)[2], Operand("8", "/"));
  EXPECT_EQ(S().lastX, 2);  // taken by the Enter, not by the division
}

// A key sequence paired with the single message its last key must show.
struct FaultCase {
  const char* keys;
  const char* message;
};

TEST_F(StackKeys, FaultsKeepTheStack) {
  const FaultCase cases[] = {
      {"5 k:Return 0 /", "Division by zero"},
      {"0 k:Return 0 /", "Data Error"},
      {"1X4900 k:Return 1X4000 *", "Overflow"},
      {"1X4900 k:Return 1X4000 k:Return *", "Overflow"},
      {"1X4900 k:Space k:Return 1X4000 k:Space *", "Overflow"},
      {"1X4900 k:Return 1X k:Space 50 /", "Overflow"},
  };
  for (const auto& c : cases) {
    // Everything up to the last key sets the stack up; the last key faults.
    const std::string keys = c.keys;
    // Splitting at the last space separates the setup from the faulting key, so the stack can be
    // captured just before the fault.
    const size_t last = keys.rfind(' ');
    // A fresh calculator for each row keeps one row's fault from affecting the next.
    FullCalculator fresh;
    Drive(fresh, keys.substr(0, last));
    const auto before = fresh.State().stack;
    Seen s;
    Drive(fresh, keys.substr(last + 1), &s);
    // Taken after the fault, this count is the index of the last tape line. That line must still
    // be an operand line, which starts with a space.
    const int lines = fresh.GetTape().Count();
    ASSERT_EQ(s.messages.size(), 1u) << c.keys;
    EXPECT_EQ(fresh.Display(), c.message) << c.keys;
    EXPECT_EQ(fresh.State().stack, before) << c.keys;
    // The operand line stays, no result line follows.
    EXPECT_TRUE(fresh.GetTape().Line(lines).starts_with(" ")) << c.keys;
  }
}

// A fault beeps once, leaves the stack as it was, and ends the tape with the divisor's operand
// line.
TEST_F(StackKeys, FaultLeavesStackAsBefore) {
  Keys("7 k:Return 5 k:Return 0");
  const auto before = S().stack;
  Keys("/");
  EXPECT_EQ(S().stack, before);
  EXPECT_EQ(calc.Display(), "Division by zero");
  EXPECT_EQ(seen.beeps, 1);
  EXPECT_EQ(TapeLines(calc).back(), Operand("0", "/"));
}

// From {4,3,2,1}, B65 swaps X and Y to give {3,4,2,1}. B75 then brings the top level to X, giving
// {1,3,4,2}. Later, B55 brings LastX 6 back into X and writes a "Last X" line above the result.
TEST_F(StackKeys, SwapRollLastX) {
  Keys("1 k:Return 2 k:Return 3 k:Return 4 B65");
  EXPECT_EQ(S().stack, (std::array<Real, 4>{3, 4, 2, 1}));
  Keys("B75");
  EXPECT_EQ(S().stack, (std::array<Real, 4>{1, 3, 4, 2}));
  EXPECT_EQ(TapeLines(calc).back(), Total("1"));
  Keys("k:Escape 6 +");  // LastX := 6
  Keys("B55");
  EXPECT_EQ(calc.X(), 6);
  EXPECT_EQ(TapeLines(calc)[TapeLines(calc).size() - 2], std::string(28, ' ') + "Last X");
}

// Sto copies X into register 7 without changing the display. After Escape, Rcl puts it back in X,
// leaving Y at 0.
TEST_F(StackKeys, StoAndRclWithTenRegisters) {
  Keys("42 S 7");
  EXPECT_EQ(S().registers[7], 42);
  EXPECT_EQ(calc.Display(), "42");
  EXPECT_EQ(TapeLines(calc).back(), Operand("42", "Sto 7"));
  Keys("k:Escape R 7");
  EXPECT_EQ(calc.X(), 42);
  EXPECT_EQ(calc.Y(), 0);
  EXPECT_EQ(TapeLines(calc).back(), Operand("42", "Rcl 7"));
}

// With 100 registers, the first register digit leaves the entry waiting and disables B74, and the
// second digit completes register 07. The sequence "9 B45 5 5" stores 9 in register 55, which
// survives the switch back to ten registers.
TEST_F(StackKeys, HundredRegistersNeedTwoDigits) {
  Keys("BMem100 5 B45 0");
  EXPECT_TRUE(S().registerEntry.waiting);
  EXPECT_EQ(calc.Display(), "0");
  EXPECT_FALSE(calc.Face(KeyId::B74).enabled);
  EXPECT_TRUE(calc.Face(KeyId::B71).enabled);
  Keys("7");
  EXPECT_FALSE(S().registerEntry.waiting);
  EXPECT_EQ(S().registers[7], 5);
  EXPECT_EQ(TapeLines(calc).back(), Operand("5", "Sto 07"));
  EXPECT_TRUE(calc.Face(KeyId::B74).enabled);
  // Back to 10 registers: 10..99 keep their values.
  Keys("9 B45 5 5 BMem10 B35 5");
  EXPECT_EQ(S().registers[55], 9);
  EXPECT_EQ(calc.X(), S().registers[5]);
}

// Escape cancels the waiting Sto, so the next 4 extends the entry to 34 instead of choosing
// register 4.
TEST_F(StackKeys, NonDigitKeyCancelsRegisterEntry) {
  Keys("3 S k:Escape 4");
  EXPECT_EQ(S().registers[4], 0);
  EXPECT_EQ(calc.Display(), "34");
  EXPECT_EQ(calc.X(), 34);
  EXPECT_TRUE(calc.Face(KeyId::B74).enabled);
  Keys("k:Return 5 R +");  // "+" cancels the recall and does nothing else
  EXPECT_EQ(calc.Display(), "5");
  EXPECT_EQ(calc.X(), 5);
}

// Worked through, (1+2i)(3+4i) = 3+4i+6i-8 = -5+10i. Sto and Rcl here use complexRegisters, so
// registers[3] stays 0.
TEST_F(StackKeys, ComplexArithmeticAndRegisters) {
  Keys("BMode8 1 k:I 2 k:Return 3 k:I 4 *");
  EXPECT_EQ(S().complexStack[0], Complex(-5, 10));
  EXPECT_EQ(calc.Display(), "-5+10i");
  Keys("S 3 k:Escape R 3");
  EXPECT_EQ(S().complexRegisters[3], Complex(-5, 10));
  EXPECT_EQ(S().complexStack[0], Complex(-5, 10));
  Keys("k:Escape /");
  EXPECT_EQ(calc.Display(), "Division by zero");
  Keys("k:Escape 1 k:I 1 -");  // 0 - (1+i): CE left 0 in X
  EXPECT_EQ(S().complexStack[0], Complex(-1, -1));
  EXPECT_EQ(S().registers[3], 0);
}

// Infinity and NaN move through the swap and roll keys unchanged. Enter on NaN reports Data Error.
TEST_F(StackKeys, InfinityAndNanOnTheStack) {
  calc.SetX(INFINITY);
  calc.SetLevel(1, NAN);
  Keys("B65");
  EXPECT_TRUE(std::isnan(calc.X()));
  Keys("k:Return");
  EXPECT_EQ(calc.Display(), "Data Error");
  Keys("B75 B75");
  EXPECT_TRUE(std::isinf(calc.X()));
  Keys("1 +");  // infinity plus one stays infinity: no new fault
  EXPECT_TRUE(std::isinf(calc.X()));
}

TEST_F(StackKeys, TapeKeepsTheLastHundredLines) {
  for (int i = 0; i < 60; ++i) Keys("1 k:Return");
  const Tape& t = calc.GetTape();
  EXPECT_EQ(t.Count(), 60);
  for (int i = 0; i < 60; ++i) Keys("2 k:Return");
  EXPECT_EQ(t.Count(), 100);
  EXPECT_EQ(t.Line(1), Operand("1", "Enter"));
  EXPECT_EQ(t.Line(100), Operand("2", "Enter"));
  EXPECT_EQ(t.VisibleEntry(14), Operand("2", "Enter"));
  for (int i = 0; i < 200; ++i) calc.ScrollTapeUp();
  EXPECT_EQ(t.LastShown(), 14);  // the first visible entry is line 1
  calc.ScrollTapeDown();
  EXPECT_EQ(t.LastShown(), 15);
  Keys("3 k:Return");
  EXPECT_EQ(t.LastShown(), 100);
}

// AppendTape cuts a 400-character line to 255.
TEST_F(StackKeys, TapeLinesAreCut) {
  calc.AppendTape(std::string(400, 'x'));
  EXPECT_EQ(calc.GetTape().Line(1).size(), 255u);
}

TEST_F(StackKeys, RecallFromTape) {
  Keys("2 k:Return 3 +");  // view: ..., " 2 Enter", " 3 +", "Total:5"
  Keys("tape:14");
  EXPECT_EQ(calc.X(), 5);
  EXPECT_EQ(calc.Y(), 5);
  Keys("tape:12");
  EXPECT_EQ(calc.X(), 2);
  EXPECT_EQ(S().stack, (std::array<Real, 4>{2, 5, 5, 0}));
  Keys("7");  // the recall ended the entry: a new number pushes
  EXPECT_EQ(calc.Y(), 2);
}

TEST_F(StackKeys, RecallReadsBeforeItLifts) {
  Keys("1 k:Return 2 k:Return 3 k:Return 4");
  calc.AppendTape("Dist:" + FormatTapeText(1.5L, ','));
  calc.AppendTape("Angle:" + FormatTapeText(-45, ','));
  calc.AppendTape(std::string(28, ' ') + "Last X");
  calc.AppendTape(" INF                        Enter");
  const auto before = S().stack;
  Keys("tape:1");  // an empty line: nothing happens
  EXPECT_EQ(S().stack, before);
  Keys("tape:13");  // a label only
  EXPECT_EQ(S().stack, before);
  Keys("tape:14");  // cannot be read: Data Error, nothing lost
  EXPECT_EQ(calc.Display(), "Data Error");
  EXPECT_EQ(S().stack, before);
  // The label before the colon is skipped and the value is read with the comma separator.
  Keys("tape:11");
  EXPECT_EQ(calc.X(), 1.5L);
  Keys("tape:12");
  EXPECT_EQ(calc.X(), -45);
  // Each recall lifts the stack: {4,3,2,1} becomes {1.5,4,3,2} and then {-45,1.5,4,3}.
  EXPECT_EQ(S().stack, (std::array<Real, 4>{-45, 1.5L, 4, 3}));
}

// Outside complex mode, a complex tape line yields only its real part. In complex mode, X gets
// both parts.
TEST_F(StackKeys, RecallComplexLine) {
  Keys("BMode8 1 k:I 2 k:Return B15 BMode1");
  Keys("tape:14");
  EXPECT_EQ(calc.X(), 1);
  Keys("B15 BMode8 tape:14");
  EXPECT_EQ(S().complexStack[0], Complex(1, 2));
  EXPECT_EQ(S().complexStack[1], Complex(1, 2));
}

// Edits to the snapshot leave the live stack untouched until RestoreStack copies the snapshot in.
TEST_F(StackKeys, SnapshotAndRestore) {
  Keys("1 k:Return 2 k:Return 3");
  calc.SnapshotStack();
  EditState(calc, [](CalcState& s) { s.snapshot[0] = 30; });  // what a program leaves in its X
  EXPECT_EQ(calc.X(), 3);                // the stack itself waits
  calc.RestoreStack();
  EXPECT_EQ(S().stack, (std::array<Real, 4>{30, 2, 1, 0}));
}

// CA empties the stack, the registers and the tape, and resets the display to "0".
TEST_F(StackKeys, ClearAll) {
  Keys("5 S 3 k:Return 7 B25");
  Keys("B84");  // CA at Fn 1
  EXPECT_EQ(S().stack, (std::array<Real, 4>{}));
  EXPECT_EQ(S().registers[3], 0);
  EXPECT_EQ(calc.GetTape().Count(), 0);
  EXPECT_EQ(calc.Display(), "0");
}

}  // namespace
}  // namespace orvane::test

#include "engine/core/listing.h"

namespace orvane::test {
namespace {

// An empty tape still lists a rule, the title, the given date and a rule, then a closing rule and
// "End.".
TEST(Listing, EmptyTape) {
  Tape t;
  const std::string rule = "      " + std::string(37, '_');
  EXPECT_EQ(TapeListing(t, "12/12/26"),
            (std::vector<std::string>{rule, "      Orvane2 Listing", "      12/12/26", rule, rule,
                                      "      End."}));
}

// 100 lines give 106 entries: four header lines, one line per tape line, and two closing lines.
// The entry at l[4 + 6] is therefore the seventh tape line.
TEST(Listing, NumbersLines) {
  Tape t;
  for (int i = 1; i <= 100; ++i) t.Append("line " + std::to_string(i));
  auto l = TapeListing(t, "d");
  ASSERT_EQ(l.size(), 106u);
  EXPECT_EQ(l[4 + 6], "       7   line 7");
  EXPECT_EQ(l[4 + 99], "      100   line 100");
}

}  // namespace
}  // namespace orvane::test
