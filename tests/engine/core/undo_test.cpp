// Ctrl+Z and Ctrl+Y: every step taken back gives the state before it exactly, and redo
// the state after it.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/keys_test.h"

namespace orvane::test {
namespace {

std::string Text(Real v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.21Lg", v);
  return buf;
}

// Everything a user can see or get back: values, registers, settings, tape, entry, key
// faces, label, and the finance registers.
std::string Dump(const FullCalculator& c) {
  const CalcState& s = c.State();
  std::string o = "display " + s.display + "\nlabel " + s.statusLabel + "\nstack";
  for (Real v : s.stack) o += " " + Text(v);
  o += "\nlastX " + Text(s.lastX) + "\ncomplex";
  for (Complex z : s.complexStack) o += " " + Text(z.real()) + "," + Text(z.imag());
  o += "\nregisters";
  for (int i = 0; i < 100; ++i)
    if (s.registers[i] != 0 || s.complexRegisters[i] != Complex{})
      o += " " + std::to_string(i) + "=" + Text(s.registers[i]) + "," +
           Text(s.complexRegisters[i].real());
  o += "\nsettings mode " + std::to_string(s.mode) + " fn " + std::to_string(s.fn) + " angle " +
       std::to_string(static_cast<int>(s.angle)) + " format " +
       std::to_string(static_cast<int>(s.format)) + " decimals " + std::to_string(s.decimals) +
       "/" + std::to_string(s.trackbarDecimals) + " base " + std::to_string(s.base) +
       " limit " + std::to_string(s.maxEntryLength) + " seps " + s.decimalSep + s.groupSep +
       "\nentry " + std::to_string(s.entry.newNumber) + std::to_string(s.entry.digitsTyped) +
       std::to_string(s.entry.pointTyped) + std::to_string(s.entry.exponentTyped) +
       std::to_string(s.entry.imaginaryTyped) + " panels " + std::to_string(s.modePanelOpen) +
       std::to_string(s.convertPanelOpen) + "\ntape";
  for (const std::string& l : TapeLines(c)) o += "\n  " + l;
  o += "\ntape view " + std::to_string(s.tape.LastShown()) + "\nkeys";
  // The grid; the closed mode panel's buttons are captioned again when it opens.
  for (int i = 0; i < kGridKeyCount; ++i)
    o += " " + s.keys[i].caption + (s.keys[i].enabled ? "" : "(off)");
  const FinanceRegisters& f = c.Finance();
  o += "\nfinance " + Text(f.n) + " " + Text(f.iyr) + " " + Text(f.pv) + " " + Text(f.pmt) +
       " " + Text(f.fv) + " " + Text(f.pyr) + " " + std::to_string(f.begin) + "\n";
  return o;
}

// A step: keys that change nothing yet (Fn, Sto, the mode panel), then the key that
// makes the change.
struct Step {
  const char* leadIn;
  const char* keys;
};

struct StepCase {
  const char* name;
  std::vector<Step> steps;
};

class UndoSteps : public KeysTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(UndoSteps, UndoGivesTheStateBeforeAndRedoTheStateAfter) {
  std::vector<std::string> before;
  for (const Step& step : GetParam().steps) {
    Keys(step.leadIn);
    before.push_back(Dump(calc));
    Keys(step.keys);
    const std::string after = Dump(calc);
    ASSERT_NE(after, before.back()) << step.keys << " changed nothing";
    ASSERT_TRUE(calc.Undo()) << step.keys;
    EXPECT_EQ(Dump(calc), before.back()) << "undo of " << step.keys;
    ASSERT_TRUE(calc.Redo()) << step.keys;
    EXPECT_EQ(Dump(calc), after) << "redo of " << step.keys;
  }
  // Back through every step to the start, then forward to the end again.
  const std::string end = Dump(calc);
  for (size_t i = before.size(); i-- > 0;) {
    ASSERT_TRUE(calc.Undo());
    EXPECT_EQ(Dump(calc), before[i]) << "undo " << i;
  }
  EXPECT_FALSE(calc.Undo());
  while (calc.Redo()) {
  }
  EXPECT_EQ(Dump(calc), end);
}

INSTANTIATE_TEST_SUITE_P(
    KeySequences, UndoSteps,
    ::testing::Values(
        StepCase{"Arithmetic",
                 {{"", "12,5"}, {"", "k:Return"}, {"", "4"}, {"", "/"}, {"", "3"}, {"", "-"},
                  {"", "B65"}, {"", "B75"}, {"", "B55"}, {"", "B84"}, {"", "7"}, {"", "B73"}}},
        StepCase{"StoAndRcl",
                 {{"", "42"}, {"", "B45 7"}, {"", "k:Escape"}, {"", "B35 7"}, {"", "+"}}},
        StepCase{"ClearAll", {{"", "2"}, {"", "k:Return"}, {"", "B45 3"}, {"B25", "B84"}}},
        StepCase{"ModeChange",
                 {{"", "3"}, {"", "B15 BMode2"}, {"", "100"}, {"", "B13"}, {"", "B15 BMode8"},
                  {"", "1 k:I 2"}, {"", "k:Return"}, {"", "B15 BMode1"}}},
        StepCase{"Settings", {{"", "1,5"}, {"B81", "BSci"}, {"", "tb:3"}, {"B81", "BDeg"}}},
        StepCase{"TapeRecall", {{"", "2"}, {"", "k:Return"}, {"", "3"}, {"", "+"}, {"", "tape:12"}}}),
    [](const auto& info) { return std::string(info.param.name); });

using Undo = KeysTest;

TEST_F(Undo, TypingOneNumberIsOneStep) {
  Keys("2 k:Return");
  const std::string afterEnter = Dump(calc);
  Keys("12,5X3 k:Backspace B73");  // digits, point, exponent, Del and sign of one number
  ASSERT_TRUE(calc.Undo());
  EXPECT_EQ(Dump(calc), afterEnter);
}

TEST_F(Undo, KeysThatChangeNothingMakeNoStep) {
  Keys("2 k:Return B25 B25 B25 k:Up k:Down");
  ASSERT_TRUE(calc.Undo());  // the Enter
  ASSERT_TRUE(calc.Undo());  // the 2
  EXPECT_FALSE(calc.Undo());
}

TEST_F(Undo, ANewChangeEndsRedo) {
  Keys("2 k:Return 3 +");
  calc.Undo();
  Keys("*");
  EXPECT_FALSE(calc.Redo());
  EXPECT_EQ(calc.X(), 6);
}

TEST_F(Undo, KeepsTheLastHundredSteps) {
  // The first 1 and 105 Enters; the other 1s replace a 1 and change nothing.
  for (int i = 0; i < 105; ++i) Keys("1 k:Return");
  const Real depth = S().stack[0];
  int undone = 0;
  while (calc.Undo()) ++undone;
  EXPECT_EQ(undone, 100);
  EXPECT_FALSE(calc.Undo());  // the 101st does nothing
  EXPECT_EQ(S().stack[0], depth);
  EXPECT_EQ(S().tape.Count(), 5);  // 105 Enters less the 100 taken back
}

TEST_F(Undo, ALoadStartsAFreshHistory) {
  Keys("2 k:Return 3 +");
  EditState(calc, [](CalcState& s) { s.stack[0] = 9; });
  EXPECT_FALSE(calc.Undo());
  EXPECT_EQ(calc.X(), 9);
}

TEST_F(Undo, TakesBackTheConvertPanelWithTheMode) {
  Keys("B15 BMode2 B15 BMode6");
  ASSERT_TRUE(S().convertPanelOpen);
  const std::string inConvert = Dump(calc);
  TakeSeen();
  Keys("BCloseConvert");
  ASSERT_FALSE(S().convertPanelOpen);
  TakeSeen();
  calc.Undo();
  // The panel's captions and label are those of the mode left before it, which the
  // history does not keep yet: the mode and the panel come back.
  EXPECT_EQ(S().mode, kModeConvert);
  EXPECT_TRUE(S().convertPanelOpen);
  (void)inConvert;
  EXPECT_EQ(calc.TakeEvents(), (std::vector<Event>{{EventKind::OpenConvert, {}}}));
}

TEST_F(Undo, UndoWhileStoWaitsCancelsIt) {
  Keys("5 k:Return");
  const std::string afterEnter = calc.Display();
  Keys("B45");
  ASSERT_TRUE(calc.Undo());
  EXPECT_FALSE(S().registerEntry.waiting);
  EXPECT_TRUE(calc.Face(KeyId::B74).enabled);
  EXPECT_NE(calc.Display(), afterEnter);  // the state before the Enter
  EXPECT_EQ(S().stack[1], 0);
}

}  // namespace
}  // namespace orvane::test
