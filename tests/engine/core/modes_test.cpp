// Fn levels, the mode panel, the options panel, captions, the status label, the keyboard.
#include <gtest/gtest.h>

#include "support/keys_test.h"

namespace orvane::test {
namespace {

using Modes = KeysTest;

TEST_F(Modes, FreshStart) {
  EXPECT_EQ(S().angle, AngleMode::Rad);
  EXPECT_EQ(S().format, NumberFormat::Fix);
  EXPECT_EQ(S().decimals, 6);
  EXPECT_EQ(S().decimalSep, ',');
  EXPECT_EQ(S().groupSep, ' ');
  EXPECT_FALSE(S().registers100);
  EXPECT_EQ(calc.StatusLabel(), "Scientific  Rad  Base:10  Fix    Alarm Off");
  EXPECT_EQ(Caption(KeyId::B75), "R↓");
  EXPECT_EQ(calc.Face(KeyId::B42).hint, "Height");
  EXPECT_EQ(calc.Face(KeyId::BOff).hint, "Close");
}

TEST_F(Modes, FnCyclesThroughThreeLevels) {
  EXPECT_EQ(calc.FaceGroup(KeyId::B11), 3);
  Keys("B25");
  EXPECT_EQ(S().fn, 1);
  EXPECT_EQ(Caption(KeyId::B81), "Graph");
  EXPECT_EQ(calc.Face(KeyId::B81).hint, "Draw a function graphic");
  EXPECT_EQ(Caption(KeyId::B84), "CA");
  EXPECT_EQ(calc.FaceGroup(KeyId::B11), 18);
  Keys("k:PageDown");
  EXPECT_EQ(calc.FaceGroup(KeyId::B34), 21);
  Keys("B25");
  EXPECT_EQ(S().fn, 0);
  EXPECT_EQ(Caption(KeyId::B81), "Menu");
  EXPECT_EQ(Caption(KeyId::B84), "CE");
  EXPECT_EQ(calc.FaceGroup(KeyId::B85), 15);
}

TEST_F(Modes, ModePanel) {
  Keys("B15");
  EXPECT_TRUE(S().modePanelOpen);
  EXPECT_FALSE(calc.Face(KeyId::B71).enabled);
  EXPECT_TRUE(calc.Face(KeyId::BMode8).enabled);
  EXPECT_EQ(Caption(KeyId::BMode4), "Stat/Eco");
  Keys("B71");  // disabled on screen
  EXPECT_EQ(calc.Display(), "0,000000");
  Keys("BMode2");
  EXPECT_FALSE(S().modePanelOpen);
  EXPECT_EQ(S().mode, kModeFinance);
  EXPECT_EQ(calc.StatusLabel(), "Finance  Begin  Base:10  Fix    Alarm Off");
  EXPECT_TRUE(calc.Face(KeyId::B71).enabled);
}

TEST_F(Modes, StatusLabels) {
  const std::pair<const char*, const char*> cases[] = {
      {"B15 BMode1 BDeg", "Scientific  Deg  Base:10  Fix    Alarm Off"},
      {"B15 BMode4 BGrad BSci", "Stat  Grad  Base:10  Sci    Alarm Off"},
      {"B15 BMode5 BEng", "Custom  Rad  Base:10  Eng    Alarm Off"},
      {"B15 BMode3 B15 BMode2", "Integer  Rad  Base:16  Fix    Alarm Off"},
      {"B15 BMode7", "Time      Alarm Off"},
      {"B15 BMode8", "Complex  Rad  Base:10  Fix    Alarm Off"},
      {"B15 BMode6", "Scientific  Rad  Base:10  Fix    Alarm Off"},
  };
  for (const auto& [keys, label] : cases) {
    FullCalculator c;
    Drive(c, keys);
    EXPECT_EQ(c.StatusLabel(), label) << keys;
  }
}

TEST_F(Modes, IntegerModePanelAndDecimals) {
  Keys("tb:4 B15 BMode3");
  EXPECT_EQ(S().decimals, 0);
  Keys("B15");
  EXPECT_EQ(Caption(KeyId::BMode1), "Dec");
  EXPECT_EQ(Caption(KeyId::BMode4), "Float");
  EXPECT_FALSE(calc.Face(KeyId::BMode5).enabled);
  EXPECT_EQ(Caption(KeyId::BMode8), "");
  Keys("BMode8");
  EXPECT_TRUE(S().modePanelOpen);  // disabled: the panel stays
  Keys("BMode4");
  EXPECT_EQ(S().mode, kModeScientific);
  EXPECT_EQ(S().decimals, 4);
  EXPECT_EQ(calc.Display(), "0,0000");
}

// The options panel shows the decimals in force: Integer mode's 0, not the trackbar's
// position kept for when it ends.
TEST_F(Modes, OptionsPanelShowsTheDecimalsInForce) {
  Keys("tb:6 B15 BMode3 B81");
  EXPECT_EQ(calc.PanelDecimals(), 0);
  Keys("B15 BMode4 B81");
  EXPECT_EQ(calc.PanelDecimals(), 6);
}

// Escape backs out of the panel on top and changes nothing else; with no panel open it is
// CE (Fn 0) or CA.
TEST_F(Modes, EscapeLeavesAPanelUnchanged) {
  struct Case {
    const char* keys;
    bool modePanel, optionsPanel, skinPanel;
    Real x;
    int mode, fn;
  };
  const Case cases[] = {
      {"12 B15 k:Escape", false, false, false, 12, kModeScientific, 0},
      {"12 B25 B15 k:Escape", false, false, false, 12, kModeScientific, 1},
      {"12 B15 BMode3 B15 k:Escape", false, false, false, 12, kModeInteger, 0},
      {"12 B81 k:Escape", false, false, false, 12, kModeScientific, 0},
      {"12 B81 BChangeSkin k:Escape", false, true, false, 12, kModeScientific, 0},
      {"12 B81 BChangeSkin k:Escape k:Escape", false, false, false, 12, kModeScientific, 0},
      {"12 B81 BChangeSkin k:PageUp k:Escape", false, false, false, 12, kModeScientific, 0},
      // With no panel left Escape is CE again.
      {"12 B81 BChangeSkin k:Escape k:Escape k:Escape", false, false, false, 0,
       kModeScientific, 0},
      {"12 k:Escape", false, false, false, 0, kModeScientific, 0},
      // The entry goes on where it was.
      {"12 k:Return 3 B15 k:Escape 4", false, false, false, 34, kModeScientific, 0},
  };
  for (const Case& c : cases) {
    FullCalculator calc;
    Drive(calc, c.keys);
    const CalcState& s = calc.State();
    EXPECT_EQ(s.modePanelOpen, c.modePanel) << c.keys;
    EXPECT_EQ(s.optionsPanelOpen, c.optionsPanel) << c.keys;
    EXPECT_EQ(s.skinPanelOpen, c.skinPanel) << c.keys;
    EXPECT_EQ(calc.X(), c.x) << c.keys;
    EXPECT_EQ(s.mode, c.mode) << c.keys;
    EXPECT_EQ(s.fn, c.fn) << c.keys;
    // The keypad is usable again (the mode panel had disabled it).
    EXPECT_TRUE(calc.Face(KeyId::B71).enabled) << c.keys;
    EXPECT_TRUE(calc.Face(KeyId::B85).enabled) << c.keys;
  }
  // The skin panel opens from the options panel only.
  FullCalculator calc;
  Drive(calc, "BChangeSkin");
  EXPECT_FALSE(calc.State().skinPanelOpen);
}

TEST_F(Modes, TimeAndComplexAndConvert) {
  Keys("5 B15 BMode7");
  EXPECT_EQ(calc.Display(), "0:00:00,000");
  EXPECT_EQ(calc.X(), 0);
  EXPECT_FALSE(calc.Face(KeyId::B25).enabled);
  EXPECT_FALSE(calc.Face(KeyId::B82).enabled);
  Keys("B15 BMode8");
  EXPECT_EQ(Caption(KeyId::B82), "i");
  EXPECT_EQ(calc.Display(), "0+0i");
  Keys("B15 BMode6");
  EXPECT_EQ(S().mode, kModeConvert);
  EXPECT_TRUE(S().convertPanelOpen);
  Keys("BCloseConvert");
  EXPECT_EQ(S().mode, kModeScientific);
  EXPECT_EQ(Caption(KeyId::B82), "EEx");
}

TEST_F(Modes, Separators) {
  Keys("1234.5 k:Return BDSPoint");
  EXPECT_EQ(S().decimalSep, '.');
  EXPECT_EQ(S().groupSep, ' ');
  EXPECT_EQ(calc.Display(), "1 234.500000");
  Keys("BDGPoint");  // "." as the group makes "," the decimal separator
  EXPECT_EQ(S().groupSep, '.');
  EXPECT_EQ(S().decimalSep, ',');
  EXPECT_EQ(calc.Display(), "1.234,500000");
  Keys("BDSPoint");  // and the other way round
  EXPECT_EQ(S().groupSep, ',');
  EXPECT_EQ(calc.Display(), "1,234.500000");
}

TEST_F(Modes, SettingsChangeEndsTheEntry) {
  Keys("12 BDSPoint 3");
  EXPECT_EQ(calc.X(), 3);
  EXPECT_EQ(calc.Y(), 12);
}

TEST_F(Modes, FormatButtonsAndTrackbar) {
  Keys("1234.5 k:Return BSci");
  EXPECT_EQ(calc.Display(), "1,234500E3");
  Keys("BEng tb:2");
  EXPECT_EQ(calc.Display(), "1,23E3");
  Keys("BFix tb:0");
  EXPECT_EQ(calc.Display(), "1 234,");
  Keys("B81");
  EXPECT_TRUE(S().optionsPanelOpen);
  Keys("BSettings");
  EXPECT_FALSE(S().optionsPanelOpen);
}

TEST_F(Modes, StorageRegisterButtonsToggle) {
  Keys("BMem10");
  EXPECT_TRUE(S().registers100);
  Keys("BMem10");
  EXPECT_FALSE(S().registers100);
}

TEST_F(Modes, KeyboardMap) {
  Keys("k:Ctrl+S");
  EXPECT_TRUE(S().stackViewVisible);
  EXPECT_EQ(seen.events.back().kind, EventKind::ToggleStackView);
  Keys("k:Ctrl+S");
  EXPECT_FALSE(S().stackViewVisible);
  Keys("k:S");
  EXPECT_TRUE(S().registerEntry.waiting);
  Keys("1 7 k:Oem102");
  EXPECT_EQ(S().stack, (std::array<Real, 4>{0, 7, 0, 0}));
  Keys("k:OemRoll k:OemRoll k:OemRoll");
  EXPECT_EQ(calc.X(), 7);
  Keys("k:Home");
  EXPECT_TRUE(S().optionsPanelOpen);
  Keys("k:PageUp");
  EXPECT_TRUE(S().modePanelOpen);
  EXPECT_FALSE(S().optionsPanelOpen);  // one panel over the keypad at a time
  Keys("k:Home");
  EXPECT_FALSE(S().optionsPanelOpen);
  Keys("k:KP+ 3 k:KP*");  // the keyboard acts while the keys on screen are off
  EXPECT_EQ(calc.X(), 21);
  Keys("k:Shift+KP-");
  EXPECT_EQ(calc.X(), 21);
  Keys("k:B");  // a hex letter outside base 16
  EXPECT_EQ(calc.X(), 21);
}

TEST_F(Modes, TracerFromGraphKey) {
  Keys("B25 B81");
  ASSERT_FALSE(seen.events.empty());
  EXPECT_EQ(seen.events.back().kind, EventKind::OpenTracer);
}

// Graph at Fn 1 and 2 in every mode that has those levels: the Time mode keeps Fn at 0,
// and the Convert mode keeps the level the mode before it had.
TEST_F(Modes, GraphKeyOpensTheTracerAtBothUpperLevels) {
  for (const char* mode : {"BMode1", "BMode2", "BMode3", "BMode4", "BMode5", "BMode6", "BMode8"}) {
    for (int level = 1; level <= 2; ++level) {
      Keys(std::string("B15 ") + mode);
      for (int i = 0; i < 3 && S().fn != level; ++i) Keys("B25");
      ASSERT_EQ(S().fn, level) << mode;
      seen.events.clear();
      Keys("B81");
      ASSERT_FALSE(seen.events.empty()) << mode << " Fn " << level;
      EXPECT_EQ(seen.events.back().kind, EventKind::OpenTracer) << mode << " Fn " << level;
    }
  }
  Keys("B15 BMode7 B25");
  EXPECT_EQ(S().fn, 0);
}

TEST_F(Modes, RestoredStateIsBroughtIntoRange) {
  CalcState s = calc.State();
  s.mode = 9;
  s.fn = 7;
  s.decimals = 40;
  calc.Restore(s);
  EXPECT_EQ(S().mode, kModeScientific);
  EXPECT_EQ(S().fn, 0);
  EXPECT_EQ(S().decimals, 18);
  s.mode = kModeConvert;
  calc.Restore(s);
  EXPECT_EQ(S().mode, kModeScientific);
  // Integer mode comes back in base 10, its display with it.
  s.mode = kModeInteger;
  s.stack[0] = 255;
  s.display = "FF";
  calc.Restore(s);
  EXPECT_EQ(calc.Display(), "255");
  EXPECT_EQ(S().decimals, 0);
}

}  // namespace
}  // namespace orvane::test
