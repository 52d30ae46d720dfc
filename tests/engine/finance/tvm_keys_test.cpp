// The Finance keys at Fn level 0 and the rate conversions, pressed as a user does.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/finance/finance_ops.h"
#include "finance_test_util.h"

namespace orvane::test {
namespace {

using Tvm = FinanceTest;

TEST_F(Tvm, CaptionsAndHintsAtEachLevel) {
  struct Face {
    int fn;
    KeyId key;
    const char* caption;
    const char* hint;
  };
  const Face faces[] = {
      {0, KeyId::B11, "I/YR", "Interest rate by year"},
      {0, KeyId::B12, "n", "Number of periods"},
      {0, KeyId::B13, "PV", "Present value"},
      {0, KeyId::B14, "FV", "Futur value"},
      {0, KeyId::B21, "PMT", "Periodic payment amount"},
      {0, KeyId::B22, "Amort", "Amortization"},
      {0, KeyId::B23, "End", "Switch to End mode"},
      {0, KeyId::B24, "Edit", "Edit TVM"},
      {0, KeyId::B31, "12÷", "Divide by 12"},
      {0, KeyId::B32, "12×", "Multiply by 12"},
      {0, KeyId::B33, "P/YR", "Number of periods by year"},
      {0, KeyId::B34, "ClF", "Clear F registers"},
      {0, KeyId::B81, "Menu", "Menu"},
      {0, KeyId::B84, "CE", "Clear entry"},
      {1, KeyId::B11, "Nom%", "Nominal rate"},
      {1, KeyId::B12, "Eff%", "Effective rate"},
      {1, KeyId::B13, "CFj", "Cash flow j"},
      {1, KeyId::B14, "Nj", "Number of cash flow"},
      {1, KeyId::B21, "IRR", "Internal rate of return"},
      {1, KeyId::B22, "NPV", "Net present value"},
      {1, KeyId::B23, "NFV", "Net futur value"},
      {1, KeyId::B24, "Edit", "Edit cash flow"},
      {1, KeyId::B31, "%T", "Percent of total"},
      {1, KeyId::B32, "Δ%", "Percent difference"},
      {1, KeyId::B33, "P/YR", "Number of periods by year"},
      {1, KeyId::B34, "ClF", "Clear F registers"},
      {1, KeyId::B81, "Graph", "Draw a function graphic"},
      {1, KeyId::B84, "CA", "Clear all"},
      {2, KeyId::B11, "GM", "Gross margin"},
      {2, KeyId::B12, "SP", "Selling price VAT in"},
      {2, KeyId::B13, "CP", "Cost price VAT free"},
      {2, KeyId::B14, "VAT", "VAT"},
      {2, KeyId::B21, "C×", "Coeficient"},
      {2, KeyId::B22, "MKU", "Markup"},
      {2, KeyId::B23, "GP", "Calculate Gross profit"},
      {2, KeyId::B24, "Edit", "Edit margin registers"},
      {2, KeyId::B31, "%T", "Percent of total"},
      {2, KeyId::B32, "Δ%", "Percent difference"},
      {2, KeyId::B33, "%", "Percent"},
      {2, KeyId::B34, "ClM", "Clear margin registers"},
      {2, KeyId::B84, "CA", "Clear all"},
  };
  for (const Face& f : faces) {
    while (S().fn != f.fn) Run("Fn");
    EXPECT_EQ(Caption(f.key), f.caption) << f.fn << " " << KeyName(f.key);
    EXPECT_EQ(Hint(f.key), f.hint) << f.fn << " " << KeyName(f.key);
  }
}

TEST_F(Tvm, DefaultsAndTimingToggle) {
  EXPECT_EQ(F().pyr, 12);
  EXPECT_TRUE(F().begin);
  EXPECT_EQ(calc.StatusLabel(), "Finance  Begin  Base:10  Fix    Alarm Off");
  const auto tapeBefore = Tape().size();
  Run("Timing");
  EXPECT_FALSE(F().begin);
  EXPECT_EQ(Caption(KeyId::B23), "Begin");
  EXPECT_EQ(Hint(KeyId::B23), "Switch to Begin mode");
  EXPECT_EQ(calc.StatusLabel(), "Finance  End  Base:10  Fix    Alarm Off");
  Run("Timing");
  EXPECT_TRUE(F().begin);
  EXPECT_EQ(Caption(KeyId::B23), "End");
  EXPECT_EQ(Hint(KeyId::B23), "Switch to End mode");
  EXPECT_EQ(calc.StatusLabel(), "Finance  Begin  Base:10  Fix    Alarm Off");
  EXPECT_EQ(Tape().size(), tapeBefore);
  // An editor's Begin/End button at another Fn level leaves that level's key alone.
  Run("Fn");
  SetPaymentTiming(calc, false);
  EXPECT_EQ(Caption(KeyId::B23), "NFV");
  EXPECT_EQ(calc.StatusLabel(), "Finance  End  Base:10  Fix    Alarm Off");
}

TEST_F(Tvm, StoreThenSolve) {
  Run("1000 PV");
  EXPECT_EQ(F().pv, 1000);
  EXPECT_EQ(S().lastX, 1000);
  EXPECT_EQ(Tape().back(), Operand("1000", "PV"));
  EXPECT_EQ(Tape().size(), 1u);
  // Pressed again without keying: solves (End timing, 12 % a year, 12 payments of −88.85).
  Run("Timing 12 IYR -88.85 PMT 12 n PV");
  EXPECT_NEAR(F().pv, 1000.0136335191094L, 1e-9);
  EXPECT_EQ(calc.X(), F().pv);
  EXPECT_EQ(S().lastX, calc.X());
  EXPECT_EQ(Tape().back(), Operand("1000.01", "PV"));
  // And again: X still equals LastX, so it solves again.
  Run("PV");
  EXPECT_EQ(Tape().back(), Operand("1000.01", "PV"));
  EXPECT_EQ(Tape().size(), 16u);
  // The payment's store label is the key's own.
  const auto stored = Tape()[2];
  EXPECT_EQ(stored, Operand("-88.85", "MPT"));
}

TEST_F(Tvm, SolvePaymentWritesSixRoundedLines) {
  Run("Timing 12 IYR 1000 PV 12 n PMT");
  EXPECT_NEAR(F().pmt, -88.8487886783417L, 1e-12);
  EXPECT_EQ(calc.X(), F().pmt);  // unrounded in the register and X
  EXPECT_EQ(calc.Display(), "-88.848789");
  EXPECT_EQ(LastLines(6), (std::vector<std::string>{Operand("1000", "PV"), Operand("12", "INT_YR"),
                                                    Operand("12", "P/YR"), Operand("12", "n"),
                                                    Operand("0", "FV"), Operand("-88.85", "PMT")}));
  Run("Timing PMT");  // Begin timing
  EXPECT_NEAR(F().pmt, -87.9690977013284L, 1e-12);
  EXPECT_EQ(Tape().back(), Operand("-87.97", "PMT"));
}

TEST_F(Tvm, SolveLineOrders) {
  Run("Timing 12 IYR 1000 PV -100 PMT n");
  EXPECT_EQ(F().n, 11);  // 10.5886 periods, rounded
  EXPECT_EQ(LastLines(6), (std::vector<std::string>{Operand("1000", "PV"), Operand("0", "FV"),
                                                    Operand("-100", "PMT"), Operand("12", "INT_YR"),
                                                    Operand("12", "P/YR"), Operand("11", "n")}));
  Run("FV");
  EXPECT_EQ(LastLines(6), (std::vector<std::string>{Operand("1000", "PV"), Operand("-100", "PMT"),
                                                    Operand("12", "INT_YR"), Operand("12", "P/YR"),
                                                    Operand("11", "n"), Operand("41.02", "FV")}));
  Run("PV");
  EXPECT_EQ(LastLines(6), (std::vector<std::string>{Operand("41.02", "FV"), Operand("-100", "PMT"),
                                                    Operand("12", "INT_YR"), Operand("12", "P/YR"),
                                                    Operand("11", "n"), Operand("1000", "PV")}));
  Run("IYR");
  EXPECT_NEAR(F().iyr, 12, 1e-12);
  EXPECT_EQ(LastLines(6),
            (std::vector<std::string>{Operand("1000", "PV"), Operand("41.02", "FV"),
                                      Operand("11", "n"), Operand("-100", "PMT"),
                                      Operand("12", "P/YR"), Operand("12", "INT_YR")}));
}

TEST_F(Tvm, PeriodsAreWholeExceptForSolveN) {
  // 9.9 periods are 9 for every solve but SolveN.
  Run("Timing 12 IYR 1000 PV 9.9 n PMT");
  EXPECT_NEAR(F().pmt, -1000 * 0.01L / (1 - std::pow(1.01L, -9)), 1e-12);
  EXPECT_EQ(F().n, 9.9L);
  // Between 0 and 1: no period at all, and no rate to find.
  Run("0.5 n");
  auto msgs = Run("IYR");
  EXPECT_EQ(msgs, std::vector<std::string>{"Data Error"});
  EXPECT_EQ(F().iyr, 12);
  EXPECT_EQ(calc.Display(), "Data Error");
}

TEST_F(Tvm, ZeroRateAndZeroPeriodsPerYear) {
  Run("10 n -100 PMT PV");
  EXPECT_EQ(F().pv, 1000);
  Run("Timing PV");
  EXPECT_EQ(F().pv, 1000);
  // P/YR = 0 with a rate: every solve that needs the periodic rate fails.
  Run("5 IYR 0 PYR");
  EXPECT_EQ(F().pyr, 0);
  for (const char* key : {"n", "PV", "FV", "PMT"}) {
    const auto tape = Tape().size();
    const Real x = calc.X();
    const FinanceRegisters before = F();
    calc.SaveLastX();  // so the key solves
    EXPECT_EQ(Run(key), std::vector<std::string>{"Data Error"}) << key;
    EXPECT_EQ(Tape().size(), tape) << key;
    EXPECT_EQ(calc.X(), x) << key;
    EXPECT_EQ(F().n, before.n);
    EXPECT_EQ(F().pv, before.pv);
    EXPECT_EQ(F().fv, before.fv);
    EXPECT_EQ(F().pmt, before.pmt);
  }
  calc.SaveLastX();
  EXPECT_TRUE(Run("IYR").empty());
  EXPECT_EQ(F().iyr, 0);
}

TEST_F(Tvm, FailuresAndLimits) {
  // All of one sign: no rate.
  Run("100 PV 10 PMT 100 FV 12 n");
  EXPECT_EQ(Run("IYR"), std::vector<std::string>{"Data Error"});
  // A compound factor beyond 1e16: no future value; payment and present value of a
  // perpetuity.
  Run("ClF 600 n 120 IYR 1000 PV");
  EXPECT_EQ(Run("FV"), std::vector<std::string>{"Data Error"});  // 1000 is LastX: solves
  Run("2000 PV PMT");
  EXPECT_NEAR(F().pmt, -2000 * 0.1L / 1.1L, 1e-12);  // Begin timing
  Run("-50 PMT PV");
  EXPECT_NEAR(F().pv, 50 * 1.1L / 0.1L, 1e-9);
  // Stores refused by their checks.
  const auto tape = Tape().size();
  EXPECT_EQ(Run("-5 IYR"), std::vector<std::string>{"Data Error"});
  EXPECT_EQ(Run("-5 n"), std::vector<std::string>{"Data Error"});
  EXPECT_EQ(Run("-5 PYR"), std::vector<std::string>{"Data Error"});
  EXPECT_EQ(F().iyr, 120);
  EXPECT_EQ(F().pyr, 12);
  EXPECT_EQ(Tape().size(), tape);
  EXPECT_EQ(S().lastX, F().pv);
}

TEST_F(Tvm, UnhandledFailuresReachTheWindow) {
  // A loan never paid back has no rate: the solver's logarithm has nothing to take.
  Run("12 n 1000 PV");
  const auto tape = Tape().size();
  Run("Timing");
  calc.SaveLastX();
  Run("IYR");
  EXPECT_EQ(errorBoxes, std::vector<std::string>{"Data Error"});
  EXPECT_EQ(F().iyr, 0);
  EXPECT_EQ(Tape().size(), tape);
  // The nominal rate of P/YR = 0.
  Run("0 PYR Fn 5 Eff Nom");
  EXPECT_EQ(errorBoxes.back(), "Division by zero");
  EXPECT_EQ(F().iyr, 0);
  // Amortizing at −100 % a period or below.
  Run("Fn Fn 12 PYR Fn -1200 IRR Fn Fn 1 Enter 2 Amort");
  EXPECT_EQ(errorBoxes.back(), "Data Error");
  EXPECT_EQ(errorBoxes.size(), 3u);
}

TEST_F(Tvm, SolvedRateMayBeNegative) {
  // n 9, PV 1000, PMT −100, FV 0, End timing: −2.06 % a period (the rate that returned 0).
  Run("Timing 1 PYR 9 n 1000 PV -100 PMT IYR");
  EXPECT_NEAR(F().iyr, -2.0569696650137548L, 1e-12);
  EXPECT_EQ(Tape().back(), Operand("-2.06", "INT_YR"));
  // Solving the payment back at that rate gives the −100 again.
  Run("PMT");
  EXPECT_NEAR(F().pmt, -100, 1e-10);
}

TEST_F(Tvm, TinyRatesToTheCent) {
  // 100,000 at 0.06 % a year over 360 months, End timing.
  Run("Timing 0.06 IYR 360 n 100000 PV PMT");
  EXPECT_EQ(Cents(F().pmt), -280.29);
  EXPECT_EQ(Tape().back(), Operand("-280.29", "PMT"));
  Run("-300 PMT n");
  EXPECT_EQ(F().n, 336);
  // 2 % a year paid daily: ten years of 1 a day.
  Run("ClF 365 PYR 2 IYR 3650 n -1 PMT FV");
  EXPECT_EQ(Cents(F().fv), 4040.48);
  EXPECT_EQ(Tape().back(), Operand("4040.48", "FV"));
}

TEST_F(Tvm, DegenerateRegisters) {
  // Nothing stored: the payment of nothing is 0; the rate and the period count of nothing
  // are not defined.
  Run("Timing");
  calc.SaveLastX();
  Run("PMT");
  EXPECT_EQ(F().pmt, 0);
  EXPECT_EQ(Run("IYR"), std::vector<std::string>{"Data Error"});
  EXPECT_EQ(Run("n"), std::vector<std::string>{"Data Error"});
  // n = 0 (its default; a 0 cannot be stored): no payment; the values carry over.
  Run("1000 PV PMT");
  EXPECT_EQ(F().pmt, 0);
  EXPECT_EQ(Run("FV"), std::vector<std::string>{});
  EXPECT_EQ(F().fv, -1000);
  // A huge n: refused by the solves that need whole periods, never a hang.
  Run("1e12 n");
  EXPECT_EQ(F().n, 1e12L);
  EXPECT_EQ(Run("PMT"), std::vector<std::string>{"Data Error"});
  EXPECT_EQ(Run("IYR"), std::vector<std::string>{"Data Error"});
  // A billion periods fit: a payment to the cent of the perpetuity at 12 %.
  Run("1e9 n 12 IYR 1000 PV PMT");
  EXPECT_NEAR(F().pmt, -10, 1e-9);
  EXPECT_TRUE(errorBoxes.empty());
}

TEST_F(Tvm, NominalAndEffectiveRates) {
  Run("Fn 12 Nom");  // stores I/YR
  EXPECT_EQ(F().iyr, 12);
  EXPECT_EQ(Tape().back(), Operand("12", "I/YR"));
  Run("Eff");  // X = LastX: effective from nominal
  EXPECT_NEAR(F().eff, 12.6825030131969720661L, 1e-15);
  EXPECT_EQ(calc.X(), F().eff);
  EXPECT_EQ(S().lastX, 12);  // the value before the conversion
  EXPECT_EQ(LastLines(3),
            (std::vector<std::string>{Operand("12", "Int/Year"), Operand("12", "P/YR"),
                                      Operand("12.682503013197", "Eff %")}));
  // Pressed again, X differs from LastX: stores the effective rate.
  Run("Eff");
  EXPECT_EQ(Tape().back(), Operand("12.682503013197", "Eff%"));
  Run("Nom");  // X = LastX now: nominal from effective
  EXPECT_NEAR(F().iyr, 12, 1e-15);
  EXPECT_EQ(LastLines(3), (std::vector<std::string>{Operand("12.682503013197", "Eff%"),
                                                    Operand("12", "P/YR"), Operand("12", "I/YR")}));
  EXPECT_EQ(Run("-1 Eff"), std::vector<std::string>{"Data Error"});
  // With P/YR = 0 the effective rate cannot be formed.
  Run("0 PYR");
  calc.SaveLastX();
  const Real eff = F().eff;
  EXPECT_EQ(Run("Eff"), std::vector<std::string>{"Data Error"});
  EXPECT_EQ(F().eff, eff);
}

TEST_F(Tvm, PeriodsPerYearAndClear) {
  Run("4 PYR");
  EXPECT_EQ(F().pyr, 4);
  EXPECT_EQ(Tape().back(), Operand("4", "P/YR"));
  EXPECT_EQ(S().lastX, 4);
  Run("5 n 6 IYR 7 PV -8 PMT 9 FV Timing Fn 3 Eff 10 CFj");
  F().margin.cp = 5;
  const auto tape = Tape().size();
  const std::string display = calc.Display();
  Run("ClF");
  EXPECT_EQ(F().n, 0);
  EXPECT_EQ(F().iyr, 0);
  EXPECT_EQ(F().pv, 0);
  EXPECT_EQ(F().pmt, 0);
  EXPECT_EQ(F().fv, 0);
  EXPECT_EQ(F().pyr, 12);
  EXPECT_TRUE(F().cashFlows.empty());
  EXPECT_EQ(F().eff, 3);        // kept
  EXPECT_FALSE(F().begin);      // kept
  EXPECT_EQ(F().margin.cp, 5);  // not a finance register of this key
  EXPECT_EQ(Tape().size(), tape);
  EXPECT_EQ(calc.Display(), display);
}

TEST_F(Tvm, ClearAllResetsTheRegisters) {
  Run("5 n 6 IYR 7 PV 4 PYR Timing Fn 3 Eff 10 CFj Fn 100 CP 20 VAT");
  Run("CA");
  EXPECT_EQ(F().n, 0);
  EXPECT_EQ(F().iyr, 0);
  EXPECT_EQ(F().pv, 0);
  EXPECT_EQ(F().pyr, 12);
  EXPECT_EQ(F().eff, 0);
  EXPECT_TRUE(F().cashFlows.empty());
  EXPECT_EQ(F().margin, MarginRegisters{});
  // The timing is a setting, shown in the label: it stays, and label and key agree.
  EXPECT_FALSE(F().begin);
  EXPECT_EQ(calc.StatusLabel(), "Finance  End  Base:10  Fix    Alarm Off");
}

TEST_F(Tvm, EditKeysOpenTheirEditor) {
  // The key ends the entry, asks the view for the editor of its level, and changes
  // nothing else.
  const EventKind editors[3] = {EventKind::OpenTvmEditor, EventKind::OpenCashFlowEditor,
                                EventKind::OpenMarginEditor};
  for (int fn = 0; fn < 3; ++fn) {
    Run("12");
    const CalcState before = S();
    const auto tape = Tape().size();
    Seen seen;
    Drive(calc, FinanceTokens("Edit"), &seen);
    ASSERT_EQ(seen.events.size(), 1u);
    EXPECT_EQ(seen.events[0].kind, editors[fn]);
    EXPECT_TRUE(S().entry.newNumber) << fn;
    EXPECT_EQ(S().stack, before.stack);
    EXPECT_EQ(S().lastX, before.lastX);
    EXPECT_EQ(Tape().size(), tape);
    Run("34");  // a new number, pushed
    Run("Enter");
    EXPECT_EQ(calc.Y(), 12);
    Run("Fn");
  }
}

TEST_F(Tvm, TimingKeyNamesTheOtherTiming) {
  EXPECT_EQ(calc.Face(KeyId::B23).caption, "End");
  Run("Timing Fn Fn Fn");  // back at level 0 after the tables were applied again
  EXPECT_EQ(calc.Face(KeyId::B23).caption, "Begin");
  EXPECT_EQ(calc.Face(KeyId::B23).hint, "Switch to Begin mode");
}

TEST_F(Tvm, PercentOfTotalAtTheMarginLevel) {
  Run("Fn Fn 80 Enter 20 PctT");
  EXPECT_EQ(calc.X(), 25);
  EXPECT_EQ(LastLines(2), (std::vector<std::string>{Operand("20", "%T"), Total("25")}));
}

TEST_F(Tvm, TwelfthsAndPercentages) {
  Run("30 Enter 18 Div12");
  EXPECT_EQ(calc.X(), 1.5);
  EXPECT_EQ(calc.Y(), 30);
  EXPECT_EQ(S().lastX, 18);
  EXPECT_EQ(LastLines(2), (std::vector<std::string>{Operand("18", "÷12"), Total("1.5")}));
  Run("Mul12");
  EXPECT_EQ(calc.X(), 18);
  EXPECT_EQ(Tape().back(), Total("18"));
  Run("Fn 200 Enter 50 PctT");
  EXPECT_EQ(calc.X(), 25);
  EXPECT_EQ(calc.Y(), 200);
  Run("Fn 80 Enter 100 DPct");  // Fn 2 has Δ% too
  EXPECT_EQ(calc.X(), 25);
  EXPECT_EQ(LastLines(2), (std::vector<std::string>{Operand("100", "Delta%"), Total("25")}));
  Run("200 Enter 15 Pct");
  EXPECT_EQ(calc.X(), 30);
  EXPECT_EQ(calc.Y(), 200);
  EXPECT_EQ(LastLines(2), (std::vector<std::string>{Operand("15", "%"), Total("30")}));
  // Failures leave X as it was.
  EXPECT_EQ(Run("0 Enter 5 PctT"), std::vector<std::string>{"Division by zero"});
  EXPECT_EQ(calc.X(), 5);
  EXPECT_EQ(Run("0 Enter 0 DPct"), std::vector<std::string>{"Data Error"});
  EXPECT_EQ(calc.X(), 0);
  EXPECT_EQ(Run("Fn 1e4932 Mul12"), std::vector<std::string>{"Overflow"});
}

}  // namespace
}  // namespace orvane::test
