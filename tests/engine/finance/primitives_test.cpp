// The financial primitives on their own: the TVM equation, its solvers, NPV and IRR, and
// the split of payments into interest and principal.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>

#include "engine/core/faults.h"
#include "engine/finance/amortization.h"
#include "engine/finance/cash_flow.h"
#include "engine/finance/tvm.h"

namespace orvane {
namespace {

using L = long double;

// PV·K + PMT·A + FV, relative to the size of its terms.
L Residual(L i, std::int32_t n, L pv, L pmt, L fv, int b) {
  const TvmFactors f = CompoundAndAnnuity(i, n, b);
  const L terms = std::fabs(pv * f.k) + std::fabs(pmt * f.a) + std::fabs(fv);
  return std::fabs(pv * f.k + pmt * f.a + fv) / terms;
}

TEST(TvmPrimitives, FactorsAtTinyRatesKeepEveryDigit) {
  // 0.06 % a year, monthly: the first-order annuity factor was off by cents.
  const L i = 0.06L / 1200;
  EXPECT_NEAR(Payment(i, 360, 100000, 0, 0), -280.2922219363629L, 1e-9);
  EXPECT_NEAR(Payment(i, 360, 100000, 0, 1), -280.2782080259616L, 1e-9);
  EXPECT_NEAR(NumberOfPeriods(i, -300, 100000, 0, 0), 336.15076981675497L, 1e-9);
  EXPECT_NEAR(NumberOfPeriods(i, -300, 100000, 0, 1), 336.13382109510505L, 1e-9);
  // 2 % a year, daily, ten years of 1 a day.
  const L daily = 2.0L / 36500;
  EXPECT_NEAR(FutureValue(daily, 3650, -1, 0, 0), 4040.4782009434512L, 1e-9);
  EXPECT_NEAR(FutureValue(daily, 3650, -1, 0, 1), 4040.6995970092563L, 1e-9);
  // Rates on both sides of the switch agree with the direct formula.
  for (L r : {6.0e-5L, 6.2e-5L, -6.0e-5L, -6.2e-5L, 1e-12L}) {
    const L k = std::pow(1 + r, 360.0L), a = (k - 1) / r;
    const TvmFactors f = CompoundAndAnnuity(r, 360, 0);
    EXPECT_NEAR(f.k, k, 1e-15L) << static_cast<double>(r);
    EXPECT_NEAR(f.a, a, std::fabs(r) > 1e-9L ? 1e-9L : 1e-3L) << static_cast<double>(r);
  }
}

TEST(TvmPrimitives, ZeroRateAndLimits) {
  EXPECT_EQ(PresentValue(0, 10, -100, 0, 0), 1000);
  EXPECT_EQ(PresentValue(0, 10, -100, 0, 1), 1000);
  EXPECT_EQ(NumberOfPeriods(0, -100, 1000, 0, 1), 10);
  EXPECT_EQ(Payment(0, 4, 1000, 0, 0), -250);
  // Beyond a compound factor of 1e16: perpetuities, and no future value.
  const L i = 0.5L;
  EXPECT_NEAR(Payment(i, 200, 1000, 0, 0), -500, 1e-12);
  EXPECT_NEAR(Payment(i, 200, 1000, 0, 1), -1000.0L / 3, 1e-12);
  EXPECT_NEAR(PresentValue(i, 200, -10, 0, 1), 30, 1e-12);
  EXPECT_THROW(FutureValue(i, 200, -10, 0, 0), EInvalidArgument);
}

TEST(TvmPrimitives, DomainFailures) {
  EXPECT_THROW(Payment(-1, 12, 1000, 0, 0), EInvalidArgument);
  EXPECT_THROW(PresentValue(-2, 12, 10, 0, 0), EInvalidArgument);
  EXPECT_THROW(NumberOfPeriods(0.01L, 10, -1000, 0, 0), EInvalidArgument);  // PV·i + PMT = 0
  EXPECT_THROW(NumberOfPeriods(0.01L, -5, 1000, 0, 0), EInvalidArgument);   // never paid off
  EXPECT_THROW(InterestRate(0, -100, 1000, 0, 0), EInvalidArgument);
  EXPECT_THROW(InterestRate(10, 10, 100, 100, 0), EInvalidArgument);  // all of one sign
  EXPECT_THROW(Payment(0.01L, 0, 1000, 0, 0), CalcError);             // no payment to spread
  EXPECT_THROW(WholePeriods(3e9L), EInvalidArgument);
  EXPECT_THROW(WholePeriods(NAN), EInvalidArgument);
  EXPECT_EQ(WholePeriods(9.9L), 9);
  EXPECT_EQ(WholePeriods(-9.9L), -9);
  EXPECT_THROW(PeriodicRate(12, 0), CalcError);
}

TEST(TvmPrimitives, InterestRateSolvesTheEquation) {
  // The case where the first Newton step used to be zero: PV + (N + 1)·PMT + FV = 0.
  const L r = InterestRate(9, -100, 1000, 0, 0);
  EXPECT_NEAR(r, -0.020569696650137548L, 1e-15);
  EXPECT_LT(Residual(r, 9, 1000, -100, 0, 0), 1e-15);
  // The same trap in Begin timing: PV + N·PMT... shifted by one payment.
  const L rb = InterestRate(9, -100, 900, 0, 1);
  EXPECT_LT(Residual(rb, 9, 900, -100, 0, 1), 1e-15);
  // Saving from nothing: 100 a period to reach 1,000 in 9 (End) or 8 (Begin) periods.
  for (int b : {0, 1}) {
    const int n = 9 - b;
    const L r = InterestRate(n, -100, 0, 1000, b);
    EXPECT_GT(r, 0);
    EXPECT_LT(Residual(r, n, 0, -100, 1000, b), 1e-15) << b;
  }
  EXPECT_NEAR(InterestRate(216, -129.08116086799092L, 0, 50000, 0), 0.005L, 1e-15);
  // A rate of exactly zero is found at once.
  EXPECT_EQ(InterestRate(10, -100, 1000, 0, 0), 0);

  // Random loans and savings plans: a rate found puts the equation back to 0, and where
  // the flows change sign once (PV against PMT and FV) there is a rate to find.
  std::mt19937_64 rng(20261212);
  std::uniform_int_distribution<int> periods(1, 480);
  std::uniform_real_distribution<double> rate(-0.05, 0.2), money(-1e5, 1e5);
  int oneSignChange = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const int n = periods(rng), b = trial % 2;
    const L i = rate(rng), pv = money(rng), pmt = money(rng) / n;
    if (CompoundAndAnnuity(i, n, b).k > 1e16L) continue;  // no future value there
    const L fv = FutureValue(i, n, pmt, pv, b);
    const bool simple = (pv > 0) != (pmt > 0) && (fv == 0 || (fv > 0) == (pmt > 0));
    oneSignChange += simple;
    L found;
    try {
      found = InterestRate(n, pmt, pv, fv, b);
    } catch (const EInvalidArgument&) {
      EXPECT_FALSE(simple) << n << " " << static_cast<double>(i) << " " << static_cast<double>(pv)
                           << " " << static_cast<double>(pmt) << " b=" << b;
      continue;  // several sign changes: "Data Error" is a sound answer
    }
    EXPECT_LT(Residual(found, n, pv, pmt, fv, b), 1e-10)
        << n << " " << static_cast<double>(i) << " " << static_cast<double>(pv) << " "
        << static_cast<double>(pmt) << " b=" << b;
    if (simple) {
      EXPECT_NEAR(found, i, 1e-9);
    }
  }
  EXPECT_GT(oneSignChange, 800);
}

TEST(TvmPrimitives, SolversInvertEachOther) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int> periods(1, 600);
  std::uniform_real_distribution<double> rate(-0.01, 0.05), money(-1e5, 1e5);
  for (int trial = 0; trial < 2000; ++trial) {
    const int n = periods(rng), b = trial % 2;
    L i = rate(rng);
    if (trial % 5 == 0) i *= 1e-4L;  // tiny rates take the logarithmic path
    if (trial % 17 == 0) i = 0;
    const L pv = money(rng), fv = money(rng);
    const L pmt = Payment(i, n, pv, fv, b);
    EXPECT_NEAR(PresentValue(i, n, pmt, fv, b), pv, 1e-7L * (1 + std::fabs(pv)));
    // The future value is a difference of terms as large as PV·K.
    const L k = CompoundAndAnnuity(i, n, b).k;
    EXPECT_NEAR(FutureValue(i, n, pmt, pv, b), fv,
                1e-15L * (1 + std::fabs(fv) + std::fabs(pv) * k));
    if (std::fabs(pmt) > 1e-3L && std::fabs(pv) > 1) {
      try {
        EXPECT_NEAR(NumberOfPeriods(i, pmt, pv, fv, b), n, 1e-6L * n);
      } catch (const EInvalidArgument&) {
      }
    }
  }
}

