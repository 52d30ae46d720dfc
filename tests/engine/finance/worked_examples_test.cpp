// Textbook problems typed as a user would, checked to the cent against the closed forms
// and the published answers of financial-calculator handbooks.
#include <gtest/gtest.h>

#include <cstdio>

#include "finance_test_util.h"

namespace orvane::test {
namespace {

using Examples = FinanceTest;

TEST_F(Examples, MortgagePayment) {
  // 30 years, monthly payments at the end of each month.
  Run("Timing 6 IYR 360 n 100000 PV PMT");
  EXPECT_EQ(Cents(F().pmt), -599.55);
  Run("6.5 IYR 200000 PV PMT");
  EXPECT_EQ(Cents(F().pmt), -1264.14);
  EXPECT_EQ(Tape().back(), Operand("-1264.14", "PMT"));
  // And back: what can be borrowed at 1,264.14 a month.
  Run("-1264.14 PMT PV");
  EXPECT_EQ(Cents(F().pv), 200000.63);
}

TEST_F(Examples, SavingsGoal) {
  // 50,000 in 18 years at 6 %, monthly deposits: at the end, then at the start of each month.
  Run("Timing 6 IYR 216 n 50000 FV PMT");
  EXPECT_EQ(Cents(F().pmt), -129.08);
  // The rate that 129.08 a month needs, saved from nothing.
  Run("-129.08 PMT IYR");
  EXPECT_EQ(Cents(F().iyr), 6.00);
  EXPECT_EQ(Tape().back(), Operand("6", "INT_YR"));
  Run("6 IYR Timing PMT");
  EXPECT_EQ(Cents(F().pmt), -128.44);
  // How long 150 a month at the start of each month takes.
  Run("-150 PMT n");
  EXPECT_EQ(F().n, 196);
}

TEST_F(Examples, LoanBalanceAfterFiveYears) {
  Run("Timing 6 IYR 360 n 100000 PV PMT");
  // With the payment rounded to the cent, as the bank charges it.
  Run("-599.55 PMT 60 n FV");
  EXPECT_EQ(Cents(F().fv), -93054.39);
  // The schedule of the exact payment over the same five years.
  Run("0 FV 360 n 1 Enter 60 Amort");
  EXPECT_EQ(Cents(S().stack[2]), 93054.36);
  EXPECT_EQ(Cents(calc.X() + calc.Y()), Cents(60 * -599.5505251527524L));
}

TEST_F(Examples, UnevenCashFlows) {
  // An investment of 80,000 returning 5,000, 4,500, then 4,000 for five years, and sold
  // for 130,000 in the eighth year.
  Run("12 IYR 1 PYR Fn -80000 CFj 5000 CFj 4500 CFj 4000 CFj 5 Nj 130000 CFj");
  calc.SaveLastX();
  Run("NPV");
  EXPECT_EQ(Cents(F().pv), -7948.70);
  Run("IRR");
  EXPECT_EQ(Cents(F().iyr), 10.29);
  EXPECT_EQ(Tape().back(), Operand("10.29", "IRR"));

  Run("ClF Fn Fn 13.5 IYR 1 PYR Fn");
  Run("-79000 CFj 14000 CFj 11000 CFj 10000 CFj 3 Nj 9100 CFj 9000 CFj 4500 CFj 100000 CFj");
  calc.SaveLastX();
  Run("NPV");
  EXPECT_EQ(Cents(F().pv), 1639.35);
  Run("IRR");
  EXPECT_EQ(Cents(F().iyr), 13.92);
}

TEST_F(Examples, AmortizationSchedule) {
  // 1,000 over 12 months at 12 %, payments of 88.85 at the end of each month.
  Run("Timing 12 IYR 1000 PV 12 n");
  const struct {
    const char* interest;
    const char* principal;
    const char* balance;
  } table[12] = {
      {"-10", "-78.85", "921.15"},   {"-9.21", "-79.64", "841.51"}, {"-8.42", "-80.43", "761.08"},
      {"-7.61", "-81.24", "679.84"}, {"-6.8", "-82.05", "597.79"},  {"-5.98", "-82.87", "514.92"},
      {"-5.15", "-83.7", "431.22"},  {"-4.31", "-84.54", "346.68"}, {"-3.47", "-85.38", "261.3"},
      {"-2.61", "-86.24", "175.07"}, {"-1.75", "-87.1", "87.97"},   {"-0.88", "-87.97", "0"},
  };
  for (int p = 1; p <= 12; ++p) {
    Run(std::to_string(p) + " Enter " + std::to_string(p) + " Amort");
    EXPECT_EQ(LastLines(3), (std::vector<std::string>{Operand(table[p - 1].balance, "BAL"),
                                                      Operand(table[p - 1].interest, "INT"),
                                                      Operand(table[p - 1].principal, "PRIN")}))
        << "period " << p;
  }
  // A year of it at once: the interest of the twelve payments.
  Run("1 Enter 12 Amort");
  EXPECT_EQ(Cents(calc.Y()), -66.19);
}

}  // namespace
}  // namespace orvane::test
