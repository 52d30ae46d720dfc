// Runs the key sequences of tests/golden/*.txt through orvane2-cli and compares what it
// prints. A case is a line "$ ARGS" followed by the exact output (stdout and stderr) and
// a line "exit N" when the status is not 0; lines starting with "#" are comments.
// "{golden}" in ARGS is the folder of the golden files; ARGS may end in a pipe ("| grep x").
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Case {
  std::string file;
  int line = 0;
  std::string args;
  std::string expected;
  int status = 0;
};

std::vector<Case> LoadCases() {
  std::vector<Case> cases;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(ORVANE_GOLDEN_DIR))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream in(path);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
      ++n;
      if (line.starts_with("#")) continue;
      if (line.starts_with("$ ")) {
        cases.push_back({path.filename().string(), n, line.substr(2), "", 0});
      } else if (!cases.empty() && line.starts_with("exit ")) {
        cases.back().status = std::stoi(line.substr(5));
      } else if (!cases.empty()) {
        cases.back().expected += line + "\n";
      }
    }
  }
  for (auto& c : cases)
    while (c.expected.ends_with("\n\n")) c.expected.pop_back();
  return cases;
}

std::pair<std::string, int> RunCli(std::string args) {
  // {golden} stands for this folder, where the program files of --run cases are.
  for (size_t at; (at = args.find("{golden}")) != std::string::npos;)
    args.replace(at, 8, ORVANE_GOLDEN_DIR);
  // Redirected for the whole command line, so that a case may pipe the output on.
  std::string cmd = "exec </dev/null 2>&1; " + std::string(ORVANE_CLI) + " " + args;
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int status = pclose(p);
  while (out.ends_with("\n\n")) out.pop_back();
  return {out, WEXITSTATUS(status)};
}

TEST(Golden, CliOutputs) {
  auto cases = LoadCases();
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    auto [out, status] = RunCli(c.args);
    EXPECT_EQ(out, c.expected) << c.file << ":" << c.line << "  $ " << c.args;
    EXPECT_EQ(status, c.status) << c.file << ":" << c.line << "  $ " << c.args;
  }
}

}  // namespace
