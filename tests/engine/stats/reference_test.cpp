// The catalogue against 40-digit values of an independent implementation (mpmath), written
// once by reference/make_reference.py into distribution_reference.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "engine/stats/statistics.h"
#include "reference_table.h"

namespace orvane::stats {
namespace {

using testing::ReadReference;
using testing::ToReal;

// The accuracy each family's algorithm promises. Families built on the incomplete gamma
// and beta functions carry their 3e-7 convergence tests and LnGamma's 2e-10; the closed
// forms are good to a few units of the extended precision.
struct Accuracy {
  Real density;      // relative
  Real probability;  // relative to min(F, S), plus kCancellation absolute
  Real moment;       // relative
  Real sum = 0;      // relative to F, for a distribution summed from its terms
};

// 1 - F in extended precision cannot resolve a probability below this.
constexpr Real kCancellation = 1e-18L;

Accuracy AccuracyOf(const std::string& family) {
  if (family == "Normal" || family == "LogNormal") return {1e-15L, 5e-7L, 1e-15L};
  if (family == "Exponential" || family == "Gauchy" || family == "Laplace") {
    return {1e-15L, 1e-15L, 1e-15L};
  }
  if (family == "Weibull") return {1e-15L, 1e-15L, 1e-9L};
  if (family == "Geometric") return {1e-15L, 1e-15L, 1e-15L};
  // The Poisson sum takes each factorial above 33 from LnGamma (2e-10).
  if (family == "Poisson") return {1e-9L, 5e-6L, 1e-15L, 1e-9L};
  // Gamma, Beta, Student, F, Chi-Square, Binomial, Negative binomial. The gamma
  // continued fraction stops after 100 steps, which leaves about 2e-6 at shape 1500.
  return {1e-9L, 5e-6L, 1e-15L};
}

bool RootQuantile(const std::string& family) {
  return family == "Gamma" || family == "Beta" || family == "Student" ||
         family == "F-distribution" || family == "Chi-Square";
}

struct Worst {
  Real relative = 0;
  Real absolute = 0;
  std::string where;
};

std::string PointKey(const testing::Fields& r) {
  return r[0] + "|" + r[1] + "|" + r[2] + "|" + r[4];
}

TEST(DistributionReference, MatchesIndependentValuesWithinTheAlgorithmsAccuracy) {
  const auto records = ReadReference("distribution_reference.txt");
  ASSERT_GT(records.size(), 2000u);
  std::map<std::string, Real> survivalAt;  // reference S by family, parameters and point
  for (const auto& r : records) {
    if (r.size() == 6 && r[3] == "sf") survivalAt[PointKey(r)] = ToReal(r[5]);
  }
  std::map<std::string, Worst> worst;
  for (const auto& r : records) {
    ASSERT_EQ(r.size(), 6u);
    const DistributionFamily* family = FindDistribution(r[0]);
    ASSERT_NE(family, nullptr) << r[0];
    const std::string& function = r[3];
    const Real p1 = ToReal(r[1]);
    const Real p2 = ToReal(r[2]);
    const Real at = r[4] == "-" ? 0 : ToReal(r[4]);
    const Real expected = ToReal(r[5]);
    const std::string where = r[0] + " (" + r[1] + ", " + r[2] + ") " + function + " at " + r[4];
    Real got = 0;
    try {
      got = EvaluateByName(*family, function, p1, p2, at);
    } catch (const std::exception& e) {
      ADD_FAILURE() << where << ": " << e.what();
      continue;
    }
    if (std::isinf(expected)) {
      EXPECT_EQ(got, expected) << where;
      continue;
    }
    const Accuracy accuracy = AccuracyOf(r[0]);
    const Real error = std::fabs(got - expected);
    Real allowed = 0;
    if (function == "pdf") {
      allowed = accuracy.density * std::fabs(expected);
    } else if (function == "cdf" || function == "sf") {
      const Real survival = function == "sf" ? expected : 1 - expected;
      const Real smaller = std::min(expected, survival);
      allowed = accuracy.probability * std::max(smaller, 0.0L) + accuracy.sum * (1 - survival) +
                kCancellation;
    } else if (function == "hazard") {
      // h = f / S with S = 1 - F: the error of S, relative to S, carries over.
      const Real survival = survivalAt.at(PointKey(r));
      const Real sError = accuracy.probability * std::min(survival, 1 - survival) +
                          accuracy.sum * (1 - survival) + kCancellation;
      // Below this S = 1 - F keeps no digit at all, and the hazard says nothing.
      if (sError >= 0.1L * survival) continue;
      allowed = (accuracy.density + 2 * sError / survival) * std::fabs(expected);
    } else if (function == "quantile") {
      if (family->discrete) {
        allowed = 0;
      } else if (RootQuantile(r[0])) {
        // FindRoot's own stop (6e-8 relative + tol/2) and the error of F seen through its
        // slope at the root.
        const Real q = at;
        const Real slope = family->density(expected, p1, p2);
        allowed = 1e-6L + 1e-7L * std::fabs(expected) +
                  (accuracy.probability * std::min(q, 1 - q) + kCancellation) / slope;
      } else {
        allowed = 1e-14L * std::fabs(expected) + 1e-15L;
      }
    } else {
      allowed = accuracy.moment * std::fabs(expected);
    }
    EXPECT_LE(error, allowed) << where << ": got " << got << ", reference " << expected;
    // Relative errors of values that 1 - F cannot resolve anyway (or of a quantile at 0)
    // say nothing; those are held to the absolute bounds above only.
    Worst& w = worst[r[0] + " " + function];
    if (std::fabs(expected) >= 1e-12L) {
      const Real relative = error / std::fabs(expected);
      if (relative >= w.relative) {
        w.relative = relative;
        w.where = "(" + r[1] + ", " + r[2] + ") at " + r[4];
      }
    }
    w.absolute = std::max(w.absolute, error);
  }
  // The worst relative error per family and function, for the record.
  for (const auto& [key, w] : worst) {
    std::printf("%-30s rel %.1Le  abs %.1Le  %s\n", key.c_str(), w.relative, w.absolute,
                w.where.c_str());
  }
}

}  // namespace
}  // namespace orvane::stats
