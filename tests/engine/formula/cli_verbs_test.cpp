// The --eval and --derive verbs, called directly (their source is compiled into this test,
// since the CLI is a program, not a library).
#include <gtest/gtest.h>

#include <string>

#include "../../../src/cli/formula_verbs.cpp"

namespace {

// Holds what one verb call produced: its exit status and the full text it wrote to standard output
// and to standard error, compared as whole strings.
struct VerbRun {
  int status;
  std::string out, err;
};

// Both streams are captured before the verb runs and read back after it returns, so whatever the
// verb prints, result or message, lands in the returned record instead of the test log.
template <class F>
VerbRun Capture(F verb, const CliArgs& args) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = verb(args);
  return {status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
}

// The table sets the exit-status rule: 0 with the value on stdout, 1 with the formula's own error
// message on stderr, 2 for bad arguments (an unknown option, a missing formula, or an --x value
// that is not a number).
TEST(CliVerbs, Eval) {
  struct Case {
    CliArgs args;
    int status;
    const char* out;
    const char* err;
  };
  const std::vector<Case> cases = {
      {{"sin(x)*x^2", "--x", "1.5"}, 0, "2.2443637198591224\n", ""},
      {{"PI"}, 0, "3.1415926535897931\n", ""},
      {{"x+1"}, 0, "1\n", ""},  // x is 0 unless given
      {{"2^-1100"}, 0, "0\n", ""},
      {{"1/x", "--x", "0"}, 1, "", "Division by zero\n"},
      {{"sin(x"}, 1, "", "\")\" expected\n"},
      {{"1e400"}, 1, "", "'1e400' is out of range\n"},
      {{"x", "--x", "abc"}, 2, "", "not a number: abc\n"},
      {{"x", "--y", "1"}, 2, "", "usage: orvane2-cli --eval FORMULA [--x VALUE]\n"},
      {{}, 2, "", "usage: orvane2-cli --eval FORMULA [--x VALUE]\n"},
  };
  for (const Case& c : cases) {
    const VerbRun r = Capture(RunEvalVerb, c.args);
    // The formula tags a failing case; the emptiness check is needed because the usage case passes
    // no arguments at all.
    EXPECT_EQ(r.status, c.status) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(r.out, c.out) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(r.err, c.err) << (c.args.empty() ? "" : c.args[0]);
  }
}

// The derivative is printed as text; abs has no rule and fails with status 1, while no formula or
// an extra argument is a usage failure with status 2.
TEST(CliVerbs, Derive) {
  VerbRun r = Capture(RunDeriveVerb, {"sin(x)*x^2"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "(cos(x))*(x^2)+sin(x)*(2*x)\n");
  r = Capture(RunDeriveVerb, {"abs(x)"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Can't differentiate\n");
  r = Capture(RunDeriveVerb, {"a+x"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Unknown identifier\n");
  r = Capture(RunDeriveVerb, {});
  EXPECT_EQ(r.status, 2);
  r = Capture(RunDeriveVerb, {"x", "x"});
  EXPECT_EQ(r.status, 2);
}

}  // namespace
