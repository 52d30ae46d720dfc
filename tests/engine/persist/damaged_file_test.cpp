// Damaged, missing and odd state files: reading stops at the first failure, what was read
// stays, the settings take their defaults, and the damaged file is kept as a dated copy.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "legacy_document.h"
#include "engine/persist/state_file.h"
#include "persist_test_util.h"
#include "random_damage.h"

namespace orvane {
namespace {

using test::LegacyDocument;
using test::Loaded;
using test::LoadBytes;
using test::ScratchFolder;

// The settings a load that stopped early falls back to. The decimal separator is the
// start-up "," when the file did not read at all, and the file's "." once reading began.
void ExpectFallbackSettings(const CalcState& s, char decimalSep = ',') {
  EXPECT_EQ(s.skinName, "default");
  EXPECT_FALSE(s.registers100);
  EXPECT_EQ(s.angle, AngleMode::Rad);
  EXPECT_EQ(s.format, NumberFormat::Fix);
  EXPECT_EQ(s.decimals, 6);
  EXPECT_EQ(s.decimalSep, decimalSep);
  EXPECT_EQ(s.groupSep, ' ');
}

TEST(DamagedStateFile, FirstStartWithoutFile) {
  ScratchFolder folder;
  FullCalculator calc;
  LoadResult r = LoadState(folder / "Orvane2.xml", calc);
  EXPECT_FALSE(r.fileFound);
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(r.UserMessage(), "");
  EXPECT_TRUE(r.damagedCopy.empty());
  ExpectFallbackSettings(calc.State());
  EXPECT_EQ(calc.Mode(), kModeScientific);
  EXPECT_EQ(calc.Display(), "0,000000");
  EXPECT_EQ(test::FileNames(folder.Path()), std::vector<std::string>{});
}

TEST(DamagedStateFile, LettersInPile2KeepXAndYOnly) {
  ScratchFolder folder;
  Loaded l;
  LoadBytes(folder, test::ReadBytes(test::Fixture("pile2_letters.xml")), l);
  EXPECT_TRUE(l.result.fileFound);
  EXPECT_FALSE(l.result.complete);
  EXPECT_EQ(l.result.stoppedAt, "Memory/Pile2");
  EXPECT_EQ(l.result.reason, "not a number: \"abc\"");
  const CalcState& s = l.calc.State();
  EXPECT_EQ(s.stack[0], 2);
  EXPECT_EQ(s.stack[1], 3);
  EXPECT_EQ(s.stack[2], 0);
  EXPECT_EQ(s.stack[3], 0);
  EXPECT_EQ(s.registers[0], 0);
  // The stored Deg, Sci, M100 and Finance are not taken; the separator is the file's ".",
  // with which its numbers were being read.
  ExpectFallbackSettings(s, '.');
  EXPECT_EQ(s.mode, kModeScientific);
  EXPECT_EQ(s.fn, 0);
  // The display shows the X that was read, in the fallback format.
  EXPECT_EQ(l.calc.Display(), "2.000000");

  // The file itself is kept, byte for byte, under a dated name; the message names both.
  ASSERT_FALSE(l.result.damagedCopy.empty()) << l.result.copyError;
  EXPECT_EQ(l.result.damagedCopy.parent_path(), folder.Path());
  EXPECT_EQ(l.result.damagedCopy.filename().string().rfind("Orvane2-damaged-", 0), 0u);
  EXPECT_EQ(l.result.damagedCopy.extension(), ".xml");
  EXPECT_EQ(test::ReadBytes(l.result.damagedCopy),
            test::ReadBytes(test::Fixture("pile2_letters.xml")));
  const std::string msg = l.result.UserMessage();
  EXPECT_NE(msg.find("Memory/Pile2"), std::string::npos) << msg;
  EXPECT_NE(msg.find(l.result.damagedCopy.string()), std::string::npos) << msg;
}

TEST(DamagedStateFile, WholeFileFailuresReadNothing) {
  struct Case {
    const char* fixture;
    const char* reason;  // the start of the reason
  };
  const Case cases[] = {
      {"truncated.xml", "not well-formed XML"},
      {"empty.xml", "the file is empty"},
      {"wrong_root.xml", "the root element is \"Settings\""},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    Loaded l;
    LoadBytes(folder, test::ReadBytes(test::Fixture(c.fixture)), l);
    EXPECT_TRUE(l.result.fileFound) << c.fixture;
    EXPECT_FALSE(l.result.complete) << c.fixture;
    EXPECT_EQ(l.result.stoppedAt, "") << c.fixture;
    EXPECT_EQ(l.result.reason.rfind(c.reason, 0), 0u) << c.fixture << ": " << l.result.reason;
    EXPECT_EQ(l.calc.State().stack[0], 0) << c.fixture;
    ExpectFallbackSettings(l.calc.State());
    EXPECT_FALSE(l.result.damagedCopy.empty()) << c.fixture;
    EXPECT_NE(l.result.UserMessage(), "") << c.fixture;
  }
}

TEST(DamagedStateFile, MissingElementStopsWhereItIsMissing) {
  ScratchFolder folder;
  Loaded l;
  LoadBytes(folder, test::ReadBytes(test::Fixture("missing_element.xml")), l);
  EXPECT_EQ(l.result.stoppedAt, "Memory/Mem0");
  EXPECT_EQ(l.result.reason, "missing");
  EXPECT_EQ(l.calc.State().stack[0], 1.5L);
  EXPECT_EQ(l.calc.State().stack[1], -2E-7L);
  EXPECT_EQ(l.calc.State().stack[3], 1E20L);
  EXPECT_EQ(l.calc.State().registers[1], 0);  // after the stop
  ExpectFallbackSettings(l.calc.State(), '.');
}

// The first form of the file, as it was written before exact values: it reads whole.
TEST(DamagedStateFile, FirstFormOfTheFileReadsCompletely) {
  ScratchFolder folder;
  Loaded l;
  LoadBytes(folder, LegacyDocument(), l);
  ASSERT_TRUE(l.result.complete) << l.result.stoppedAt << ": " << l.result.reason;
  const CalcState& s = l.calc.State();
  EXPECT_EQ(s.stack[0], 1E20L);
  EXPECT_EQ(s.stack[1], 0.1L);
  EXPECT_EQ(s.stack[2], -2.5E-7L);
  EXPECT_EQ(s.complexStack[3], Complex(1.5, -2));
  EXPECT_EQ(s.registers[99], 99.5L);
  EXPECT_EQ(s.complexRegisters[42], Complex(0, 42));
  EXPECT_EQ(s.tape.Count(), 3);
  EXPECT_EQ(s.tape.Line(2), "caf\xC3\xA9 \xE2\x82\xAC");
  // The stored display text is of nothing the calculator holds: X shows instead.
  EXPECT_EQ(l.calc.Display(), l.calc.FormatDisplay(1E20L));
  EXPECT_TRUE(s.registers100);
  EXPECT_EQ(s.format, NumberFormat::Sci);
  EXPECT_EQ(s.decimals, 4);
  EXPECT_EQ(s.angle, AngleMode::Deg);
  EXPECT_EQ(s.decimalSep, '.');
  EXPECT_EQ(s.groupSep, ',');
  EXPECT_EQ(s.skinName, "Night");
  EXPECT_EQ(s.mode, kModeFinance);
  EXPECT_EQ(s.fn, 2);
  EXPECT_TRUE(l.result.damagedCopy.empty());
}

TEST(DamagedStateFile, DamageInTheSettingsKeepsMemory) {
  ScratchFolder folder;
  Loaded l;
  LoadBytes(folder, LegacyDocument({{"Options/Decimals", "six"}}), l);
  EXPECT_EQ(l.result.stoppedAt, "Options/Decimals");
  // Memory is read before the settings: all of it stays.
  EXPECT_EQ(l.calc.State().stack[0], 1E20L);
  EXPECT_EQ(l.calc.State().tape.Count(), 3);
  EXPECT_EQ(l.calc.State().registers[50], 50.5L);
  ExpectFallbackSettings(l.calc.State(), '.');
  EXPECT_EQ(l.calc.Mode(), kModeScientific);  // read after Decimals
  // The display shows X in the fallback format, not the stored text of another format.
  EXPECT_EQ(l.calc.Display(), l.calc.FormatDisplay(1E20L));
}

TEST(DamagedStateFile, ItemRules) {
  struct Case {
    const char* element;
    std::optional<std::string> text;
    const char* stoppedAt;  // "" when the file reads completely
  };
  const Case cases[] = {
      {"Memory/PileComplex2", "1.5+x", "Memory/PileComplex2"},
      {"Memory/MemComplex7", std::nullopt, "Memory/MemComplex7"},
      {"Memory/Mem99", "", "Memory/Mem99"},
      {"Memory/Mem3", "1,5", "Memory/Mem3"},
      {"Options/Decimal_separator", "", "Options/Decimal_separator"},
      {"Options/Decimal_separator", std::nullopt, "Options/Decimal_separator"},
      {"Memory/Sec_display50", std::nullopt, ""},  // a text: empty
      {"Options/Skin_name", std::nullopt, ""},
      {"Options/Mode", std::nullopt, ""},
      {"Options/Fn", "x", ""},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    Loaded l;
    LoadBytes(folder, LegacyDocument({{c.element, c.text}}), l);
    EXPECT_EQ(l.result.complete, std::string(c.stoppedAt).empty()) << c.element;
    EXPECT_EQ(l.result.stoppedAt, c.stoppedAt) << c.element;
  }
}

TEST(DamagedStateFile, SettingsOutOfRangeAreBroughtIntoRange) {
  struct Case {
    const char* element;
    const char* text;
    int mode, fn, decimals;
  };
  const Case cases[] = {
      {"Options/Mode", "8", 0, 2, 4},       {"Options/Mode", "-1", 0, 2, 4},
      {"Options/Mode", "abc", 0, 2, 4},     {"Options/Mode", "99999999999", 0, 2, 4},
      {"Options/Mode", "3", 0, 2, 4},  // Convert starts in Scientific
      {"Options/Mode", "7", 7, 2, 4},       {"Options/Fn", "3", 1, 0, 4},
      {"Options/Fn", "-2", 1, 0, 4},        {"Options/Fn", "", 1, 0, 4},
      {"Options/Decimals", "25", 1, 2, 18}, {"Options/Decimals", "-4", 1, 2, 0},
      {"Options/Decimals", "17", 1, 2, 17},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    Loaded l;
    LoadBytes(folder, LegacyDocument({{c.element, c.text}}), l);
    EXPECT_TRUE(l.result.complete) << c.element << "=" << c.text;
    EXPECT_EQ(l.calc.Mode(), c.mode) << c.element << "=" << c.text;
    EXPECT_EQ(l.calc.Fn(), c.fn) << c.element << "=" << c.text;
    EXPECT_EQ(l.calc.State().decimals, c.decimals) << c.element << "=" << c.text;
  }
}

TEST(DamagedStateFile, TextRules) {
  struct Case {
    const char* element;
    const char* text;
    char groupSep;
    char decimalSep;
  };
  const Case cases[] = {
      {"Options/Digit_group", "ab", ' ', '.'},  // not one character: a blank
      {"Options/Digit_group", "", ' ', '.'},         {"Options/Digit_group", " ", ' ', '.'},
      {"Options/Digit_group", ".", ',', '.'},         // never equal to the decimal separator
      {"Options/Decimal_separator", ",;", '.', ','},  // its first character
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    Loaded l;
    LoadBytes(folder, LegacyDocument({{c.element, c.text}}), l);
    EXPECT_TRUE(l.result.complete) << c.text;
    EXPECT_EQ(l.calc.State().groupSep, c.groupSep) << '"' << c.text << '"';
    EXPECT_EQ(l.calc.State().decimalSep, c.decimalSep) << '"' << c.text << '"';
  }
  // Unknown words fall to the last choice of each list; an empty display shows X.
  ScratchFolder folder;
  Loaded l;
  LoadBytes(folder,
            LegacyDocument({{"Options/Storage_registers", "M7"},
                            {"Options/Number_format", "fix"},
                            {"Options/Angular_mode", "deg"},
                            {"Memory/Main_display", ""}}),
            l);
  EXPECT_TRUE(l.calc.State().registers100);
  EXPECT_EQ(l.calc.State().format, NumberFormat::Sci);
  EXPECT_EQ(l.calc.State().angle, AngleMode::Grad);
  EXPECT_EQ(l.calc.Display(), l.calc.FormatDisplay(1E20L));
}

// Items that read but hold what the calculator never shows are mended one by one: the
// load reads on, completely, and has nothing to tell.
TEST(DamagedStateFile, DisplayShowsXWhateverTheFileSays) {
  for (const char* text : {"hello world", "NAN", "0,000000", "Division by zero"}) {
    ScratchFolder folder;
    Loaded l;
    LoadBytes(folder, LegacyDocument({{"Memory/Main_display", text}}), l);
    EXPECT_TRUE(l.result.complete) << text;
    EXPECT_EQ(l.calc.Display(), l.calc.FormatDisplay(1E20L)) << text;
  }
}

TEST(DamagedStateFile, NoNumberOnTheRealStackReadsAsZero) {
  for (const char* text : {"NAN", "INF", "-inf"}) {
    ScratchFolder folder;
    Loaded l;
    LoadBytes(folder, LegacyDocument({{"Memory/Pile0", text}, {"Memory/Mem5", text}}), l);
    EXPECT_TRUE(l.result.complete) << text;
    EXPECT_EQ(l.calc.X(), 0) << text;
    EXPECT_EQ(l.calc.Display(), l.calc.FormatDisplay(0)) << text;
    EXPECT_FALSE(std::isfinite(l.calc.State().registers[5])) << "a register keeps " << text;
    EXPECT_EQ(l.calc.State().stack[1], 0.1L) << "read on after " << text;
    EXPECT_EQ(l.calc.State().angle, AngleMode::Deg) << text;
  }
}

TEST(DamagedStateFile, WhatIsNotTextIsReplaced) {
  const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
  // A reference to what is no character becomes the bytes of a code point no UTF-8 has:
  // each of them is replaced.
  auto bads = [&](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += bad;
    return out;
  };
  struct Case {
    const char* element;
    std::string text;      // as it stands in the file
    std::string expected;  // what the calculator holds
  };
  const Case cases[] = {
      {"Memory/Sec_display2", "a&#x110000;b", "a" + bads(4) + "b"},
      {"Memory/Sec_display2", "a&#xD800;b", "a" + bads(3) + "b"},
      {"Memory/Sec_display2", "a&#xD83D;&#xDE00;b", "a" + bads(6) + "b"},
      {"Memory/Sec_display2", "a&#x1;b&#x9;c", "a" + bad + "b\tc"},
      {"Memory/Sec_display2", "&#x221A; &#x10FFFF;", "\xE2\x88\x9A \xF4\x8F\xBF\xBF"},
      {"Options/Skin_name", "Ni&#x110000;ght", "Ni" + bads(4) + "ght"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    Loaded l;
    LoadBytes(folder, LegacyDocument({{c.element, c.text}}), l);
    EXPECT_TRUE(l.result.complete) << c.text << ": " << l.result.reason;
    const std::string got = std::string(c.element) == "Options/Skin_name"
                                ? l.calc.State().skinName
                                : l.calc.State().tape.Line(2);
    EXPECT_EQ(got, c.expected) << c.text;
  }
  // Bytes that are not UTF-8 in a file that says it is.
  std::string utf8 = LegacyDocument({{"Memory/Sec_display2", "x\xC3\x28\xFF\xED\xA0\x80y"},
                                     {"Options/Skin_name", "\xE2\x82"}});
  utf8.replace(utf8.find("Windows-1252"), 12, "UTF-8");
  ScratchFolder folder;
  Loaded l;
  LoadBytes(folder, utf8, l);
  EXPECT_TRUE(l.result.complete) << l.result.reason;
  EXPECT_EQ(l.calc.State().tape.Line(2), "x" + bad + "(" + bad + bad + bad + bad + "y");
  EXPECT_EQ(l.calc.State().skinName, bad + bad);
}

TEST(DamagedStateFile, EncodingsOfTheDocument) {
  std::string utf8 = LegacyDocument();
  utf8.replace(utf8.find("Windows-1252"), 12, "UTF-8");
  utf8.replace(utf8.find("caf\xE9 \x80"), 6, "caf\xC3\xA9 \xE2\x82\xAC");
  for (const std::string& doc : {utf8, "\xEF\xBB\xBF" + utf8}) {
    ScratchFolder folder;
    Loaded l;
    LoadBytes(folder, doc, l);
    ASSERT_TRUE(l.result.complete) << l.result.reason;
    EXPECT_EQ(l.calc.State().tape.Line(2), "caf\xC3\xA9 \xE2\x82\xAC");
  }
  std::string utf16 = LegacyDocument();
  utf16.replace(utf16.find("Windows-1252"), 12, "UTF-16");
  ScratchFolder folder;
  Loaded l;
  LoadBytes(folder, utf16, l);
  EXPECT_FALSE(l.result.complete);
  EXPECT_NE(l.result.reason.find("UTF-16"), std::string::npos) << l.result.reason;
}

TEST(DamagedStateFile, EachDamagedLoadKeepsItsOwnCopy) {
  ScratchFolder folder;
  for (int i = 0; i < 3; ++i) {
    Loaded l;
    LoadBytes(folder, "<Orvane2>" + std::to_string(i), l);
    ASSERT_FALSE(l.result.damagedCopy.empty()) << l.result.copyError;
    EXPECT_EQ(test::ReadBytes(l.result.damagedCopy), "<Orvane2>" + std::to_string(i));
  }
  EXPECT_EQ(test::FileNames(folder.Path()).size(), 4u);
}

TEST(DamagedStateFile, StateFileThatIsAFolder) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "Orvane2.xml");
  FullCalculator calc;
  LoadResult r = LoadState(folder / "Orvane2.xml", calc);
  EXPECT_TRUE(r.fileFound);
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(r.reason, "it is a folder");
  EXPECT_TRUE(r.damagedCopy.empty());
  EXPECT_FALSE(r.copyError.empty());
  EXPECT_NE(r.UserMessage().find("could not be kept"), std::string::npos);
  ExpectFallbackSettings(calc.State());
}

// Random damage to a file of the first form.
TEST(DamagedStateFile, RandomDamageIsReportedNeverFatal) {
  test::ExpectRandomDamageNeverFatal(LegacyDocument(), 4242, 1);
}

}  // namespace
}  // namespace orvane
