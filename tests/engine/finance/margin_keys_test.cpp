// The margin keys at Fn level 2, and the solver on its own.
#include <gtest/gtest.h>

#include "engine/finance/margin.h"
#include "finance_test_util.h"

namespace orvane::test {
namespace {

class MarginKeys : public FinanceTest {
 protected:
  MarginKeys() { Run("Fn Fn"); }
  const MarginRegisters& M() { return F().margin; }
};

TEST_F(MarginKeys, SellingPriceFromCostAndMargin) {
  Run("100 CP 20 VAT 25 GM SP");  // SP pressed right after storing GM: solves
  EXPECT_NEAR(M().sp, 160, 1e-15);
  EXPECT_NEAR(M().coef, 1.6, 1e-15);
  EXPECT_NEAR(M().mkp, 100.0L / 3, 1e-15);
  EXPECT_NEAR(M().gp, 100.0L / 3, 1e-15);
  EXPECT_NEAR(M().gm, 25, 1e-15);
  EXPECT_EQ(calc.X(), M().sp);
  EXPECT_EQ(Tape().back(), Operand("160", "SP"));
  EXPECT_EQ(S().lastX, 25);  // a solve leaves LastX
  // So X (the 160) now differs from LastX: the next key stores it.
  Run("Coef");
  EXPECT_EQ(M().coef, 160);
  EXPECT_EQ(Tape().back(), Operand("160", "Coef"));
}

TEST_F(MarginKeys, CostPriceAndBothPricesKnown) {
  Run("120 SP 20 VAT 25 MKU CP");
  EXPECT_NEAR(M().cp, 80, 1e-15);
  EXPECT_NEAR(M().gm, 20, 1e-15);
  EXPECT_NEAR(M().coef, 1.5, 1e-15);
  EXPECT_NEAR(M().gp, 20, 1e-15);
  Run("ClM 120 SP 80 CP 20 VAT GM");
  EXPECT_NEAR(M().gm, 20, 1e-15);
  EXPECT_NEAR(M().mkp, 25, 1e-15);
  EXPECT_NEAR(M().gp, 20, 1e-15);
  EXPECT_NEAR(M().coef, 1.5, 1e-15);
  EXPECT_EQ(Tape().back(), Operand("20", "GM"));
}

TEST_F(MarginKeys, EachRatioDerivesTheMissingPrice) {
  // Cost 80, VAT 20 %, selling price 120: every figure alone gives the same answer.
  struct Case {
    MarginSolveKind kind;
    Real MarginRegisters::*given;
    Real value;
    bool fromCost;
  };
  const Case cases[] = {
      {MarginSolveKind::SP, &MarginRegisters::gm, 20, true},
      {MarginSolveKind::SP, &MarginRegisters::coef, 1.5, true},
      {MarginSolveKind::SP, &MarginRegisters::mkp, 25, true},
      {MarginSolveKind::SP, &MarginRegisters::gp, 20, true},
      {MarginSolveKind::CP, &MarginRegisters::gm, 20, false},
      {MarginSolveKind::CP, &MarginRegisters::coef, 1.5, false},
      {MarginSolveKind::CP, &MarginRegisters::mkp, 25, false},
      {MarginSolveKind::CP, &MarginRegisters::gp, 20, false},
      {MarginSolveKind::GM, &MarginRegisters::coef, 1.5, true},
      {MarginSolveKind::GM, &MarginRegisters::gp, 20, false},
      {MarginSolveKind::Coef, &MarginRegisters::mkp, 25, true},
      {MarginSolveKind::MKP, &MarginRegisters::gm, 20, false},
      {MarginSolveKind::GP, &MarginRegisters::coef, 1.5, false},
  };
  for (const Case& c : cases) {
    MarginRegisters r;
    r.vat = 20;
    (c.fromCost ? r.cp : r.sp) = c.fromCost ? 80 : 120;
    r.*c.given = c.value;
    ASSERT_TRUE(SolveMargin(r, c.kind)) << static_cast<int>(c.kind);
    EXPECT_NEAR(r.sp, 120, 1e-12);
    EXPECT_NEAR(r.cp, 80, 1e-12);
    EXPECT_NEAR(r.gm, 20, 1e-12);
    EXPECT_NEAR(r.coef, 1.5, 1e-12);
    EXPECT_NEAR(r.mkp, 25, 1e-12);
    EXPECT_NEAR(r.gp, 20, 1e-12);
  }
}

TEST_F(MarginKeys, Failures) {
  // No VAT: every solve fails.
  Run("100 CP 25 GM SP");
  EXPECT_EQ(calc.Display(), "Data Error");
  EXPECT_EQ(M().sp, 0);
  // Prices and VAT known but none of the figures a price is derived from.
  Run("ClM 100 CP 20 VAT");
  const MarginRegisters before = M();
  const Real x = calc.X();
  EXPECT_EQ(Run("SP"), std::vector<std::string>{"Data Error"});
  EXPECT_EQ(M(), before);
  EXPECT_EQ(calc.X(), x);
  // A gross margin of 100 % has no selling price: refused, nothing written.
  Run("100 GM SP");
  EXPECT_EQ(calc.Display(), "Data Error");
  EXPECT_EQ(M().sp, 0);
  EXPECT_EQ(M().gm, 100);
  EXPECT_TRUE(errorBoxes.empty());
  // Stores refused by their checks.
  EXPECT_EQ(Run("-5 GM"), std::vector<std::string>{"Data Error"});
  EXPECT_EQ(Run("100 VAT"), std::vector<std::string>{"Data Error"});
  EXPECT_EQ(Run("0.5 Chs VAT"), std::vector<std::string>{"Data Error"});
  EXPECT_EQ(M().vat, 20);
}

TEST_F(MarginKeys, StoresAndClear) {
  Run("150 GM");
  EXPECT_EQ(M().gm, 150);
  EXPECT_EQ(Tape().back(), Operand("150", "GM"));
  Run("GM");  // second press solves: no prices, "Data Error"
  EXPECT_EQ(calc.Display(), "Data Error");
  Run("19.6 VAT");
  EXPECT_EQ(M().vat, 19.6L);
  EXPECT_EQ(S().lastX, 19.6L);
  EXPECT_EQ(Tape().back(), Operand("19.6", "VAT"));
  Run("3 Coef 4 MKU 5 GP");
  EXPECT_EQ(LastLines(3), (std::vector<std::string>{Operand("3", "Coef"), Operand("4", "MKP"),
                                                    Operand("5", "GP")}));
  const auto tape = Tape().size();
  const std::string display = calc.Display();
  Run("ClM");
  EXPECT_EQ(M(), MarginRegisters{});
  EXPECT_EQ(Tape().size(), tape);
  EXPECT_EQ(calc.Display(), display);
  // Leaving the mode and coming back keeps them.
  Run("10 CP B15 BMode1 B15 BMode2");
  EXPECT_EQ(M().cp, 10);
}

}  // namespace
}  // namespace orvane::test
