// The cash-flow keys at Fn level 1 and the amortization key, pressed as a user does.
#include <gtest/gtest.h>

#include <chrono>

#include "finance_test_util.h"

namespace orvane::test {
namespace {

class CashFlowKeys : public FinanceTest {
 protected:
  // −1000, then 300 four times; 10 % a year, one period a year; at Fn level 1.
  void EnterExample() { Run("10 IYR 1 PYR Fn -1000 CFj 300 CFj 4 Nj"); }
};

TEST_F(CashFlowKeys, EnteringFlows) {
  Run("Fn 250 CFj");
  EXPECT_EQ(F().cashFlows, (CashFlowList{{250, 1}}));
  EXPECT_EQ(Tape().back(), Operand("250", "CF0"));
  EXPECT_EQ(S().lastX, 250);
  Run("-40 CFj 3 Nj");
  EXPECT_EQ(F().cashFlows, (CashFlowList{{250, 1}, {-40, 3}}));
  EXPECT_EQ(LastLines(2), (std::vector<std::string>{Operand("-40", "CF1"), Operand("3", "n1")}));
  EXPECT_EQ(S().lastX, 3);
  Run("2.7 Nj");  // truncated toward zero
  EXPECT_EQ(F().cashFlows.back().count, 2);
  EXPECT_EQ(Tape().back(), Operand("2", "n1"));
  // No count that does not fit, and no count without an entry.
  EXPECT_EQ(Run("5e9 Nj"), std::vector<std::string>{"Data Error"});
  EXPECT_EQ(F().cashFlows.back().count, 2);
  Run("ClF");
  EXPECT_EQ(Run("3 Nj"), std::vector<std::string>{"Data Error"});
  EXPECT_TRUE(F().cashFlows.empty());
}

TEST_F(CashFlowKeys, NetPresentValueInBothTimings) {
  EnterExample();
  Run("NPV");  // X = LastX (the count just keyed): computes
  EXPECT_NEAR(F().pv, -49.040366095212076L, 1e-12);
  EXPECT_EQ(calc.X(), F().pv);
  EXPECT_EQ(S().lastX, calc.X());
  EXPECT_EQ(Tape().back(), Operand("-49.040366095212", "NPV"));  // not rounded
  Run("Fn Fn Timing Fn NPV");
  EXPECT_NEAR(F().pv, -44.582150995647342L, 1e-12);
  // The list is not changed by it.
  EXPECT_EQ(F().cashFlows, (CashFlowList{{-1000, 1}, {300, 4}}));
}

TEST_F(CashFlowKeys, NpvStoreBranch) {
  Run("Fn 5 NPV");
  EXPECT_EQ(F().cashFlows, (CashFlowList{{0, 0}}));
  EXPECT_EQ(F().pv, 0);
  EXPECT_EQ(Tape().back(), Operand("5", "NPV"));
  EXPECT_EQ(S().lastX, 5);
  Run("7 CFj");
  EXPECT_EQ(Tape().back(), Operand("7", "CF1"));
}

TEST_F(CashFlowKeys, InternalRateOfReturn) {
  EnterExample();
  Run("IRR");
  EXPECT_NEAR(F().iyr, 7.7138472952083551L, 1e-12);
  EXPECT_EQ(calc.X(), F().iyr);
  EXPECT_EQ(S().lastX, calc.X());
  EXPECT_EQ(Tape().back(), Operand("7.71", "IRR"));
  // As an annual rate of monthly flows.
  Run("12 PYR IRR");
  EXPECT_NEAR(F().iyr, 12 * 7.7138472952083551L, 1e-11);
  // The store branch takes any X, a negative one too.
  Run("-3 IRR");
  EXPECT_EQ(F().iyr, -3);
  EXPECT_EQ(Tape().back(), Operand("-3", "IRR"));
}

TEST_F(CashFlowKeys, IrrWithoutAnAnswer) {
  // Only positive flows: the rate is −100 % a period, kept but shown as an error.
  Run("Fn 100 CFj 200 CFj");
  EXPECT_EQ(Run("IRR"), std::vector<std::string>{"Data Error"});  // 200 = LastX: solves
  EXPECT_EQ(F().iyr, -1200);
  // All flows zero: no rate; the register keeps what it had.
  Run("ClF 0 CFj 5 Nj 2 IRR");
  EXPECT_EQ(F().iyr, 2);
  EXPECT_EQ(Run("IRR"), std::vector<std::string>{"Data Error"});
  EXPECT_EQ(F().iyr, 2);
  // Two sign changes with two rates, 10 % and 20 %: the one given is one of them.
  Run("ClF 1 PYR -100 CFj 230 CFj -132 CFj");
  calc.SaveLastX();
  EXPECT_TRUE(Run("IRR").empty());
  EXPECT_TRUE(std::fabs(F().iyr - 10) < 1e-9 || std::fabs(F().iyr - 20) < 1e-9);
}

TEST_F(CashFlowKeys, NetFutureValue) {
  EnterExample();
  Run("Fn Fn Timing Fn");  // End timing
  const auto lastX = S().lastX;
  Run("NFV");
  EXPECT_EQ(F().n, 5);
  EXPECT_NEAR(F().pv, -44.582150995647342L, 1e-12);
  EXPECT_NEAR(F().fv, 44.582150995647342L * std::pow(1.1L, 5), 1e-10);
  EXPECT_EQ(calc.X(), F().fv);
  EXPECT_EQ(S().lastX, lastX);
  EXPECT_EQ(LastLines(6), (std::vector<std::string>{Operand("-44.58", "PV"), Operand("0", "PMT"),
                                                    Operand("10", "INT_YR"), Operand("1", "P/YR"),
                                                    Operand("5", "n"), Operand("71.8", "FV")}));
  // A rate of −100 % or below cannot discount: "Data Error", nothing changed.
  Run("-100 IRR");
  const auto tape = Tape().size();
  EXPECT_EQ(Run("NFV"), std::vector<std::string>{"Data Error"});
  EXPECT_EQ(F().n, 5);
  EXPECT_EQ(Tape().size(), tape);
  // P/YR = 0 cannot make a periodic rate.
  Run("12 IRR Fn Fn 0 PYR Fn");
  EXPECT_EQ(Run("NFV"), std::vector<std::string>{"Data Error"});
  calc.SaveLastX();
  EXPECT_EQ(Run("NPV"), std::vector<std::string>{"Data Error"});
}

TEST_F(CashFlowKeys, HugeCountsStayQuick) {
  const auto start = std::chrono::steady_clock::now();
  Run("1 IYR Fn -1e6 CFj 1 CFj 2e9 Nj NPV");
  EXPECT_NEAR(F().pv, -1e6 + 1200, 1e-3);  // 1 a month forever at 1 % a year
  Run("IRR");
  EXPECT_NEAR(F().iyr, 12 * 1e-4, 1e-9);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

class AmortKeys : public FinanceTest {
 protected:
  // 1000 over 12 months at 12 %, FV 0.
  void Loan() { Run("12 IYR 1000 PV 12 n"); }
};

TEST_F(AmortKeys, WholeLoanInEndTiming) {
  Run("Timing");
  Loan();
  Run("1 Enter 12 Amort");
  EXPECT_NEAR(calc.X(), -1000, 1e-12);                 // PRIN
  EXPECT_NEAR(calc.Y(), -66.185464140100484L, 1e-12);  // INT: 12 × −88.85 + 1000
  EXPECT_NEAR(S().stack[2], 0, 1e-12);                 // BAL
  EXPECT_EQ(S().lastX, 12);
  EXPECT_EQ(LastLines(5),
            (std::vector<std::string>{Operand("1", "Amort S"), Operand("12", "Amort E"),
                                      Operand("0", "BAL"), Operand("-66.19", "INT"),
                                      Operand("-1000", "PRIN")}));
  EXPECT_EQ(calc.Display(), "-1 000.000000");
}

TEST_F(AmortKeys, WholeLoanInBeginTiming) {
  Loan();
  Run("1 Enter 12 Amort");
  EXPECT_NEAR(calc.X(), -1000, 1e-12);
  EXPECT_NEAR(calc.Y(), -55.629172415941077L, 1e-12);
  EXPECT_NEAR(S().stack[2], 0, 1e-12);
  EXPECT_EQ(LastLines(3), (std::vector<std::string>{Operand("0", "BAL"), Operand("-55.63", "INT"),
                                                    Operand("-1000", "PRIN")}));
  // The first payment is made when the loan starts: all principal.
  Run("1 Enter 1 Amort");
  EXPECT_EQ(calc.Y(), 0);
  EXPECT_NEAR(calc.X(), -87.969097701328423L, 1e-12);
  EXPECT_NEAR(S().stack[2], 1000 - 87.969097701328423L, 1e-12);
}

TEST_F(AmortKeys, RangesAndErrors) {
  Run("Timing");
  Loan();
  // Y = 0: the single period X.
  Run("0 Enter 1 Amort");
  EXPECT_NEAR(calc.Y(), -10, 1e-15);
  EXPECT_NEAR(calc.X(), -78.848788678341707L, 1e-12);
  Run("3 Enter 5 Amort");
  EXPECT_NEAR(calc.Y(), -8.41513934757L - 7.61080285426L - 6.79842299602L, 1e-10);
  EXPECT_NEAR(S().stack[2], 597.791933919L, 1e-9);
  // Out of range: the message, and the stack as keyed.
  const std::pair<Real, Real> bad[] = {{1, 13}, {5, 3}, {-1, 3}, {0, 0}, {0.5, 0.7}};
  for (const auto& [first, last] : bad) {
    EditState(calc, [&](CalcState& s) { s.stack = {last, first, 77, 88}; });
    calc.Press(KeyId::B22);
    EXPECT_EQ(calc.Display(), "Data Error") << first << " " << last;
    EXPECT_EQ(S().stack[0], last);
    EXPECT_EQ(S().stack[1], first == 0 ? last : first);
    EXPECT_EQ(S().stack[2], 77);
    EXPECT_EQ(S().stack[3], 88);
    EXPECT_EQ(Tape().back().substr(28), "Amort E");
  }
  EXPECT_TRUE(errorBoxes.empty());
}

TEST_F(AmortKeys, BillionPeriodsInBoundedTime) {
  const auto start = std::chrono::steady_clock::now();
  Run("1e9 n 1000 PV 1 Enter 1e9 Amort");  // at 0 %
  EXPECT_NEAR(calc.X(), -1000, 1e-6);
  EXPECT_EQ(calc.Y(), 0);
  EXPECT_NEAR(S().stack[2], 0, 1e-6);
  Run("12 IYR 1 Enter 1e9 Amort");
  EXPECT_NEAR(calc.X(), -1000, 1e-6);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_TRUE(errorBoxes.empty());
}

}  // namespace
}  // namespace orvane::test
