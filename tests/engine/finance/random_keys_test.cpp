// Random presses of every Finance key with random values: never a crash, a hang or a
// register that is not a number; failures come as the messages the keys define.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "finance_test_util.h"

namespace orvane::test {
namespace {

using RandomKeys = FinanceTest;

TEST_F(RandomKeys, EveryKeyWithRandomValues) {
  static const char* kKeys[] = {"B11", "B12", "B13", "B14", "B21", "B22", "B23", "B24",
                                "B31", "B32", "B33", "B34", "B25", "B85", "B65", "B73"};
  static const char* kValues[] = {"0",   "1",    "12",    "0.5",  "100",  "1000", "360",
                                  "9.9", "1e9",  "3e9",   "1e-9", "99",   "2",    "1e300",
                                  "7",   "0.01", "65535", "20",   "1e-5", "250"};
  const std::set<std::string> messages = {"Data Error", "Overflow", "Division by zero"};
  std::mt19937 rng(8);
  for (int round = 0; round < 40; ++round) {
    Run("B34");  // a fresh start now and then keeps the values varied
    for (int step = 0; step < 150; ++step) {
      std::string line;
      if (rng() % 2) line = std::string(kValues[rng() % std::size(kValues)]) + " ";
      if (rng() % 5 == 0) line += "B73 ";
      line += kKeys[rng() % std::size(kKeys)];
      for (const std::string& m : Run(line)) EXPECT_TRUE(messages.count(m)) << m;
      const FinanceRegisters& f = F();
      for (Real v : {f.n, f.iyr, f.pv, f.pmt, f.fv, f.pyr, f.eff, f.margin.gm, f.margin.sp,
                     f.margin.cp, f.margin.coef, f.margin.mkp, f.margin.gp})
        ASSERT_FALSE(std::isnan(v)) << line;
      ASSERT_LE(F().cashFlows.size(), 10000u);
    }
  }
  // What no key handles reaches the window as a failure with its text, never as garbage.
  for (const std::string& text : errorBoxes) EXPECT_FALSE(text.empty());
}

}  // namespace
}  // namespace orvane::test
