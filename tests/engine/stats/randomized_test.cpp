// Bounded random use of the catalogue with a fixed seed: parameters anywhere in the ranges
// the statistics window accepts, points anywhere. Nothing may crash, hang or come back as
// a number that is not one; probabilities stay probabilities and quantiles invert F.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>

#include "engine/stats/statistics.h"
#include "reference_table.h"

namespace orvane::stats {
namespace {

struct Draw {
  Real p1;
  Real p2;
};

class Generator {
 public:
  explicit Generator(unsigned seed) : engine_(seed) {}
  Real Uniform(Real lo, Real hi) { return std::uniform_real_distribution<double>(lo, hi)(engine_); }
  Real LogUniform(Real lo, Real hi) { return std::exp(Uniform(std::log(lo), std::log(hi))); }
  Real Whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
  int Index(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

  // Parameters as the window accepts them for family i.
  Draw Parameters(int i) {
    switch (i) {
      case 0:
        return {Uniform(-100, 100), LogUniform(0.01L, 100)};
      case 1:
        return {Uniform(0.01L, 5), LogUniform(0.05L, 3)};
      case 2:
        return {LogUniform(0.01L, 100), -9.99L};
      case 3:
        return {Uniform(-100, 100), LogUniform(0.01L, 100)};
      case 4:
        return {LogUniform(0.05L, 1500), LogUniform(0.01L, 100)};
      case 5:
        return {LogUniform(0.05L, 850), LogUniform(0.05L, 850)};
      case 6:
        return {Whole(1, 3500), -9.99L};
      case 7:
        return {Whole(1, 800), Whole(1, 800)};
      case 8:
        return {Whole(1, 3200), -9.99L};
      case 9:
        return {Uniform(0, 100), LogUniform(0.01L, 100)};
      case 10:
        return {LogUniform(0.1L, 10), LogUniform(0.2L, 10)};
      case 11:
        return {Whole(1, 1000), -9.99L};
      case 12:
        return {Whole(1, 2500), Uniform(0.001L, 0.999L)};
      case 13:
        return {Whole(1, 800), Uniform(0.01L, 0.99L)};
      default:
        return {Uniform(0.001L, 0.999L), -9.99L};
    }
  }

 private:
  std::mt19937 engine_;
};

bool IsProbability(Real p) {
  return p >= -1e-12L && p <= 1 + 1e-12L;
}

TEST(RandomizedCatalogue, ProbabilitiesStayProbabilitiesAndQuantilesInvert) {
  Generator random(20261212);
  const auto& catalogue = DistributionCatalogue();
  std::map<std::string, int> failures;  // library failures by text, for the record
  int evaluations = 0;
  for (int round = 0; round < 1200; ++round) {
    const int index = random.Index(kDistributionCount);
    const DistributionFamily& family = catalogue[index];
    const Draw d = random.Parameters(index);
    const std::string where = std::string(family.name) + " (" + std::to_string(double(d.p1)) +
                              ", " + std::to_string(double(d.p2)) + ")";
    ASSERT_NO_THROW(family.checkParameters(d.p1, d.p2)) << where;
    const Real q = random.Uniform(0.001L, 0.999L);
    try {
      const Real x = family.quantile(q, d.p1, d.p2);
      ++evaluations;
      ASSERT_FALSE(std::isnan(x)) << where << " quantile at " << q;
      const Real fx = family.distribution(x, d.p1, d.p2);
      if (family.discrete) {
        EXPECT_GE(fx, q - 1e-6L) << where << " q " << q << " x " << x;
        if (x > 0) {
          EXPECT_LT(family.distribution(x - 1, d.p1, d.p2), q + 1e-6L) << where;
        }
      } else {
        // The root search stops within 1e-6 + 6e-8 |x| of the root; F itself is good to
        // a few 1e-7. So q lies in F's range over that neighbourhood of x.
        const Real delta = 2e-6L + 2e-7L * std::fabs(x);
        const bool wholeLine = index == 0 || index == 3 || index == 6 || index == 9;
        const Real below = wholeLine || x - delta >= 0 ? x - delta : 0;
        EXPECT_LE(family.distribution(below, d.p1, d.p2), q + 1e-5L)
            << where << " quantile at " << q << " = " << x << ", F = " << fx;
        EXPECT_GE(family.distribution(x + delta, d.p1, d.p2), q - 1e-5L)
            << where << " quantile at " << q << " = " << x << ", F = " << fx;
      }
    } catch (const EStatistics& e) {
      ++failures[e.what()];
    }
    // Points around the quantile and anywhere at all.
    const Real points[] = {random.Uniform(-10, 10), random.LogUniform(1e-6L, 1e6L),
                           -random.LogUniform(1e-6L, 1e6L), 0};
    for (Real x : points) {
      try {
        const Real f = family.density(x, d.p1, d.p2);
        const Real F = family.distribution(x, d.p1, d.p2);
        const Real S = family.survival(x, d.p1, d.p2);
        const Real h = family.hazard(x, d.p1, d.p2);
        evaluations += 4;
        EXPECT_TRUE(f >= 0) << where << " pdf at " << x << " = " << f;
        EXPECT_TRUE(IsProbability(F)) << where << " cdf at " << x << " = " << F;
        EXPECT_TRUE(IsProbability(S)) << where << " sf at " << x << " = " << S;
        EXPECT_TRUE(h >= 0) << where << " hazard at " << x << " = " << h;
      } catch (const std::runtime_error& e) {
        ++failures[e.what()];
      }
    }
    for (auto moment : {family.mean, family.standardDeviation, family.coefOfVariation,
                        family.skewness, family.kurtosis}) {
      try {
        const Real m = moment(d.p1, d.p2);
        EXPECT_FALSE(std::isnan(m)) << where;
      } catch (const EStatistics& e) {
        ++failures[e.what()];
      }
    }
  }
  EXPECT_GT(evaluations, 5000);
  for (const auto& [text, count] : failures) std::printf("%6d x %s\n", count, text.c_str());
  // Only the expected refusals: negative counts, undefined moments, the F domain.
  for (const auto& [text, count] : failures) {
    const bool known =
        text == "Factorial: Invalid argument" || text == "CumF: Invalid argument" ||
        text.find("Mean") != std::string::npos || text.find("Standard") != std::string::npos ||
        text.find("CoefOfVariation") != std::string::npos ||
        text.find("Skewness") != std::string::npos || text.find("Kurtosis") != std::string::npos;
    EXPECT_TRUE(known) << count << " x " << text;
  }
}

TEST(RandomizedPolyFit, NoiseFreePolynomialsAnywhereOnTheLine) {
  Generator random(7);
  for (int round = 0; round < 200; ++round) {
    const int terms = 1 + random.Index(6);
    const Real centre = random.Uniform(-1e4L, 1e4L);
    const Real width = random.LogUniform(1e-2L, 1e3L);
    std::vector<Real> coefficients;
    for (int j = 0; j < terms; ++j) coefficients.push_back(random.Uniform(-3, 3));
    std::vector<Real> x;
    std::vector<Real> y;
    const int points = terms + 2 + random.Index(20);
    for (int i = 0; i < points; ++i) {
      const Real u = random.Uniform(-1, 1);
      x.push_back(centre + width * u);
      // The truth in the centred variable, so that its values stay moderate.
      Real v = 0;
      for (int j = terms; j-- > 0;) v = v * u + coefficients[j];
      y.push_back(v);
    }
    const PolyFitResult fit = PolyFit(x, y, terms, points);
    for (int i = 0; i < points; ++i) {
      // Fitted values from the centred form are exact to rounding; the expanded
      // coefficients lose what the powers of the centre cost.
      Real v = 0;
      for (int j = terms; j-- > 0;) v = v * x[i] + fit.coefficients[j];
      const Real scale = std::pow(1 + std::fabs(centre) / width, terms - 1);
      EXPECT_LD_NEAR(v, y[i], 1e-14L * scale * 10 + 1e-12L) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace orvane::stats