std::vector<CashFlow> Expand(std::span<const CashFlow> flows) {
  std::vector<CashFlow> out;
  for (const CashFlow& f : flows)
    for (int k = 0; k < f.count; ++k) out.push_back({f.amount, 1});
  return out;
}

TEST(CashFlowPrimitives, NpvAndIrrOfTheSameFlows) {
  const std::vector<CashFlow> flows = {{-1000, 1}, {300, 4}};
  EXPECT_NEAR(NetPresentValue(0.1L, flows, 1), -49.040366095212076L, 1e-12);
  EXPECT_NEAR(NetPresentValue(0.1L, flows, 0), -44.582150995647342L, 1e-12);
  const L r = InternalRateOfReturn(0.05L, flows);
  EXPECT_NEAR(r, 0.077138472952083551L, 1e-14);
  EXPECT_NEAR(NetPresentValue(r, flows, 1), 0, 1e-12);
  // Entries with counts give what the expanded sequence gives, negative counts nothing.
  const std::vector<CashFlow> mixed = {{-5000, 1}, {700, 3}, {0, 2},
                                       {900, -4},  {-50, 1}, {1200, 5}};
  for (L i : {0.0L, 0.03L, -0.02L, 0.5L}) {
    for (int b : {0, 1})
      EXPECT_NEAR(NetPresentValue(i, mixed, b), NetPresentValue(i, Expand(mixed), b), 1e-9);
  }
  EXPECT_NEAR(InternalRateOfReturn(0.05L, mixed), InternalRateOfReturn(0.05L, Expand(mixed)),
              1e-14);
  EXPECT_EQ(FlowCount(mixed), 12);
}

