// The Convert panel as a user drives it: open it from the mode panel, pick units, type,
// change the format and decimals, close it; X, LastX, tape, display and messages out.
#include "engine/convert/convert_panel.h"

#include "support/drive.h"

namespace orvane::test {
namespace {

class ConvertPanelTest : public ::testing::Test {
 protected:
  FullCalculator calc;
  Seen seen;

  void Open() { Drive(calc, "B15 BMode6", &seen); }
  const ConvertPanel& Panel() const { return calc.Convert(); }
  void Pick(int column, int index) { SelectConvertItem(calc, column, index), Collect(); }
  void Type(std::string_view text) { SetConvertInput(calc, text), Collect(); }
  void Collect() {
    for (Event& e : calc.TakeEvents()) {
      if (e.kind == EventKind::Message) seen.messages.push_back(e.text);
      seen.events.push_back(e);
    }
  }
  // The family by name, then the two units by name.
  void Choose(std::string_view family, std::string_view from, std::string_view to) {
    const auto families = ConvertColumnItems(Panel(), 0);
    const auto at = [](const std::vector<std::string>& items, std::string_view name) {
      const auto it = std::find(items.begin(), items.end(), name);
      EXPECT_NE(it, items.end()) << name;
      return static_cast<int>(it - items.begin());
    };
    Pick(0, at(families, family));
    const auto units = ConvertColumnItems(Panel(), 1);
    Pick(1, at(units, from));
    Pick(2, at(units, to));
  }
};

TEST_F(ConvertPanelTest, OpeningShowsTheFirstFamilyAndConvertsNothing) {
  Drive(calc, "BFix 7 B85");
  Open();
  EXPECT_TRUE(calc.State().convertPanelOpen);
  EXPECT_FALSE(calc.State().modePanelOpen);
  EXPECT_EQ(calc.Mode(), kModeConvert);
  EXPECT_EQ(ConvertFamilyLabel(Panel()), "Family : Acceleration");
  EXPECT_EQ(ConvertInputLabel(Panel()), "Input : centigal");
  EXPECT_EQ(ConvertResultLabel(Panel()), "Result : centigal");
  EXPECT_EQ(Panel().input, "1");
  EXPECT_EQ(Panel().result, "");
  EXPECT_EQ(ConvertColumnItems(Panel(), 0).size(), 16u);
  EXPECT_EQ(ConvertColumnItems(Panel(), 2).size(), 17u);
  EXPECT_EQ(ConvertDecimalsLabel(calc.State().decimals), "Decimals (6)");
  ASSERT_FALSE(seen.events.empty());
  EXPECT_EQ(seen.events.back().kind, EventKind::OpenConvert);
  // The keypad keeps its faces and keys that act in every mode keep acting.
  EXPECT_EQ(calc.Face(KeyId::B85).caption, "Enter");
  Drive(calc, "3 B74");
  EXPECT_EQ(calc.X(), 10);
}

TEST_F(ConvertPanelTest, ChoosingUnitsConvertsTheInput) {
  Open();
  Choose("Distance", "Feet", "Meters");
  EXPECT_EQ(Panel().lastResult, 0.3048);
  EXPECT_EQ(Panel().result, "0,304800");
  EXPECT_EQ(ConvertInputLabel(Panel()), "Input : Feet");
  EXPECT_EQ(ConvertResultLabel(Panel()), "Result : Meters");
  Type("-2,5E2");
  EXPECT_DOUBLE_EQ(static_cast<double>(Panel().lastResult), -76.2);
  Type("  100 ");
  EXPECT_DOUBLE_EQ(static_cast<double>(Panel().lastResult), 30.48);
  Choose("Temperature", "Celsius", "Fahrenheit");
  EXPECT_EQ(Panel().lastResult, 212);
  EXPECT_EQ(Panel().result, "212,000000");
}

TEST_F(ConvertPanelTest, ANewFamilyResetsTheUnitsAndKeepsTheResult) {
  Open();
  Choose("Distance", "Feet", "Meters");
  Pick(0, 2);  // Area
  EXPECT_EQ(Panel().fromIndex, 0);
  EXPECT_EQ(Panel().toIndex, 0);
  EXPECT_EQ(ConvertInputLabel(Panel()), "Input : SquareMillimeters");
  EXPECT_EQ(Panel().result, "0,304800");  // until the input or a unit changes
  EXPECT_EQ(Panel().lastResult, 0.3048);
  Pick(1, 99);  // no such item
  EXPECT_EQ(Panel().fromIndex, 0);
}

TEST_F(ConvertPanelTest, ClosingPutsTheResultInXWithoutLastXOrLift) {
  Drive(calc, "5 B85 8");
  Open();
  Choose("Time", "Years", "Days");
  Drive(calc, "B15");  // the mode panel over the panel, then its close button
  Drive(calc, "BCloseConvert", &seen);
  EXPECT_FALSE(calc.State().convertPanelOpen);
  EXPECT_EQ(calc.Mode(), kModeScientific);
  EXPECT_EQ(calc.X(), 365.25);
  EXPECT_EQ(calc.Y(), 5);          // replaced, not lifted
  EXPECT_EQ(calc.State().lastX, 5);  // Enter's, not the conversion's
  EXPECT_EQ(TapeLines(calc).back(), Operand("365,25", "Convert"));
  EXPECT_EQ(calc.Display(), "365,250000");
  EXPECT_EQ(seen.events.back().kind, EventKind::CloseConvert);
  // Another digit starts a new number.
  Drive(calc, "2");
  EXPECT_EQ(calc.Y(), 365.25);
}

TEST_F(ConvertPanelTest, OpeningAndClosingAtOnceGivesTheLastResult) {
  Drive(calc, "42");
  Open();
  Drive(calc, "BCloseConvert");
  EXPECT_EQ(calc.X(), 0);  // nothing converted since the start
  Open();
  Choose("Binary", "Kilobyte", "Byte");
  Drive(calc, "BCloseConvert");
  Drive(calc, "B11");  // a Scientific key acts again
  Open();
  Drive(calc, "BCloseConvert");
  EXPECT_EQ(calc.X(), 1024);
  // Closing is for the panel only: in another mode the button does nothing.
  Drive(calc, "7 BCloseConvert");
  EXPECT_EQ(calc.X(), 7);
}

TEST_F(ConvertPanelTest, AnotherModeTakesThePanelAway) {
  Open();
  Drive(calc, "B15 BMode4");
  EXPECT_EQ(calc.Mode(), kModeStat);
  EXPECT_FALSE(calc.State().convertPanelOpen);
  Open();
  EXPECT_TRUE(calc.State().convertPanelOpen);
}

TEST_F(ConvertPanelTest, EmptyingTheInputClearsTheResultOnly) {
  Open();
  Choose("Binary", "Petabyte", "Bit");
  Type("");
  EXPECT_EQ(Panel().result, "");
  Pick(2, 1);  // no conversion without input
  EXPECT_EQ(Panel().result, "");
  Drive(calc, "BCloseConvert");
  EXPECT_EQ(calc.X(), 9007199254740992.0L);
}

TEST_F(ConvertPanelTest, TextThatIsNotANumberIsNamedAndChangesNothing) {
  Open();
  Choose("Distance", "Feet", "Meters");
  const ConvertPanel before = Panel();
  const auto tape = TapeLines(calc);
  for (const char* text : {"abc", "1.5", "--1", ",", "1,2,3", "1E5E"}) {
    seen = {};
    Type(text);
    ASSERT_EQ(seen.events.size(), 1u) << text;
    EXPECT_EQ(seen.events[0].kind, EventKind::ErrorBox);
    EXPECT_EQ(seen.events[0].text, "\"" + std::string(text) + "\" is not a number.");
    EXPECT_EQ(Panel().result, before.result);
    EXPECT_EQ(Panel().lastResult, before.lastResult);
  }
  EXPECT_EQ(TapeLines(calc), tape);
  // With "." as the separator, "1.5" reads.
  Drive(calc, "BDSPoint");
  Type("1.5");
  EXPECT_DOUBLE_EQ(static_cast<double>(Panel().lastResult), 0.4572);
  EXPECT_EQ(Panel().result, "0.457200");
}

TEST_F(ConvertPanelTest, AResultBeyondTheRangeIsAnOverflowAndKeepsTheLastOne) {
  Open();
  Choose("Distance", "Parsecs", "Micromicrons");
  Type("1");
  const Real last = Panel().lastResult;
  const std::string shown = Panel().result;
  Type("1E300");
  EXPECT_EQ(seen.messages.back(), "Overflow");
  EXPECT_EQ(calc.Display(), "Overflow");
  EXPECT_EQ(Panel().lastResult, last);
  EXPECT_EQ(Panel().result, shown);
  Type("1E400");  // beyond a double already
  EXPECT_EQ(Panel().lastResult, last);
  EXPECT_EQ(seen.messages.back(), "Overflow");
}

TEST_F(ConvertPanelTest, FormatButtonsAndDecimals) {
  Open();
  Choose("Binary", "Bit", "Bit");
  Type("0");
  EXPECT_EQ(Panel().result, "0,000000");
  PressConvertFormat(calc, NumberFormat::Sci);
  EXPECT_EQ(calc.State().format, NumberFormat::Sci);
  EXPECT_EQ(Panel().result, "0,000000");  // a result of 0 is not rewritten
  SetConvertDecimals(calc, 2);
  EXPECT_NE(Panel().result, "0,000000");  // the trackbar rewrites it
  EXPECT_EQ(Panel().result, calc.FormatDisplay(0));
  Type("1500");
  PressConvertFormat(calc, NumberFormat::Fix);
  EXPECT_EQ(Panel().result, "1 500,00");
  EXPECT_EQ(calc.Display(), calc.FormatDisplay(calc.X()));
  // 17 and 18 are beyond the options trackbar, and hold for the whole calculator.
  SetConvertDecimals(calc, 18);
  EXPECT_EQ(calc.State().decimals, 18);
  EXPECT_EQ(ConvertDecimalsLabel(calc.State().decimals), "Decimals (18)");
  Drive(calc, "BCloseConvert");
  EXPECT_EQ(calc.State().decimals, 18);
  EXPECT_EQ(calc.Display(), "1 500,00000000000000000");  // 18 significant digits
}

TEST_F(ConvertPanelTest, PanelChangesOutsideThePanelDoNothing) {
  SetConvertInput(calc, "5");
  SelectConvertItem(calc, 0, 3);
  SetConvertDecimals(calc, 17);
  PressConvertFormat(calc, NumberFormat::Eng);
  EXPECT_EQ(calc.Convert(), ConvertPanel{});
  EXPECT_EQ(calc.State().decimals, 6);
  EXPECT_EQ(calc.State().format, NumberFormat::Fix);
}

TEST_F(ConvertPanelTest, UndoTakesBackTheClose) {
  Drive(calc, "3");
  Open();
  Choose("Binary", "Kilobyte", "Byte");
  Drive(calc, "BCloseConvert");
  ASSERT_EQ(calc.X(), 1024);
  ASSERT_TRUE(calc.Undo());
  EXPECT_TRUE(calc.State().convertPanelOpen);
  EXPECT_EQ(calc.X(), 3);
}

}  // namespace
}  // namespace orvane::test
