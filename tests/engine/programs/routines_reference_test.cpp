// Every routine a program calls by name, through a program as a key runs it, against
// values computed with mpmath (reference/make_reference.py wrote reference/routines.txt).
#include <cmath>
#include <fstream>
#include <sstream>

#include "programs_test_util.h"

namespace orvane::test {
namespace {

TEST_F(ProgramsTest, RoutinesMatchTheReference) {
  std::ifstream in(std::string(ORVANE_TEST_DATA) + "/reference/routines.txt");
  ASSERT_TRUE(in);
  std::string line;
  int cases = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name, word;
    std::vector<std::string> args;
    words >> name;
    while (words >> word && word != "=") args.push_back(word);
    std::string expected;
    words >> expected;
    std::string call = name + "(";
    for (size_t k = 0; k < args.size(); ++k) call += (k ? ", " : "") + args[k];
    call += ")";
    SCOPED_TRACE(line);
    Stack(-1, 0, 0, 0);
    const ProgramRun r = RunProgramText(calc, "begin X := " + call + "; end.");
    ASSERT_TRUE(r.compiled) << r.error.Text();
    ++cases;
    if (expected == "fault") {
      EXPECT_FALSE(r.ran) << "gave " << static_cast<double>(S().stack[0]);
      EXPECT_EQ(calc.Display(), "Execution error");
      EXPECT_EQ(S().stack[0], -1);  // never a NAN or an infinity in X
      continue;
    }
    ASSERT_TRUE(r.ran) << r.error.Text();
    const Real want = std::strtold(expected.c_str(), nullptr);
    const Real got = S().stack[0];
    // A few units in the last place of the 64-bit significand.
    EXPECT_LE(std::fabs(got - want), std::fabs(want) * 8E-19L + 1E-4000L)
        << "got " << static_cast<double>(got);
  }
  EXPECT_GT(cases, 90);
}

}  // namespace
}  // namespace orvane::test
