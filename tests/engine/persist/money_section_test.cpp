// The personal conversions in the state file: kept across a restart with their captions; a
// choice outside the list reads as none, one that is no number stops the load.
#include <regex>

#include "engine/persist/state_file.h"
#include "persist_test_util.h"

namespace orvane::test {
namespace {

TEST(MoneySection, ChoicesSurviveARestartWithTheirCaptions) {
  ScratchFolder folder;
  FullCalculator calc;
  OpenPersonalEditor(calc);
  ChoosePersonalCurrency(calc, 0, false, 138);
  ChoosePersonalCurrency(calc, 0, true, 42);
  ChoosePersonalCurrency(calc, 2, false, 16);  // one side only: kept, unset
  ClosePersonalEditor(calc);
  Press(calc, {KeyId::B15, KeyId::BMode4});
  ASSERT_TRUE(SaveState(folder / "s.xml", calc).ok);
  const std::string bytes = ReadBytes(folder / "s.xml");
  EXPECT_NE(bytes.find("<Money_Convertor>"), std::string::npos);
  EXPECT_NE(bytes.find("<F1From>138</F1From>"), std::string::npos);
  EXPECT_NE(bytes.find("<F3To>-1</F3To>"), std::string::npos);
  // Between Statistics' place and Custom_Fonction's: after Memory.
  EXPECT_LT(bytes.find("</Memory>"), bytes.find("<Money_Convertor>"));

  FullCalculator back;
  ASSERT_TRUE(LoadState(folder / "s.xml", back).complete);
  EXPECT_EQ(back.Mode(), kModeStat);
  EXPECT_EQ(back.Face(KeyId::B14).caption, "U→E");
  EXPECT_EQ(back.Face(KeyId::B14).hint, "US_Dollar to Euro");
  EXPECT_EQ(back.Personal().from[2], 16);
  EXPECT_EQ(back.Personal().to[2], -1);
  // The editor opens with what was stored.
  OpenPersonalEditor(back);
  EXPECT_EQ(back.Personal().editFrom[0], 138);
}

// Replaces the saved section of a default calculator (with register 1 set) by `money`.
std::string FileWithMoney(const ScratchFolder& folder, const std::string& money) {
  FullCalculator calc;
  EditState(calc, [](CalcState& s) { s.registers[1] = 1; });
  calc.UserPrograms().Slot(1).caption = "P1";
  EXPECT_TRUE(SaveState(folder / "s.xml", calc).ok);
  std::string bytes = ReadBytes(folder / "s.xml");
  bytes = std::regex_replace(bytes, std::regex("<Money_Convertor>[^]*</Money_Convertor>"),
                             "<Money_Convertor>" + money + "</Money_Convertor>");
  WriteBytes(folder / "s.xml", bytes);
  return bytes;
}

TEST(MoneySection, ChoicesOutsideTheListReadAsNone) {
  ScratchFolder folder;
  FileWithMoney(folder,
                "<F1From>500</F1From><F1To>42</F1To><F2From>138</F2From><F2To>-1</F2To>"
                "<F3From>-1</F3From><F3To>abc</F3To><F4From>148</F4From><F4To>42</F4To>");
  FullCalculator back;
  const LoadResult r = LoadState(folder / "s.xml", back);
  ASSERT_TRUE(r.complete) << r.stoppedAt << ": " << r.reason;
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(PersonalIsSet(back.Personal(), k)) << k;
  EXPECT_EQ(back.Personal().from[1], 138);  // a source without its target
  EXPECT_EQ(back.Personal().to[0], 42);
  EXPECT_EQ(back.State().registers[1], 1);  // the rest loaded
  EXPECT_EQ(back.UserPrograms().Slot(1).caption, "P1");
}

// A choice that is not a number is damage like any other: the load stops there, the
// conversions before it are kept, what follows in the file starts as at a first start.
TEST(MoneySection, AChoiceThatIsNoNumberStopsTheLoad) {
  ScratchFolder folder;
  FileWithMoney(folder,
                "<F1From>138</F1From><F1To>42</F1To><F2From>abc</F2From><F2To>1</F2To>"
                "<F3From>-1</F3From><F3To>-1</F3To><F4From>-1</F4From><F4To>-1</F4To>");
  FullCalculator back;
  const LoadResult r = LoadState(folder / "s.xml", back);
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(r.stoppedAt, "Money_Convertor/F2From");
  EXPECT_TRUE(PersonalIsSet(back.Personal(), 0));
  EXPECT_EQ(back.Personal().from[1], -1);
  EXPECT_EQ(back.State().registers[1], 1);
  EXPECT_EQ(back.UserPrograms().Slot(1).caption, "");
  EXPECT_NE(r.UserMessage().find("Money_Convertor/F2From"), std::string::npos);
}

TEST(MoneySection, AFileWithoutTheSectionLeavesThemUnset) {
  ScratchFolder folder;
  FullCalculator calc;
  ASSERT_TRUE(SaveState(folder / "s.xml", calc).ok);
  std::string bytes = ReadBytes(folder / "s.xml");
  bytes = std::regex_replace(bytes, std::regex("<Money_Convertor>[^]*</Money_Convertor>"), "");
  WriteBytes(folder / "s.xml", bytes);
  FullCalculator back;
  OpenPersonalEditor(back);
  ASSERT_TRUE(LoadState(folder / "s.xml", back).complete);
  EXPECT_EQ(back.Personal().from, (std::array<int, 4>{-1, -1, -1, -1}));
  EXPECT_FALSE(back.Personal().editorFilled);
}

}  // namespace
}  // namespace orvane::test
