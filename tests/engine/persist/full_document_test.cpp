// The whole file, every section at once: a file holding every item loads completely and
// saves back byte for byte; damage in any section keeps what was read before it.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/persist/state_file.h"
#include "full_document.h"
#include "persist_test_util.h"
#include "random_damage.h"

namespace orvane {
namespace {

using test::FullDocument;
using test::Loaded;
using test::LoadBytes;
using test::ScratchFolder;

// The first line where two texts differ, for a readable failure.
std::string FirstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, la));
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA && !moreB) return "";
    if (!moreA || !moreB || la != lb)
      return "line " + std::to_string(line) + ": want [" + la + "] got [" + lb + "]";
  }
}

TEST(FullStateFile, EveryItemOfEverySectionSavesBackIdentical) {
  ScratchFolder folder;
  Loaded l;
  LoadBytes(folder, FullDocument(), l);
  ASSERT_TRUE(l.result.complete) << l.result.stoppedAt << ": " << l.result.reason;

  const CalcState& s = l.calc.State();
  EXPECT_EQ(s.stack[0], 1E20L);
  EXPECT_EQ(s.registers[99], 99.25L);
  EXPECT_EQ(s.complexRegisters[99], Complex(99.5, -198));
  EXPECT_EQ(s.tape.Count(), 100);
  EXPECT_EQ(s.tape.Line(2), "caf\xC3\xA9 \xE2\x82\xAC \xE2\x88\x9A" "2");
  EXPECT_EQ(l.calc.Mode(), kModeFinance);
  EXPECT_EQ(l.calc.Fn(), 2);
  EXPECT_EQ(l.calc.Display(), test::kFullDocumentDisplay);
  EXPECT_EQ(l.calc.Statistics().Samples().x.size(), 3u);
  EXPECT_EQ(l.calc.Statistics().Samples().y[2], 1E300L);
  EXPECT_EQ(l.calc.Personal().from[0], 45);
  EXPECT_EQ(l.calc.Personal().to[1], 1);
  EXPECT_EQ(l.calc.UserPrograms().Slot(2).caption, "\xE2\x88\x9Ax2");
  EXPECT_EQ(l.calc.Tracer().entries[1].text, "x^2-2");
  EXPECT_EQ(l.calc.Tracer().entries[3].colour, 0xFF008000u);
  EXPECT_TRUE(l.calc.Time().alarmOn);
  EXPECT_EQ(l.calc.Time().alarmTime, 0.3125L);

  ASSERT_TRUE(SaveState(folder / "Orvane2.xml", l.calc, l.result).ok);
  const std::string saved = test::ReadBytes(folder / "Orvane2.xml");
  EXPECT_EQ(FirstDifference(FullDocument(), saved), "");
  EXPECT_EQ(saved, FullDocument());
}