TEST(CashFlowPrimitives, DegenerateFlows) {
  EXPECT_EQ(InternalRateOfReturn(0.05L, std::vector<CashFlow>{{100, 1}, {50, 2}}), -1);
  EXPECT_EQ(InternalRateOfReturn(0.05L, std::vector<CashFlow>{{-100, 1}, {-50, 2}}), -1);
  EXPECT_THROW(InternalRateOfReturn(0.05L, std::vector<CashFlow>{{0, 3}}), EInvalidArgument);
  EXPECT_THROW(InternalRateOfReturn(0.05L, std::vector<CashFlow>{}), EInvalidArgument);
  EXPECT_THROW(InternalRateOfReturn(-1, std::vector<CashFlow>{{100, 1}, {-150, 1}}),
               EInvalidArgument);
  EXPECT_THROW(NetPresentValue(-1, std::vector<CashFlow>{{100, 1}}, 0), EInvalidArgument);
  EXPECT_EQ(NetPresentValue(0.1L, std::vector<CashFlow>{}, 0), 0);
  // Two sign changes, two roots (10 % and 20 %): the one found is a root.
  const std::vector<CashFlow> twoRoots = {{-100, 1}, {230, 1}, {-132, 1}};
  const L r = InternalRateOfReturn(0.05L, twoRoots);
  EXPECT_TRUE(std::fabs(r - 0.1L) < 1e-12 || std::fabs(r - 0.2L) < 1e-12) << static_cast<double>(r);
}

