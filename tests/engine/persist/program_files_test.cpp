// The program files beside the state file: their encodings and line ends, what is written
// at exit (only this run's edits, each file replaced at once), and files that are not
// loaded. The key captions travel in the state file.
#include <gtest/gtest.h>

#include "engine/persist/program_files.h"
#include "engine/persist/state_file.h"
#include "persist_test_util.h"

namespace orvane {
namespace {

using test::ReadBytes;
using test::ScratchFolder;
using test::WriteBytes;

using Lines = std::vector<std::string>;

TEST(ProgramFiles, EncodingsRoundTrip) {
  struct Case {
    Lines lines;
    std::string bytes;
  };
  const Case cases[] = {
      {{"begin", "  X := 1;", "end."}, "begin\r\n  X := 1;\r\nend.\r\n"},
      {{"// café €"}, "// caf\xE9 \x80\r\n"},  // Windows-1252 has both
      {{"// √2", "// é"}, "\xEF\xBB\xBF// \xE2\x88\x9A" "2\r\n// \xC3\xA9\r\n"},  // it lacks √
      {{}, ""},
      {{"", ""}, "\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ProgramFileBytes(c.lines), c.bytes);
    EXPECT_EQ(ProgramLinesFromBytes(c.bytes), c.lines);
  }
}

TEST(ProgramFiles, ReadsWhatOtherEditorsWrite) {
  const std::pair<std::string, Lines> cases[] = {
      {"a\nb\n", {"a", "b"}},                        // LF
      {"a\r\nb", {"a", "b"}},                        // no end at the end
      {"caf\xC3\xA9\n", {"café"}},                   // UTF-8 without a mark
      {"\xEF\xBB\xBF\xE2\x82\xAC\n", {"€"}},         // with one
      {"caf\xE9 \x80\n", {"café €"}},                // not UTF-8: Windows-1252
  };
  for (const auto& [bytes, lines] : cases) EXPECT_EQ(ProgramLinesFromBytes(bytes), lines) << bytes;
  EXPECT_FALSE(ProgramLinesFromBytes(std::string("MZ\0\x90\x03", 5)));
}

TEST(ProgramFiles, OnlyThisRunsEditsAreWritten) {
  ScratchFolder folder;
  const auto dir = ProgramFolder(folder.Path());
  std::filesystem::create_directories(dir);
  WriteBytes(dir / "F1.txt", "begin X := 1; end.\r\n");
  WriteBytes(dir / "F2.txt", "begin X := 2; end.\r\n");
  Programs programs;
  EXPECT_EQ(LoadProgramFiles(folder.Path(), programs), "");
  EXPECT_EQ(programs.Slot(1).lines, (Lines{"begin X := 1; end."}));
  EXPECT_FALSE(programs.Slot(3).lines);
  // Meanwhile program 2 changes in another editor; here program 1 and 36 are edited.
  WriteBytes(dir / "F2.txt", "begin X := 22; end.\n");
  programs.Store(1, "One", {"begin X := 11; end."});
  programs.Store(36, "", {});
  EXPECT_EQ(SaveProgramFiles(folder.Path(), programs), "");
  EXPECT_EQ(ReadBytes(dir / "F1.txt"), "begin X := 11; end.\r\n");
  EXPECT_EQ(ReadBytes(dir / "F2.txt"), "begin X := 22; end.\n");
  EXPECT_EQ(ReadBytes(dir / "F36.txt"), "");  // an empty program exists
  EXPECT_FALSE(std::filesystem::exists(dir / "F3.txt"));
  // Written once: a second save leaves the file alone.
  WriteBytes(dir / "F1.txt", "outside\n");
  EXPECT_EQ(SaveProgramFiles(folder.Path(), programs), "");
  EXPECT_EQ(ReadBytes(dir / "F1.txt"), "outside\n");
  // Nothing but the files: no temporary left beside them.
  EXPECT_EQ(test::FileNames(dir), (std::vector<std::string>{"F1.txt", "F2.txt", "F36.txt"}));
}

TEST(ProgramFiles, TooLargeOrNotTextIsLeftAloneAndReported) {
  ScratchFolder folder;
  const auto dir = ProgramFolder(folder.Path());
  std::filesystem::create_directories(dir);
  const std::string big(std::size_t{1} << 20 | 1, 'x');
  const std::string binary("\x7F" "ELF\0\0\1", 7);
  WriteBytes(dir / "F4.txt", big);
  WriteBytes(dir / "F5.txt", binary);
  WriteBytes(dir / "F6.txt", "begin end.\r\n");
  Programs programs;
  const std::string report = LoadProgramFiles(folder.Path(), programs);
  EXPECT_NE(report.find("F4.txt: it is over 1 MiB"), std::string::npos) << report;
  EXPECT_NE(report.find("F5.txt: it is not text"), std::string::npos) << report;
  EXPECT_EQ(report.find("F6.txt"), std::string::npos);
  EXPECT_FALSE(programs.Slot(4).lines);
  EXPECT_FALSE(programs.Slot(5).lines);
  EXPECT_TRUE(programs.Slot(6).lines);
  EXPECT_EQ(SaveProgramFiles(folder.Path(), programs), "");
  EXPECT_EQ(ReadBytes(dir / "F4.txt"), big);
  EXPECT_EQ(ReadBytes(dir / "F5.txt"), binary);
}

TEST(ProgramFiles, CaptionsLiveInTheStateFile) {
  ScratchFolder folder;
  const auto file = StateFilePath(folder.Path());
  {
    FullCalculator calc;
    calc.UserPrograms().Store(27, "Tax €", {"begin end."});
    calc.UserPrograms().Store(1, "Sq<r>", {"begin end."});
    ASSERT_TRUE(SaveState(file, calc).ok);
  }
  const std::string text = ReadBytes(file);
  EXPECT_NE(text.find("<Button27Caption>Tax \x80</Button27Caption>"), std::string::npos);
  FullCalculator calc;
  LoadState(file, calc);
  EXPECT_EQ(calc.UserPrograms().Slot(27).caption, "Tax €");
  EXPECT_EQ(calc.UserPrograms().Slot(1).caption, "Sq<r>");
  EXPECT_EQ(calc.UserPrograms().Slot(2).caption, "");
  // In Custom mode at Fn 2, B13 wears program 27's caption.
  test::Press(calc, {KeyId::B15, KeyId::BMode5, KeyId::B25, KeyId::B25});
  EXPECT_EQ(calc.Face(KeyId::B13).caption, "Tax €");
}

}  // namespace
}  // namespace orvane
