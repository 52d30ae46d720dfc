// The special functions, root finding and factorials of the numerical library.
#include "engine/stats/maths.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "reference_table.h"

namespace orvane::stats {
namespace {

using testing::ReadReference;
using testing::ToReal;

// The default threshold lies between 1e-4401 and 1e-4399 in magnitude, far below double's range,
// so 1e-300 is not near zero. Negative values count by their size. A second argument sets the
// tolerance, and the bound itself counts: 0.5 is near zero within 0.5.
TEST(Tolerance, NearZeroAndNearOneUseTheTinyDelta) {
  EXPECT_TRUE(NearZero(0));
  EXPECT_TRUE(NearZero(-1e-4401L));
  EXPECT_FALSE(NearZero(1e-4399L));
  EXPECT_FALSE(NearZero(1e-300L));
  EXPECT_TRUE(NearOne(1));
  EXPECT_FALSE(NearOne(1 + 1e-18L));
  EXPECT_TRUE(NearZero(0.5L, 0.5L));
}

// The last argument is x. At x = 2, 2·8 − 3·4 + 0 + 5 = 9. The two counts must agree. A degree of
// 4 needs five coefficients, which the array of four cannot give.
TEST(PolyEval, SumsDescendingPowersAndChecksTheCount) {
  const std::array<Real, 4> c = {2, -3, 0, 5};  // 2x^3 - 3x^2 + 5
  EXPECT_EQ(PolyEval(c, 3, 3, 2), 9);
  EXPECT_EQ(PolyEval(c, 3, 3, 0), 5);
  try {
    PolyEval(c, 2, 3, 1);
    FAIL();
  } catch (const EInvalidArgument& e) {
    EXPECT_STREQ(e.what(), "PolyEval: Invalid number of coefficients");
  }
  // A count beyond the table is refused rather than read past its end.
  EXPECT_THROW(PolyEval(c, 4, 4, 1), EInvalidArgument);
}

TEST(FindRoot, ConvergesAndPassesItsParametersThrough) {
  // Each RootFunction takes x plus three parameters passed through unchanged. Here p1 is the
  // number whose square root is sought. The term 0·p2·p3 only reads the other two.
  const RootFunction square = [](Real x, Real p1, Real p2, Real p3) {
    return x * x - p1 + 0 * p2 * p3;
  };
  // The stop test allows 6e-8 relative whatever the tolerance asked for.
  EXPECT_LD_NEAR(FindRoot(square, 0, 2, 1e-12L, 2, 0, 0), std::sqrt(2.0L), 2e-7L);
  EXPECT_LD_NEAR(FindRoot(square, 0, 4, 1e-12L, 9, 0, 0), 3.0L, 3e-7L);
  // With (2, 1, 5) this becomes 2x + 1 − 5, which is zero at x = 2.
  const RootFunction shifted = [](Real x, Real a, Real b, Real c) { return a * x + b - c; };
  EXPECT_LD_NEAR(FindRoot(shifted, -10, 10, 1e-10L, 2, 1, 5), 2.0L, 1e-9L);
  // The root at an end of the bracket, and a steep, flat-topped function.
  EXPECT_EQ(FindRoot(shifted, 0, 3, 1e-10L, 1, 0, 3), 3.0L);
  // The function is almost ±1 everywhere in [-100, 100], so only the sign change leads to the root
  // at 0.3.
  const RootFunction steep = [](Real x, Real, Real, Real) { return std::tanh(50 * (x - 0.3L)); };
  EXPECT_LD_NEAR(FindRoot(steep, -100, 100, 1e-9L, 0, 0, 0), 0.3L, 1e-8L);
}

// x² + 1 has no root in [-1, 2]. The search must still stop, return a finite value and evaluate
// the function no more than 102 times.
TEST(FindRoot, WithoutASignChangeReturnsItsLastEstimateInsteadOfLooping) {
  int calls = 0;
  const RootFunction positive = [&calls](Real x, Real, Real, Real) {
    ++calls;
    return x * x + 1;
  };
  const Real r = FindRoot(positive, -1, 2, 1e-12L, 0, 0, 0);
  EXPECT_TRUE(std::isfinite(r));
  EXPECT_LE(calls, 102);
}

// 1754! must stay finite while 1755 raises EOverflow. A negative argument raises EInvalidArgument.
// Two calls for 400 must return equal values.
TEST(Factorial, CachedValuesLimitsAndFailures) {
  EXPECT_EQ(Factorial(0), 1);
  EXPECT_EQ(Factorial(1), 1);
  EXPECT_EQ(Factorial(20), 2432902008176640000.0L);
  EXPECT_EQ(Factorial(400), Factorial(400));
  EXPECT_TRUE(std::isfinite(Factorial(1754)));
  try {
    Factorial(1755);
    FAIL();
  } catch (const EOverflow& e) {
    EXPECT_STREQ(e.what(), "Factorial overflow");
  }
  try {
    Factorial(-1);
    FAIL();
  } catch (const EInvalidArgument& e) {
    EXPECT_STREQ(e.what(), "Factorial: Invalid argument");
  }
  EXPECT_EQ(Binomial(10, 5), 252);
  EXPECT_EQ(Binomial(33, 0), 1);
  EXPECT_LD_NEAR(Binomial(1000, 500) / 2.702882409454365e299L, 1, 1e-9L);
}

// Against mpmath at 40 digits (special_reference.txt), with the accuracy each algorithm
// promises: exact products up to 33!, LnGamma's 2e-10 beyond; the incomplete gamma and
// beta functions stop at 3e-7; Cephes' inverse normal is good to double precision.
TEST(SpecialFunctions, MatchIndependentValues) {
  // Requiring more than 80 records makes an empty or truncated file fail instead of passing with
  // nothing checked.
  const auto records = ReadReference("special_reference.txt");
  ASSERT_GT(records.size(), 80u);
  std::map<std::string, Real> worst;  // relative error by function, for the record
  for (const auto& r : records) {
    const std::string& name = r[0];
    // The last field is the expected value, and the fields between the name and the last one are
    // the arguments, joined into `where` for messages.
    const Real expected = ToReal(r.back());
    auto arg = [&r](size_t i) { return ToReal(r[i]); };
    std::string where = name;
    for (size_t i = 1; i + 1 < r.size(); ++i) where += " " + r[i];
    // Probabilities are held relative to the smaller of p and 1 - p (2 - p for Erfc).
    const Real tail = std::min(expected, (name == "Erfc" ? 2 : 1) - expected);
    Real got = 0;
    Real allowed = 0;
    if (name == "Factorial") {
      const long long n = std::stoll(r[1]);
      got = Factorial(n);
      // Up to 33! the match must be within 1e-18 relative. Beyond that, 5e-10 relative is allowed.
      allowed = (n <= 33 ? 1e-18L : 5e-10L) * expected;
    } else if (name == "LnGamma") {
      got = LnGamma(arg(1));
      allowed = 3e-10L + 1e-18L * std::fabs(expected);
    } else if (name == "GammaP") {
      got = GammaP(arg(1), arg(2));
      allowed = 1e-6L * tail + 1e-18L;
      // GammaQ is held to the complement 1 − expected, with the same allowance as GammaP.
      EXPECT_LD_NEAR(GammaQ(arg(1), arg(2)), 1 - expected, allowed) << where;
    } else if (name == "BetaI") {
      got = BetaI(arg(1), arg(2), arg(3));
      allowed = 1e-6L * tail + 1e-18L;
    } else if (name == "Erfc") {
      got = Erfc(arg(1));
      allowed = 1e-6L * tail + 1e-18L;
    } else if (name == "InvCummNormal01") {
      got = InvCummNormal01(arg(1));
      allowed = 1e-15L * std::fabs(expected) + 1e-18L;
    } else {
      continue;
    }
    // In extended precision: EXPECT_NEAR would pass through double, where 1754! is inf.
    EXPECT_LE(std::fabs(got - expected), allowed) << where << ": got " << got;
    // Expected zeros are left out of the relative record so as not to divide by zero.
    if (expected != 0) {
      worst[name] = std::max(worst[name], std::fabs(got - expected) / std::fabs(expected));
    }
  }
  // The worst errors are only printed and never fail the test.
  for (const auto& [name, relative] : worst) {
    std::printf("%-16s worst relative error %.1Le\n", name.c_str(), relative);
  }
}

TEST(SpecialFunctions, EdgeValues) {
  // The ends of each domain must give exact values, not merely close ones.
  EXPECT_EQ(GammaP(2, 0), 0);
  EXPECT_EQ(GammaQ(2, 0), 1);
  EXPECT_EQ(BetaI(2, 3, 0), 0);
  EXPECT_EQ(BetaI(2, 3, 1), 1);
  EXPECT_EQ(Erfc(0), 1);
  EXPECT_EQ(InvCummNormal01(0.5L), 0);
  EXPECT_LD_NEAR(InvCummNormal01(0.975L), 1.959964L, 1e-6L);
  EXPECT_LD_NEAR(GammaFn(5), 24, 24 * 1e-9L);
  EXPECT_LD_NEAR(BetaFn(2, 3), 1.0L / 12, 1e-11L);
  // B(1000, 1000) is about 1e-603: representable, though Gamma(2000) is not.
  EXPECT_LD_NEAR(std::log10(BetaFn(1000, 1000)), -603.010332109143L, 1e-9L);
}

// Pairs a named call with the exact message its exception must carry.
struct FailureCase {
  const char* name;
  std::function<void()> call;
  const char* message;
};

// This passes only if the call throws Expected with exactly c.message. A call that returns, or
// throws another std::exception, is recorded as a failure. Anything not derived from
// std::exception escapes the test.
template <typename Expected>
void ExpectFailure(const FailureCase& c) {
  try {
    c.call();
    ADD_FAILURE() << c.name << " did not fail";
  } catch (const Expected& e) {
    EXPECT_STREQ(e.what(), c.message) << c.name;
  } catch (const std::exception& e) {
    ADD_FAILURE() << c.name << " failed with the wrong class: " << e.what();
  }
}

TEST(LibraryFailures, EachStatisticsMessageOnce) {
  // Each message is checked once: negative or zero arguments to the gamma functions, x outside [0,
  // 1] for BetaI, and p at 0 or 1 for the inverse normal.
  const FailureCase invalid[] = {
      {"GammaSeries(1, -1)", [] { GammaSeries(1, -1); }, "Gamma: GSER: Invalid argument"},
      {"GammaP(0, 1)", [] { GammaP(0, 1); }, "Gamma: GAMMP: Invalid argument"},
      {"GammaP(1, -1)", [] { GammaP(1, -1); }, "Gamma: GAMMP: Invalid argument"},
      {"GammaQ(-1, 1)", [] { GammaQ(-1, 1); }, "Gamma: GAMMQ: Invalid argument"},
      {"BetaI(1, 1, 1.5)", [] { BetaI(1, 1, 1.5L); }, "Beta: BETAI: Invalid argument"},
      {"BetaI(1, 1, -0.1)", [] { BetaI(1, 1, -0.1L); }, "Beta: BETAI: Invalid argument"},
      {"InvCummNormal01(0)", [] { InvCummNormal01(0); }, "InvCummNormal01: Invalid argument"},
      {"InvCummNormal01(1)", [] { InvCummNormal01(1); }, "InvCummNormal01: Invalid argument"},
  };
  for (const auto& c : invalid) ExpectFailure<EStatisticsInvalidArgument>(c);
  // These arguments are large enough that the messages report the iteration limit being reached.
  // Both cases must raise EStatisticsOverflow.
  const FailureCase overflow[] = {
      {"GammaSeries(1e5, 1e5)", [] { GammaSeries(1e5L, 1e5L); },
       "Gamma: GSER: Overflow: Argument a is too large or itmax is too small"},
      {"BetaContinuedFraction(1e6, 1e6, 0.5)", [] { BetaContinuedFraction(1e6L, 1e6L, 0.5L); },
       "Beta: BETACF: Argument a or b is too big or itmax is too small"},
  };
  for (const auto& c : overflow) ExpectFailure<EStatisticsOverflow>(c);
}

// EStatisticNoSample is caught both as EStatistic and as EStatistics. The overflow and
// invalid-argument classes are caught as EStatistics, so one handler for EStatistics covers all
// four classes tested here.
TEST(LibraryFailures, TheStatisticsClassesFormOneFamily) {
  EXPECT_THROW(throw EStatisticNoSample("n"), EStatistic);
  EXPECT_THROW(throw EStatisticNoSample("n"), EStatistics);
  EXPECT_THROW(throw EStatisticsOverflow("o"), EStatistics);
  EXPECT_THROW(throw EStatisticsInvalidArgument("i"), EStatistics);
}

}  // namespace
}  // namespace orvane::stats