// One value broken in each section in turn (in the order the sections are read): the
// sections read before it keep the file's values, everything after keeps its start-up
// value, the settings fall back, the file is kept, and one message names the element.
TEST(FullStateFile, DamageInEachSectionInTurn) {
  struct Case {
    const char* element;
    const char* text;
    // What was read: the sections before the damage (in reading order) and the items of
    // the damaged section before the broken one.
    bool wholeMemory;
    size_t samples;
    bool alarm, settings, money, captions, tracer0;
  };
  const Case cases[] = {
      {"Memory/Mem50", "fifty", false, 0, false, false, false, false, false},
      {"Statistics/Count", "three", true, 0, false, false, false, false, false},
      {"Statistics/Data2Y", "1,5", true, 2, false, false, false, false, false},
      {"Timer/Alarm", "maybe", true, 3, false, false, false, false, false},
      {"Options/Decimals", "", true, 3, true, false, false, false, false},
      {"Money_Convertor/F2From", "EUR", true, 3, true, true, false, false, false},
      {"Tracer/DerivativeCheck1", "yes", true, 3, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    ScratchFolder folder;
    Loaded l;
    const std::string bytes = FullDocument({{c.element, c.text}});
    LoadBytes(folder, bytes, l);
    EXPECT_FALSE(l.result.complete);
    EXPECT_EQ(l.result.stoppedAt, c.element);
    const CalcState& s = l.calc.State();

    EXPECT_EQ(s.stack[0], 1E20L);
    EXPECT_EQ(s.registers[49], 49.25L);
    EXPECT_EQ(s.registers[99], c.wholeMemory ? 99.25L : 0);
    EXPECT_EQ(s.tape.Count(), c.wholeMemory ? 100 : 0);
    EXPECT_EQ(l.calc.Statistics().Samples().x.size(), c.samples);
    EXPECT_EQ(l.calc.Time().alarmOn, c.alarm);
    EXPECT_EQ(l.calc.Mode(), c.settings ? kModeFinance : kModeScientific);
    EXPECT_EQ(l.calc.Fn(), c.settings ? 2 : 0);
    // Numbers in the file are read with "." from its first item on.
    EXPECT_EQ(s.decimalSep, '.');
    EXPECT_EQ(s.groupSep, c.settings ? ',' : ' ');
    // Whatever was read, the settings that decide how numbers look fall back.
    EXPECT_EQ(s.skinName, "default");
    EXPECT_FALSE(s.registers100);
    EXPECT_EQ(s.format, NumberFormat::Fix);
    EXPECT_EQ(s.decimals, 6);
    EXPECT_EQ(s.angle, AngleMode::Rad);
    EXPECT_EQ(l.calc.Personal().from[0], c.settings ? 45 : -1);
    EXPECT_EQ(l.calc.Personal().from[1], c.money ? 0 : -1);
    EXPECT_EQ(l.calc.UserPrograms().Slot(1).caption, c.captions ? "P1" : "");
    EXPECT_EQ(l.calc.Tracer().entries[0].text, c.tracer0 ? "sin(x)" : "");
    EXPECT_EQ(l.calc.Tracer().entries[1].text, c.tracer0 ? "x^2-2" : "");
    EXPECT_EQ(l.calc.Tracer().entries[3].text, "");

    ASSERT_FALSE(l.result.damagedCopy.empty()) << l.result.copyError;
    EXPECT_EQ(test::ReadBytes(l.result.damagedCopy), bytes);
    const std::string msg = l.result.UserMessage();
    EXPECT_NE(msg.find(c.element), std::string::npos) << msg;
    EXPECT_NE(msg.find(l.result.damagedCopy.string()), std::string::npos) << msg;
  }
}

TEST(FullStateFile, ItemsThatReadAsNoneLoadOn) {
  struct Case {
    const char* element;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"Money_Convertor/F1From", "5000"},  // beyond the list: no conversion
      {"Money_Convertor/F1To", "-1"},      // a source without a target: no conversion
      {"Tracer/Color2", "red"},            // a colour that is not a number reads as -1
      {"Custom_Fonction/Button7Caption", std::nullopt},
      {"Tracer/Function0", std::nullopt},
      {"Timer/Alarm_time", "1.5"},  // not a time of day: no alarm
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    ScratchFolder folder;
    Loaded l;
    LoadBytes(folder, FullDocument({{c.element, c.text}}), l);
    EXPECT_TRUE(l.result.complete) << l.result.stoppedAt << ": " << l.result.reason;
    EXPECT_EQ(l.result.UserMessage(), "");
    EXPECT_EQ(l.calc.Mode(), kModeFinance);
  }
  ScratchFolder folder;
  Loaded l;
  LoadBytes(folder, FullDocument({{"Money_Convertor/F1To", "-1"}, {"Tracer/Color2", "red"},
                                  {"Timer/Alarm_time", "1.5"}}),
            l);
  EXPECT_FALSE(PersonalIsSet(l.calc.Personal(), 0));
  EXPECT_EQ(l.calc.Personal().from[1], 0);
  EXPECT_EQ(l.calc.Tracer().entries[2].colour, 0xFFFFFFFFu);
  EXPECT_FALSE(l.calc.Time().alarmOn);
}

// Random damage anywhere in the whole file.
TEST(FullStateFile, RandomDamageIsReportedNeverFatal) {
  test::ExpectRandomDamageNeverFatal(FullDocument(), 977, 3);
}

}  // namespace
}  // namespace orvane
