// The personal conversions in the state file: kept across a restart with their captions,
// and a damaged choice reading as none without stopping the load.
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

TEST(MoneySection, DamagedChoicesReadAsNone) {
  ScratchFolder folder;
  FullCalculator calc;
  EditState(calc, [](CalcState& s) { s.registers[1] = 1; });
  ASSERT_TRUE(SaveState(folder / "s.xml", calc).ok);
  std::string bytes = ReadBytes(folder / "s.xml");
  const std::string money =
      "<Money_Convertor><F1From>500</F1From><F1To>42</F1To><F2From>138</F2From>"
      "<F3From>abc</F3From><F3To>1</F3To><F4From>148</F4From><F4To>42</F4To>"
      "</Money_Convertor>";
  bytes = std::regex_replace(bytes, std::regex("<Money_Convertor>[^]*</Money_Convertor>"), money);
  ASSERT_NE(bytes.find("<F1From>500"), std::string::npos);
  WriteBytes(folder / "s.xml", bytes);
  FullCalculator back;
  ASSERT_TRUE(LoadState(folder / "s.xml", back).complete);
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(PersonalIsSet(back.Personal(), k)) << k;
  EXPECT_EQ(back.Personal().from[1], 138);  // its target is missing
  EXPECT_EQ(back.Personal().to[0], 42);
  EXPECT_EQ(back.State().registers[1], 1);  // the rest loaded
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
