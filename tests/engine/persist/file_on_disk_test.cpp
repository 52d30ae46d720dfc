// What the state file is on the disk: a named pipe, a link, a file of the user's
// permissions, a file too large or on a full disk, what a killed save left behind. A file
// the calculator could neither read nor keep is never replaced.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <future>

#include "engine/persist/state_file.h"
#include "legacy_document.h"
#include "persist_test_util.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;

std::unique_ptr<FullCalculator> CalculatorWithX(int x) {
  auto calc = std::make_unique<FullCalculator>();
  test::Type(*calc, std::to_string(x));
  test::Press(*calc, {KeyId::B85});
  return calc;
}

// The names in the folder that start with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& name : test::FileNames(folder))
    if (name.rfind(prefix, 0) == 0) found.push_back(folder / name);
  return found;
}

// A full disk: every write past `bytes` more fails, as it does for root too.
class DiskFullAfter {
 public:
  explicit DiskFullAfter(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~DiskFullAfter() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, handler_);
  }

 private:
  rlimit old_{};
  void (*handler_)(int);
};

// The file is kept as it is; the session's state went to a dated file beside it.
void ExpectSavedBesideAndLeftInPlace(const fs::path& file, const LoadResult& loaded, int x) {
  EXPECT_TRUE(loaded.leaveInPlace);
  EXPECT_NE(loaded.UserMessage().find("left as it is"), std::string::npos)
      << loaded.UserMessage();
  const SaveResult saved = SaveState(file, *CalculatorWithX(x), loaded);
  ASSERT_TRUE(saved.ok) << saved.error;
  EXPECT_EQ(saved.savedAs.parent_path(), file.parent_path());
  EXPECT_EQ(saved.savedAs.filename().string().rfind("Orvane2-unsaved-", 0), 0u)
      << saved.savedAs;
  FullCalculator back;
  EXPECT_TRUE(LoadState(saved.savedAs, back).complete);
  EXPECT_EQ(back.X(), x);
}

