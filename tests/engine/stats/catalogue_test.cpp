// The distribution catalogue: its table, the cases the window relies on, the mended faults
// of the written formulas and every failure text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/stats/statistics.h"
#include "reference_table.h"

namespace orvane::stats {
namespace {

constexpr Real kInf = std::numeric_limits<Real>::infinity();

// Throws for an unknown name, so a misspelt family fails the test with its name instead of
// dereferencing a null pointer.
const DistributionFamily& Family(const char* name) {
  const DistributionFamily* family = FindDistribution(name);
  if (family == nullptr) throw std::logic_error(std::string("no family ") + name);
  return *family;
}

TEST(Catalogue, FifteenFamiliesInTheWindowsOrderWithTheirDefaults) {
  struct Row {
    const char* name;
    int parameters;
    Real p1;
    Real p2;
  };
  const Row rows[] = {{"Normal", 2, 0, 1},
                      {"LogNormal", 2, 1, 1},
                      {"Exponential", 1, 1, -9.99L},
                      {"Gauchy", 2, 1, 1},
                      {"Gamma", 2, 1, 1},
                      {"Beta", 2, 0.5L, 0.5L},
                      {"Student", 1, 1, -9.99L},
                      {"F-distribution", 2, 1, 1},
                      {"Chi-Square", 1, 1, -9.99L},
                      {"Laplace", 2, 0, 1},
                      {"Weibull", 2, 1, 2},
                      {"Poisson", 1, 10, -9.99L},
                      {"Binomial", 2, 10, 0.5L},
                      {"Negative binomial", 2, 10, 0.5L},
                      {"Geometric", 1, 0.5L, -9.99L}};
  const auto& catalogue = DistributionCatalogue();
  for (size_t i = 0; i < catalogue.size(); ++i) {
    EXPECT_EQ(catalogue[i].name, rows[i].name);
    EXPECT_EQ(catalogue[i].parameterCount, rows[i].parameters) << rows[i].name;
    EXPECT_EQ(catalogue[i].p1Default, rows[i].p1) << rows[i].name;
    EXPECT_EQ(catalogue[i].p2Default, rows[i].p2) << rows[i].name;
    EXPECT_EQ(catalogue[i].p2Symbol == "-", rows[i].parameters == 1) << rows[i].name;
  }
  // The lookup ignores case: "negative BINOMIAL" finds the entry at index 13.
  EXPECT_EQ(FindDistribution("negative BINOMIAL"), &catalogue[13]);
  // The catalogue spells this family "Gauchy", so the usual spelling finds nothing.
  EXPECT_EQ(FindDistribution("Cauchy"), nullptr);
  EXPECT_EQ(FindDistribution(""), nullptr);
}

TEST(Catalogue, ValuesTheWindowShows) {
  const auto& normal = Family("Normal");
  EXPECT_EQ(normal.distribution(0, 0, 1), 0.5L);
  EXPECT_LD_NEAR(normal.quantile(0.95L, 0, 1), 1.644854L, 1e-6L);
  EXPECT_LD_NEAR(normal.density(0, 0, 1), 0.398942L, 1e-6L);
  // The hazard is density over survival: 0.398942 / 0.5 = 0.797885.
  EXPECT_LD_NEAR(normal.hazard(0, 0, 1), 0.797885L, 1e-6L);
  const auto& binomial = Family("Binomial");
  // Ten successes in ten trials with p = 0.5 has probability 0.5^10.
  EXPECT_LD_NEAR(binomial.density(10, 10, 0.5L), std::pow(0.5L, 10), 1e-15L);
  EXPECT_EQ(binomial.distribution(10, 10, 0.5L), 1);
  EXPECT_EQ(binomial.quantile(0.5L, 10, 0.5L), 5);
  // The Laplace density at its location is 1 / (2 · scale), here 1 / 4.
  EXPECT_EQ(Family("Laplace").density(0, 0, 2), 0.25L);
  EXPECT_LD_NEAR(Family("Weibull").skewness(1, 2), 0.631111L, 1e-6L);
  EXPECT_LD_NEAR(Family("Weibull").kurtosis(1, 2), 3.245089L, 1e-6L);
  // The discrete families count j = floor(x).
  EXPECT_EQ(Family("Poisson").density(3.7L, 10, 0), Family("Poisson").density(3, 10, 0));
  // With p = 0.5 the distribution reaches 0.5 at j = 0 and 0.75 at j = 1, so the quantile for 0.75
  // is 1.
  EXPECT_EQ(Family("Geometric").quantile(0.75L, 0.5L, 0), 1);
  // The Laplace median is its location, 2.
  EXPECT_EQ(Family("Laplace").quantile(0.5L, 2, 3), 2);
  // Exponential and Gauchy answer a quantile at q = 0 (the window shows it).
  EXPECT_EQ(Family("Exponential").quantile(0, 1, 0), 0);
  EXPECT_EQ(Family("Gauchy").quantile(0, 1, 1), -kInf);
  EXPECT_EQ(Family("Gauchy").quantile(1, 1, 1), kInf);
  // Near q = 0 the Cauchy quantile behaves like location − scale / (π q), about −3.2e11 for q =
  // 1e-12.
  EXPECT_LT(Family("Gauchy").quantile(1e-12L, 1, 1), -3e11L);
}

// At the edge of the support the density is infinite when the exponent that governs that edge is
// below 1, finite when it is 1, and 0 above it. Each family is checked in the finite cases and at
// least one other. For Weibull the second parameter decides, and shape 1 with scale 2 gives 1/2.
TEST(MendedFaults, DensitiesAtTheEdgeOfTheirSupport) {
  const auto& beta = Family("Beta");
  EXPECT_EQ(beta.density(0, 0.5L, 0.5L), kInf);  // the default parameters
  EXPECT_EQ(beta.density(0, 1, 3), 3);
  EXPECT_EQ(beta.density(0, 2, 3), 0);
  EXPECT_EQ(beta.density(1, 0.5L, 0.5L), kInf);
  EXPECT_EQ(beta.density(1, 4, 1), 4);
  EXPECT_EQ(beta.density(1, 4, 2), 0);
  const auto& f = Family("F-distribution");
  EXPECT_EQ(f.density(0, 1, 1), kInf);  // the default parameters
  EXPECT_EQ(f.density(0, 2, 7), 1);
  EXPECT_EQ(f.density(0, 3, 7), 0);
  EXPECT_EQ(Family("Gamma").density(0, 0.5L, 1), kInf);
  EXPECT_EQ(Family("Gamma").density(0, 1, 4), 0.25L);
  EXPECT_EQ(Family("Chi-Square").density(0, 1, 0), kInf);
  EXPECT_EQ(Family("Chi-Square").density(0, 2, 0), 0.5L);
  EXPECT_EQ(Family("Weibull").density(0, 2, 0.5L), kInf);
  EXPECT_EQ(Family("Weibull").density(0, 2, 1), 0.5L);
  // Right next to the edge the density agrees with its limit.
  EXPECT_LD_NEAR(beta.density(1e-12L, 1, 3), 3, 1e-9L);
  EXPECT_LD_NEAR(f.density(1e-12L, 2, 7), 1, 1e-9L);
}

// Each case is large enough that a gamma function, factorial or power on the way exceeds the range
// even though the density itself is representable.
TEST(MendedFaults, RepresentableValuesNoLongerOverflowOnTheWay) {
  struct Case {
    const char* family;
    Real p1, p2, x, expected;
  };
  // Reference values from mpmath (distribution_reference.txt).
  const Case cases[] = {
      {"Chi-Square", 3200, 0, 3200, 0.00498651878373778762675267303269L},
      {"F-distribution", 800, 800, 1.1L, 2.06790921655398583745153991777L},
      {"F-distribution", 800, 800, 2, 9.75551884164009038016273391177e-21L},
      {"Binomial", 3000, 0.5L, 1500, 0.0145660985157957491494477117978L},
      {"Negative binomial", 1500, 0.5L, 1500, 0.00728304925789787457472385589889L},
      {"Poisson", 1000, 0, 1900, 1.56569123342657345397720328308e-141L},
  };
  for (const Case& c : cases) {
    const Real got = Family(c.family).density(c.x, c.p1, c.p2);
    // The results are compared as ratios because they span from about 2 down to 1e-141, and no
    // fixed absolute tolerance fits that range.
    EXPECT_LD_NEAR(got / c.expected, 1, 1e-9L) << c.family << " at " << c.x;
  }
  // Student with nu = 5000: Gamma(2500.5) alone exceeds the extended range.
  EXPECT_LD_NEAR(Family("Student").density(0, 5000, 0), 0.398922333786215119719L, 1e-9L);
  // The Binomial distribution function above 1754 trials.
  EXPECT_LD_NEAR(Family("Binomial").distribution(1500, 3000, 0.5L), 0.5072830, 1e-6L);
}

// These quantiles come from a root search, and each target lies far outside the range where the
// distribution changes quickly.
TEST(MendedFaults, RootQuantilesReachBeyondTheirUsualBracket) {
  const auto& f = Family("F-distribution");
  // F(1, 1) has a very heavy tail, so its 0.97 quantile is already about 450, and the 0.999
  // quantile is about 4e5.
  EXPECT_LD_NEAR(f.quantile(0.97L, 1, 1), 449.649853173322448L, 1e-4L);
  EXPECT_LD_NEAR(f.quantile(0.999L, 1, 1), 405284.067902848912L, 0.05L);
  EXPECT_LD_NEAR(Family("Gamma").quantile(1 - 1e-9L, 1, 1), 20.7232658369464L, 1e-5L);
  // 3e-7 of the tail probability 1e-7 moves this root by about one unit.
  EXPECT_LD_NEAR(Family("Student").quantile(0.9999999L, 1, 0), 3183098.8618378L, 5);
  EXPECT_LD_NEAR(Family("Student").quantile(0.0000001L, 1, 0), -3183098.8618378L, 5);
  // A root below the lower end of the bracket (1e-7).
  const Real tiny = Family("Beta").quantile(1e-8L, 0.5L, 0.5L);
  // Only the bounds are checked: the root is tiny, and at that size relative accuracy is not what
  // the test is about.
  EXPECT_GE(tiny, 0);
  EXPECT_LT(tiny, 1e-6L);
  // Inside the usual bracket nothing changes.
  EXPECT_LD_NEAR(f.quantile(0.95L, 1, 1), 161.447638797588L, 1e-4L);
}

// Outside the support the density is 0, and the distribution is 0 below it and 1 above it. Where
// nothing survives the hazard is +inf.
TEST(MendedFaults, PointsOutsideTheSupport) {
  const auto& beta = Family("Beta");
  EXPECT_EQ(beta.density(-0.5L, 2, 3), 0);
  EXPECT_EQ(beta.density(1.5L, 2, 3), 0);
  EXPECT_EQ(beta.distribution(-0.5L, 2, 3), 0);
  EXPECT_EQ(beta.distribution(1.5L, 2, 3), 1);
  EXPECT_EQ(beta.survival(1.5L, 2, 3), 0);
  EXPECT_EQ(beta.hazard(1.5L, 2, 3), kInf);
  // Each family is checked at its own defaults, so the point −1 lies below the support of every
  // one.
  for (const char* name : {"LogNormal", "Exponential", "Gamma", "Chi-Square", "Weibull"}) {
    const auto& family = Family(name);
    EXPECT_EQ(family.density(-1, family.p1Default, family.p2Default), 0) << name;
    EXPECT_EQ(family.distribution(-1, family.p1Default, family.p2Default), 0) << name;
  }
  EXPECT_EQ(Family("F-distribution").density(-1, 3, 4), 0);
  for (const char* name : {"Poisson", "Binomial", "Negative binomial", "Geometric"}) {
    const auto& family = Family(name);
    EXPECT_EQ(family.distribution(-1, family.p1Default, family.p2Default), 0) << name;
  }
  EXPECT_EQ(Family("Geometric").density(-1, 0.5L, 0), 0);
}

// Each case pairs a label for failure output with a deferred call and the exact text its exception
// must carry.
struct FailureCase {
  const char* name;
  std::function<void()> call;
  const char* message;
};

// There are three outcomes: no throw, the expected class with a text that is then compared, or any
// other std::exception, reported with its text. Anything not derived from std::exception escapes
// and ends the test.
void ExpectInvalid(const FailureCase& c) {
  try {
    c.call();
    ADD_FAILURE() << c.name << " did not fail";
  } catch (const EStatisticsInvalidArgument& e) {
    EXPECT_STREQ(e.what(), c.message) << c.name;
  } catch (const std::exception& e) {
    ADD_FAILURE() << c.name << " failed with the wrong class: " << e.what();
  }
}

TEST(CatalogueFailures, EachMessageOnce) {
  const auto& f = Family("F-distribution");
  const auto& student = Family("Student");
  // The lambdas for F and Student capture the looked-up entries by reference. The others look the
  // family up inside the call, so a failing lookup also happens inside ExpectInvalid.
  const FailureCase cases[] = {
      {"F cdf at -1", [&] { f.distribution(-1, 2, 3); }, "CumF: Invalid argument"},
      {"F mean, nu2 = 2", [&] { f.mean(3, 2); }, "MeanF: Invalid argument"},
      {"F sd, nu2 = 4", [&] { f.standardDeviation(3, 4); }, "StandardDeviationF: Invalid argument"},
      {"F cv, nu2 = 2", [&] { f.coefOfVariation(3, 2); }, "CoefOfVariationF: Invalid argument"},
      {"Student mean, nu = 1", [&] { student.mean(1, 0); }, "StudentMean: Invalid argument"},
      {"Student sd, nu = 0.5", [&] { student.standardDeviation(0.5L, 0); },
       "StudentStandardVariation: Invalid argument"},
      {"Student kurtosis, nu = 4", [&] { student.kurtosis(4, 0); },
       "StudentKurtosis: Invalid argument"},
      // Moments that do not exist, instead of a number that means nothing.
      {"F cv, nu2 = 3", [&] { f.coefOfVariation(3, 3); }, "CoefOfVariationF: Invalid argument"},
      {"F skewness, nu2 = 6", [&] { f.skewness(3, 6); }, "SkewnessF: Invalid argument"},
      {"F kurtosis, nu2 = 8", [&] { f.kurtosis(3, 8); }, "KurtosisF: Invalid argument"},
      {"Student sd, nu = 1", [&] { student.standardDeviation(1, 0); },
       "StudentStandardVariation: Invalid argument"},
      {"Student skewness, nu = 3", [&] { student.skewness(3, 0); },
       "StudentSkewness: Invalid argument"},
      {"Gauchy mean", [] { Family("Gauchy").mean(1, 1); }, "GauchyMean: Invalid argument"},
      {"Gauchy sd", [] { Family("Gauchy").standardDeviation(1, 1); },
       "GauchyStandardDeviation: Invalid argument"},
      {"Gauchy cv", [] { Family("Gauchy").coefOfVariation(1, 1); },
       "GauchyCoefOfVariation: Invalid argument"},
      {"Gauchy skewness", [] { Family("Gauchy").skewness(1, 1); },
       "GauchySkewness: Invalid argument"},
      {"Gauchy kurtosis", [] { Family("Gauchy").kurtosis(1, 1); },
       "GauchyKurtosis: Invalid argument"},
      // A zero mean has no coefficient of variation (Laplace used to answer 0).
      {"Laplace cv, mu = 0", [] { Family("Laplace").coefOfVariation(0, 1); },
       "CoefOfVariation: Division by zero"},
      {"Normal cv, mu = 0", [] { Family("Normal").coefOfVariation(0, 1); },
       "CoefOfVariation: Division by zero"},
      {"Student cv", [&] { student.coefOfVariation(5, 0); }, "CoefOfVariation: Division by zero"},
      // Probabilities outside [0, 1], and q = 1 where counting would never end.
      {"Poisson quantile at 1", [] { Family("Poisson").quantile(1, 10, 0); },
       "Quantile: Invalid argument"},
      {"Binomial quantile at 1.5", [] { Family("Binomial").quantile(1.5L, 10, 0.5L); },
       "Quantile: Invalid argument"},
      {"Gamma quantile at 1", [] { Family("Gamma").quantile(1, 1, 1); },
       "Quantile: Invalid argument"},
      {"Exponential quantile at -0.1", [] { Family("Exponential").quantile(-0.1L, 1, 0); },
       "Quantile: Invalid argument"},
      {"Normal quantile at 1", [] { Family("Normal").quantile(1, 0, 1); },
       "InvCummNormal01: Invalid argument"},
      // Parameter checks (used by the command line).
      {"Normal sigma = 0", [] { Family("Normal").checkParameters(0, 0); },
       "Normal: Invalid parameter: σ must be > 0"},
      {"Binomial n = 2.5", [] { Family("Binomial").checkParameters(2.5L, 0.5L); },
       "Binomial: Invalid parameter: n must be a whole number >= 1"},
      {"Geometric p = 1", [] { Family("Geometric").checkParameters(1, 0); },
       "Geometric: Invalid parameter: p must lie in ]0;1["},
  };
  for (const FailureCase& c : cases) ExpectInvalid(c);
  // A negative count reaches the factorial, as the discrete densities always did.
  try {
    Family("Binomial").density(-1, 10, 0.5L);
    FAIL();
  } catch (const EInvalidArgument& e) {
    EXPECT_STREQ(e.what(), "Factorial: Invalid argument");
  }
  EXPECT_THROW(Family("Poisson").density(-2, 10, 0), EInvalidArgument);
  EXPECT_THROW(Family("Negative binomial").density(-1, 10, 0.5L), EInvalidArgument);
}

// Guards the window's starting state: a default that checkParameters refused would make a freshly
// chosen family unusable.
TEST(CatalogueFailures, EveryFamilyAcceptsItsDefaults) {
  for (const DistributionFamily& family : DistributionCatalogue()) {
    EXPECT_NO_THROW(family.checkParameters(family.p1Default, family.p2Default)) << family.name;
  }
}

TEST(Catalogue, StudentStandardDeviationJustAboveOne) {
  // Between 1 and 2 degrees of freedom the answer is 9e999 rather than the exception raised at ν =
  // 1. At ν = 4 it is sqrt(ν / (ν − 2)) = sqrt(2).
  EXPECT_EQ(Family("Student").standardDeviation(1.5L, 0), 9e999L);
  EXPECT_LD_NEAR(Family("Student").standardDeviation(4, 0), std::sqrt(2.0L), 1e-18L);
}

TEST(Catalogue, DiscreteQuantilesWithLargeMeansStayQuick) {
  // Counting from 0 would take millions of steps here.
  const Real j = Family("Negative binomial").quantile(0.5L, 10, 0.999999L);
  const auto& nb = Family("Negative binomial");
  // These two checks together prove that j is the smallest count whose distribution reaches 0.5.
  EXPECT_GE(nb.distribution(j, 10, 0.999999L), 0.5L);
  EXPECT_LT(nb.distribution(j - 1, 10, 0.999999L), 0.5L);
  EXPECT_GT(j, 9e6L);
  const Real g = Family("Geometric").quantile(0.9L, 1e-7L, 0);
  // The closed form solves (1 − p)^(j+1) = 1 − q without rounding to a whole count, so a tolerance
  // of 1 allows for the step.
  EXPECT_LD_NEAR(g, std::log(0.1L) / std::log1p(-1e-7L) - 1, 1);
}

}  // namespace
}  // namespace orvane::stats
