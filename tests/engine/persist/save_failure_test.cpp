// A save that cannot finish leaves the previous file exactly as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <memory>

#include "engine/persist/state_file.h"
#include "persist_test_util.h"

namespace orvane {
namespace {

using test::ScratchFolder;

// Builds a calculator whose tape holds `lines` numbered lines, so the saved document grows with
// the count; the disk-full test relies on 100 lines making a much longer file than 2.
std::unique_ptr<FullCalculator> CalculatorWithTape(int lines) {
  auto calc = std::make_unique<FullCalculator>();
  for (int i = 0; i < lines; ++i)
    calc->AppendTape(" " + std::to_string(i) + "  a tape line of some length");
  return calc;
}

TEST(StateFileSave, CreatesTheFolderAndLeavesNoTemporaryFile) {
  ScratchFolder folder;
  // Neither "deep" nor "appdata" exists yet, so the save has to create the whole chain of folders
  // before it can write.
  const auto file = StateFilePath(StateFolder(folder / "deep" / "appdata"));
  SaveResult r = SaveState(file, *CalculatorWithTape(3));
  ASSERT_TRUE(r.ok) << r.error;
  // Only the final name is left in the folder, so any temporary file used while writing was
  // renamed or removed.
  EXPECT_EQ(test::FileNames(file.parent_path()), std::vector<std::string>{"Orvane2.xml"});
  // A second save replaces the first.
  ASSERT_TRUE(SaveState(file, *CalculatorWithTape(5)).ok);
  FullCalculator back;
  EXPECT_TRUE(LoadState(file, back).complete);
  EXPECT_EQ(back.GetTape().Count(), 5);
  EXPECT_EQ(test::FileNames(file.parent_path()), std::vector<std::string>{"Orvane2.xml"});
}

TEST(StateFileSave, PathThatIsAFolderIsReportedAndKept) {
  ScratchFolder folder;
  // The child folder makes the target a non-empty directory, which a file cannot replace.
  std::filesystem::create_directories(folder / "Orvane2.xml" / "inside");
  SaveResult r = SaveState(folder / "Orvane2.xml", *CalculatorWithTape(1));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("Orvane2.xml"), std::string::npos) << r.error;
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Orvane2.xml" / "inside"));
  EXPECT_EQ(test::FileNames(folder.Path()), std::vector<std::string>{"Orvane2.xml"});
}

TEST(StateFileSave, FolderThatCannotBeCreated) {
  ScratchFolder folder;
  // A regular file stands where the parent folder must go, so creating the folder fails; its bytes
  // are read afterwards to show that the save did not overwrite it.
  test::WriteBytes(folder / "blocker", "a file where the folder should be");
  SaveResult r = SaveState(folder / "blocker" / "Orvane2.xml", *CalculatorWithTape(1));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("cannot create the folder"), std::string::npos) << r.error;
  EXPECT_EQ(test::ReadBytes(folder / "blocker"), "a file where the folder should be");
}

// The disk fills up halfway through the new file: a file size limit makes every write
// past it fail, as a full disk does, even for root.
TEST(StateFileSave, DiskFullMidwayKeepsThePreviousFile) {
  ScratchFolder folder;
  const auto file = folder / "Orvane2.xml";
  ASSERT_TRUE(SaveState(file, *CalculatorWithTape(2)).ok);
  const std::string before = test::ReadBytes(file);
  const std::string next = StateDocumentText(*CalculatorWithTape(100));
  // The new text must be larger than the old by more than the 1024-byte allowance set below, so
  // the write is sure to hit the limit.
  ASSERT_GT(next.size(), before.size() + 4096);

  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; with the
  // signal ignored, the write fails with an error that the save can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = before.size() + 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  SaveResult r = SaveState(file, *CalculatorWithTape(100));
  // The limit and the handler are restored before any assertion, so a failing check cannot leave
  // later tests running under the small limit.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("cannot write"), std::string::npos) << r.error;
  EXPECT_EQ(test::ReadBytes(file), before);
  EXPECT_EQ(test::FileNames(folder.Path()), std::vector<std::string>{"Orvane2.xml"});
  FullCalculator back;
  EXPECT_TRUE(LoadState(file, back).complete);
  EXPECT_EQ(back.GetTape().Count(), 2);
}

}  // namespace
}  // namespace orvane