TEST(StateFileOnDisk, NamedPipeIsRefusedWithoutWaitingAndNeverReplaced) {
  ScratchFolder folder;
  const fs::path file = folder / "Orvane2.xml";
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  auto loading = std::async(std::launch::async, [&] {
    FullCalculator calc;
    return LoadState(file, calc);
  });
  if (loading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    // Let the blocked open through, so that the test ends.
    close(open(file.c_str(), O_WRONLY | O_NONBLOCK));
    FAIL() << "the load waited on the pipe";
  }
  const LoadResult loaded = loading.get();
  EXPECT_TRUE(loaded.fileFound);
  EXPECT_FALSE(loaded.complete);
  EXPECT_EQ(loaded.reason, "it is not a regular file");
  EXPECT_TRUE(loaded.damagedCopy.empty());
  ExpectSavedBesideAndLeftInPlace(file, loaded, 7);
  struct stat st {};
  ASSERT_EQ(lstat(file.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe was replaced";
}

// Far too large to be a state file: not read, not copied, so not replaced either; sparse,
// so the test costs no disk.
TEST(StateFileOnDisk, HugeFileIsNeitherCopiedNorReplaced) {
  ScratchFolder folder;
  const fs::path file = folder / "Orvane2.xml";
  test::WriteBytes(file, "<Orvane2>");
  fs::resize_file(file, 100u << 20);
  for (int run = 0; run < 3; ++run) {
    FullCalculator calc;
    const LoadResult loaded = LoadState(file, calc);
    EXPECT_EQ(loaded.reason, "it is far too large for a state file");
    EXPECT_TRUE(loaded.damagedCopy.empty());
    ExpectSavedBesideAndLeftInPlace(file, loaded, run);
  }
  EXPECT_EQ(FilesStartingWith(folder.Path(), "Orvane2-damaged-").size(), 0u);
  EXPECT_EQ(fs::file_size(file), 100u << 20);
}

TEST(StateFileOnDisk, SameDamageIsKeptOnceWithTheFilesPermissions) {
  ScratchFolder folder;
  const fs::path file = folder / "Orvane2.xml";
  const std::string damaged = test::LegacyDocument({{"Memory/Pile2", "abc"}});
  fs::path first;
  for (int run = 0; run < 3; ++run) {
    test::WriteBytes(file, damaged);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    FullCalculator calc;
    const LoadResult loaded = LoadState(file, calc);
    ASSERT_FALSE(loaded.damagedCopy.empty()) << loaded.copyError;
    EXPECT_FALSE(loaded.leaveInPlace);
    if (run == 0) first = loaded.damagedCopy;
    EXPECT_EQ(loaded.damagedCopy, first) << "run " << run;
    ASSERT_TRUE(SaveState(file, calc, loaded).ok);
  }
  const auto copies = FilesStartingWith(folder.Path(), "Orvane2-damaged-");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(test::ReadBytes(copies[0]), damaged);
  EXPECT_EQ(fs::status(copies[0]).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// The copy of a damaged file fails halfway on a full disk: no part of it stays, and the
// file it could not keep is not replaced.
TEST(StateFileOnDisk, DamagedCopyOnAFullDiskLeavesNothingAndKeepsTheFile) {
  ScratchFolder folder;
  const fs::path file = folder / "Orvane2.xml";
  const std::string damaged = test::LegacyDocument({{"Memory/Pile2", "abc"}});
  test::WriteBytes(file, damaged);
  LoadResult loaded;
  {
    DiskFullAfter full(damaged.size() / 2);
    FullCalculator calc;
    loaded = LoadState(file, calc);
  }
  EXPECT_TRUE(loaded.damagedCopy.empty());
  EXPECT_NE(loaded.copyError.find("cannot write"), std::string::npos) << loaded.copyError;
  EXPECT_EQ(test::FileNames(folder.Path()), std::vector<std::string>{"Orvane2.xml"});
  ExpectSavedBesideAndLeftInPlace(file, loaded, 5);
  EXPECT_EQ(test::ReadBytes(file), damaged);
}

TEST(StateFileOnDisk, LinkIsWrittenThroughToItsTargetWithItsPermissions) {
  ScratchFolder folder;
  fs::create_directory(folder / "dotfiles");
  const fs::path target = folder / "dotfiles" / "Orvane2.xml";
  ASSERT_TRUE(SaveState(target, *CalculatorWithX(1)).ok);
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  const fs::path link = folder / "Orvane2.xml";
  fs::create_symlink(fs::path("dotfiles") / "Orvane2.xml", link);

  ASSERT_TRUE(SaveState(link, *CalculatorWithX(2)).ok);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  FullCalculator back;
  EXPECT_TRUE(LoadState(target, back).complete);
  EXPECT_EQ(back.X(), 2);
  EXPECT_EQ(test::FileNames(folder.Path()), (std::vector<std::string>{"Orvane2.xml", "dotfiles"}));
  EXPECT_EQ(test::FileNames(folder / "dotfiles"), std::vector<std::string>{"Orvane2.xml"});
}

// A save killed before its rename leaves its temporary file; the next save removes it,
// but never one that a save running right now holds.
TEST(StateFileOnDisk, TemporaryFilesOfAKilledSaveGoAtTheNextSave) {
  ScratchFolder folder;
  const fs::path file = folder / "Orvane2.xml";
  test::WriteBytes(folder / "Orvane2.xml.tmp-0a1b2c3d", "half a sta");
  test::WriteBytes(folder / "Orvane2.xml.tmp-99990000", "another one");
  test::WriteBytes(folder / "Orvane2.xml.tmp-notmine", "not a name the save gives");
  const int held = open((folder / "Orvane2.xml.tmp-99990000").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  ASSERT_TRUE(SaveState(file, *CalculatorWithX(3)).ok);
  EXPECT_EQ(test::FileNames(folder.Path()),
            (std::vector<std::string>{"Orvane2.xml", "Orvane2.xml.tmp-99990000",
                                      "Orvane2.xml.tmp-notmine"}));
  close(held);
  ASSERT_TRUE(SaveState(file, *CalculatorWithX(3)).ok);
  EXPECT_EQ(test::FileNames(folder.Path()),
            (std::vector<std::string>{"Orvane2.xml", "Orvane2.xml.tmp-notmine"}));
}

// When the state file cannot be written and no one can be asked: a dated file beside it.
TEST(StateFileOnDisk, SaveBesideTheFileThatCannotBeWritten) {
  ScratchFolder folder;
  const fs::path file = folder / "Orvane2.xml";
  fs::create_directories(file / "inside");
  ASSERT_FALSE(SaveState(file, *CalculatorWithX(9)).ok);
  const SaveResult beside = SaveStateBeside(file, *CalculatorWithX(9));
  ASSERT_TRUE(beside.ok) << beside.error;
  FullCalculator back;
  EXPECT_TRUE(LoadState(beside.savedAs, back).complete);
  EXPECT_EQ(back.X(), 9);
  EXPECT_TRUE(fs::is_directory(file / "inside"));
}

}  // namespace
}  // namespace orvane