TEST(CashFlowPrimitives, HugeCountsCostNothing) {
  const auto start = std::chrono::steady_clock::now();
  const std::vector<CashFlow> flows = {{-1e6L, 1}, {1, 2000000000}};
  // A billion-odd payments of 1 against a million: the rate where the perpetuity pays it.
  const L r = InternalRateOfReturn(0.05L, flows);
  EXPECT_NEAR(r, 1e-6L, 1e-9);
  EXPECT_NEAR(NetPresentValue(0.01L, flows, 1), -1e6L + 100, 1e-6);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// Interest and principal of one payment, by walking the balance period by period.
struct Walk {
  std::vector<L> interest, principal, balance;
};
Walk WalkLoan(L i, int n, L pv, L fv, int b) {
  const L pmt = Payment(i, n, pv, fv, b);
  Walk w;
  L bal = pv;
  for (int p = 1; p <= n; ++p) {
    const L interest = (b == 1 && p == 1) ? 0 : -bal * i;
    w.interest.push_back(interest);
    w.principal.push_back(pmt - interest);
    bal += pmt - interest;
    w.balance.push_back(bal);
  }
  return w;
}

TEST(Amortization, MatchesThePeriodByPeriodBalance) {
  for (int b : {0, 1}) {
    for (L i : {0.01L, 0.0L, 3e-5L, -0.004L, 0.25L}) {
      const int n = 24;
      const L pv = 5000, fv = -700;
      const Walk w = WalkLoan(i, n, pv, fv, b);
      L before = 0;
      for (int p = 1; p <= n; ++p) {
        const PaymentSplit s = PaymentParts(i, p, n, pv, fv, b);
        EXPECT_NEAR(s.interest, w.interest[p - 1], 1e-9) << p << " b=" << b;
        EXPECT_NEAR(s.principal, w.principal[p - 1], 1e-9) << p << " b=" << b;
        for (int e = p; e <= n; e += 5) {
          const AmortizationSums sums = Amortize(i, p, e, n, pv, fv, b);
          L interest = 0, principal = 0;
          for (int q = p; q <= e; ++q) {
            interest += w.interest[q - 1];
            principal += w.principal[q - 1];
          }
          EXPECT_NEAR(sums.interest, interest, 1e-8);
          EXPECT_NEAR(sums.principal, principal, 1e-8);
          EXPECT_NEAR(sums.before, before, 1e-8);
          EXPECT_NEAR(sums.before + pv + sums.principal, w.balance[e - 1], 1e-8);
        }
        before += w.principal[p - 1];
      }
    }
  }
}

TEST(Amortization, BeginTimingPaysOffTheLoan) {
  // The first payment is made when the loan starts: no interest in it.
  const PaymentSplit first = PaymentParts(0.01L, 1, 12, 1000, 0, 1);
  EXPECT_EQ(first.interest, 0);
  EXPECT_NEAR(first.principal, -87.969097701328423L, 1e-12);
  const AmortizationSums all = Amortize(0.01L, 1, 12, 12, 1000, 0, 1);
  EXPECT_NEAR(all.principal, -1000, 1e-12);
  EXPECT_NEAR(all.interest, -55.629172415941077L, 1e-12);
  EXPECT_NEAR(all.before + 1000 + all.principal, 0, 1e-12);
}

TEST(Amortization, HugeLoansInBoundedTime) {
  const auto start = std::chrono::steady_clock::now();
  const AmortizationSums zero = Amortize(0, 1, 1000000000, 1000000000, 1000, 0, 0);
  EXPECT_NEAR(zero.principal, -1000, 1e-9);
  EXPECT_EQ(zero.interest, 0);
  // (1 + i)^N far beyond the range of an extended real: the shares stay finite.
  const AmortizationSums big = Amortize(0.01L, 1, 2000000000, 2000000000, 1000, 0, 1);
  EXPECT_NEAR(big.principal, -1000, 1e-6);
  EXPECT_TRUE(std::isfinite(big.interest));
  const AmortizationSums last = Amortize(0.01L, 2000000000, 2000000000, 2000000000, 1000, 0, 0);
  // The payment is the perpetuity's −10; the last one repays what is left, 10 ÷ 1.01.
  EXPECT_NEAR(last.principal, -10 / 1.01L, 1e-9);
  EXPECT_NEAR(last.interest, -10 + 10 / 1.01L, 1e-9);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_THROW(Amortize(0.01L, 0, 5, 12, 1000, 0, 0), EInvalidArgument);
  EXPECT_THROW(Amortize(0.01L, 5, 13, 12, 1000, 0, 0), EInvalidArgument);
  EXPECT_THROW(PeriodPayment(-1, 1, 12, 1000, 0, 0), EInvalidArgument);
}

TEST(Rounding, HundredthsTiesToEven) {
  EXPECT_EQ(RoundToHundredths(6.125L), 6.12L);
  EXPECT_EQ(RoundToHundredths(6.375L), 6.38L);
  EXPECT_EQ(RoundToHundredths(-0.125L), -0.12L);
  EXPECT_FALSE(std::signbit(RoundToHundredths(-0.001L)));  // no "-0" on the tape
  EXPECT_EQ(RoundToHundredths(1e20L), 1e20L);
  // The editors' 3 decimals and whole numbers.
  EXPECT_EQ(RoundToDecimals(5.4321L, 3), 5.432L);
  EXPECT_EQ(RoundToDecimals(2.5L, 0), 2);
}

}  // namespace
}  // namespace orvane
