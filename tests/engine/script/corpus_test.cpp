// Every program of the corpus (programs/*.pas) runs in our VM with the output in its .out
// file (and its .in file as standard input). The same programs compiled by Free Pascal in
// Delphi mode must print the same, except those marked "not-fpc:" in their first line,
// which show where the engine follows Delphi instead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "script_test_util.h"

namespace fs = std::filesystem;
using script_test::ReadFile;

namespace {

std::string InputFor(const fs::path& p) {
  fs::path in = p;
  in.replace_extension(".in");
  return fs::exists(in) ? ReadFile(in) : "";
}

std::string ExpectedFor(const fs::path& p) {
  fs::path out = p;
  out.replace_extension(".out");
  return ReadFile(out);
}

}  // namespace

TEST(ScriptCorpus, EveryProgramPrintsItsExpectedOutput) {
  auto programs = script_test::CorpusPrograms();
  ASSERT_GE(programs.size(), 10u);
  for (const fs::path& p : programs) {
    SCOPED_TRACE(p.filename().string());
    auto r = script_test::RunSource(ReadFile(p), InputFor(p));
    ASSERT_TRUE(r.compiled) << r.error.Text();
    EXPECT_TRUE(r.ran) << r.error.Text();
    EXPECT_EQ(r.output, ExpectedFor(p));
  }
}

TEST(ScriptCorpus, FreePascalPrintsTheSame) {
  if (std::system("command -v fpc > /dev/null 2>&1") != 0) GTEST_SKIP() << "fpc is not installed";
  fs::path dir = fs::temp_directory_path() / ("orvane_fpc_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  int compared = 0;
  for (const fs::path& p : script_test::CorpusPrograms()) {
    std::string text = ReadFile(p);
    if (text.rfind("{ not-fpc:", 0) == 0) continue;
    SCOPED_TRACE(p.filename().string());
    std::string name = p.stem().string();
    fs::path exe = dir / name;
    std::string compile = "fpc -Mdelphi -v0 -FE'" + dir.string() + "' -o'" + exe.string() + "' '" +
                          p.string() + "' > '" + (dir / "fpc.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(compile.c_str()), 0) << ReadFile(dir / "fpc.log");
    fs::path in = p;
    in.replace_extension(".in");
    std::string run = "'" + exe.string() + "' < " +
                      (fs::exists(in) ? "'" + in.string() + "'" : "/dev/null") + " > '" +
                      (dir / "out.txt").string() + "'";
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(ReadFile(dir / "out.txt"), ExpectedFor(p));
    ++compared;
  }
  fs::remove_all(dir);
  EXPECT_GE(compared, 10);
}
