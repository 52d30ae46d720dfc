// Least-squares polynomial fitting and Gauss-Jordan elimination.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/stats/maths.h"
#include "reference_table.h"

namespace orvane::stats {
namespace {

// Horner evaluation, with coefficients in ascending powers, as fit.coefficients are read.
Real Evaluate(const std::vector<Real>& ascending, Real x) {
  Real sum = 0;
  for (size_t j = ascending.size(); j-- > 0;) sum = sum * x + ascending[j];
  return sum;
}

// Sums the squared residuals of the fitted polynomial over every pair. The y vector must be at
// least as long as x.
Real SquaredError(const PolyFitResult& fit, const std::vector<Real>& x,
                  const std::vector<Real>& y) {
  Real sse = 0;
  for (size_t k = 0; k < x.size(); ++k) {
    const Real r = Evaluate(fit.coefficients, x[k]) - y[k];
    sse += r * r;
  }
  return sse;
}

// For degree d, the first d + 1 entries of `all` are the true coefficients. They are sampled at 15
// points 0.5 apart, covering -3..4 or 47..54. Because the data lie exactly on the polynomial, the
// least-squares fit must reproduce them.
TEST(PolyFit, RecoversExactPolynomialsOfDegreeOneToSix) {
  const std::vector<Real> all = {1.5L, -2, 0.25L, 3, -0.5L, 1, -1.25L};
  for (int degree = 1; degree <= 6; ++degree) {
    const std::vector<Real> truth(all.begin(), all.begin() + degree + 1);
    for (Real offset : {0.0L, 50.0L}) {
      std::vector<Real> x;
      std::vector<Real> y;
      for (int i = 0; i < 15; ++i) {
        x.push_back(offset - 3 + 0.5L * i);
        y.push_back(Evaluate(truth, x.back()));
      }
      // A polynomial of degree d needs d + 1 terms, so degree 6 means seven coefficients.
      const PolyFitResult fit = PolyFit(x, y, degree + 1, static_cast<int>(x.size()));
      ASSERT_EQ(fit.coefficients.size(), truth.size());
      for (size_t k = 0; k < x.size(); ++k) {
        EXPECT_LD_NEAR(Evaluate(fit.coefficients, x[k]), y[k], 1e-9L * (1 + std::fabs(y[k])))
            << "degree " << degree << " offset " << offset;
      }
      // The coefficients are compared with the truth only at offset 0. At offset 50 the test holds
      // the fit to its values at the data instead.
      if (offset == 0) {
        for (size_t j = 0; j < truth.size(); ++j) {
          EXPECT_LD_NEAR(fit.coefficients[j], truth[j], 1e-12L) << "degree " << degree << " c" << j;
        }
      }
      EXPECT_LD_NEAR(fit.correlation, 1, 1e-12L);
    }
  }
}

TEST(PolyFit, SmallCasesOfTheWindow) {
  const std::vector<Real> x = {1, 2, 3};
  // The points (1,2), (2,4) and (3,6) lie on y = 2x, so the intercept is 0 and the slope 2.
  const PolyFitResult line = PolyFit(x, std::vector<Real>{2, 4, 6}, 2, 3);
  EXPECT_LD_NEAR(line.coefficients[0], 0, 1e-18L);
  EXPECT_LD_NEAR(line.coefficients[1], 2, 1e-18L);
  EXPECT_EQ(line.correlation, 1);
  // All y equal: a perfect (flat) fit, R = 1.
  const PolyFitResult flat = PolyFit(x, std::vector<Real>{7, 7, 7}, 2, 3);
  EXPECT_EQ(flat.correlation, 1);
  EXPECT_LD_NEAR(flat.coefficients[0], 7, 1e-17L);
  // A line through scattered points: R = |Pearson r|.
  const PolyFitResult scattered =
      PolyFit(std::vector<Real>{1, 2, 3, 4}, std::vector<Real>{1, 3, 2, 4}, 2, 4);
  // Worked: both means are 2.5. The x deviations are -1.5, -0.5, 0.5, 1.5 and the y deviations
  // -1.5, 0.5, -0.5, 1.5. The cross sum is 4 and each sum of squares is 5, so r = 4/5 = 0.8.
  EXPECT_LD_NEAR(scattered.correlation, 0.8L, 1e-15L);
  // Only the first `points` pairs count.
  const PolyFitResult firstTwo =
      PolyFit(std::vector<Real>{0, 1, 2}, std::vector<Real>{0, 1, 100}, 2, 2);
  // The first two points, (0,0) and (1,1), give slope 1. If the third pair (2,100) were read, the
  // slope would be far from 1.
  EXPECT_LD_NEAR(firstTwo.coefficients[1], 1, 1e-18L);
}

TEST(PolyFit, DataFarFromZeroFitsAsWellAsTheTrueLeastSquares) {
  // Years 2000..2010, the case where the raw normal equations broke down.
  std::vector<Real> x;
  std::vector<Real> y;
  for (int i = 0; i <= 10; ++i) {
    x.push_back(2000 + i);
    y.push_back(3 + i / 2.0L + std::sin(static_cast<Real>(i)));
  }
  // Each PolyFitYearsSSE record gives a term count in field 1 and the least achievable squared
  // error in field 2. The fit is judged by its residuals, not its coefficients.
  for (const auto& r : testing::ReadReference("special_reference.txt")) {
    if (r[0] != "PolyFitYearsSSE") continue;
    const int terms = std::stoi(r[1]);
    const Real bestSse = testing::ToReal(r[2]);
    const PolyFitResult fit = PolyFit(x, y, terms, 11);
    // The coefficients as callers evaluate them, in powers of x.
    EXPECT_LD_NEAR(SquaredError(fit, x, y), bestSse, 1e-6L * bestSse) << terms << " terms";
    // The mean is built by adding v/11 for each of the 11 points.
    Real mean = 0;
    for (Real v : y) mean += v / 11;
    Real sst = 0;
    for (Real v : y) sst += (v - mean) * (v - mean);
    // R must equal sqrt(1 − SSE/SST). For example, SSE = 1 and SST = 4 give R = sqrt(0.75) ≈
    // 0.866.
    EXPECT_LD_NEAR(fit.correlation, std::sqrt(1 - bestSse / sst), 1e-9L) << terms << " terms";
  }
}

TEST(PolyFit, NearlyCoincidentAbscissasStillFit) {
  // Ten points within 1e-3 of 1000: a quadratic is fitted exactly in the scaled variable.
  std::vector<Real> x;
  std::vector<Real> y;
  for (int i = 0; i < 10; ++i) {
    x.push_back(1000 + i * 1e-4L);
    // Here u equals i, so y = 1 + 2i − 0.5i². For example, i = 4 gives 1 + 8 − 8 = 1.
    const Real u = (x.back() - 1000) * 1e4L;
    y.push_back(1 + 2 * u - 0.5L * u * u);
  }
  // Three terms fit this quadratic exactly, so R must reach 1 even though x spans only 9e-4.
  const PolyFitResult fit = PolyFit(x, y, 3, 10);
  EXPECT_LD_NEAR(fit.correlation, 1, 1e-9L);
  // Exactly repeated abscissas cannot carry more terms than distinct points.
  const std::vector<Real> twice = {1, 1, 1, 2, 2, 2};
  try {
    PolyFit(twice, std::vector<Real>{1, 2, 3, 4, 5, 6}, 3, 6);
    FAIL() << "singular normal equations gave a result";
  } catch (const EMathError& e) {
    EXPECT_STREQ(e.what(), "Error in GaussJordan: matrix is singular");
  }
}

// Zero terms, or fewer than two points, each raise EMathError with a fixed message. Asking for
// more points than the vectors hold also throws.
TEST(PolyFit, RefusesTooFewTermsOrPoints) {
  const std::vector<Real> v = {1, 2, 3};
  try {
    PolyFit(v, v, 0, 3);
    FAIL();
  } catch (const EMathError& e) {
    EXPECT_STREQ(e.what(), "PolyFit called with less than one term");
  }
  try {
    PolyFit(v, v, 2, 1);
    FAIL();
  } catch (const EMathError& e) {
    EXPECT_STREQ(e.what(), "PolyFit called with less than two points");
  }
  EXPECT_THROW(PolyFit(v, v, 2, 4), EMathError);  // more points than values
}

TEST(GaussJordan, SolvesAndInvertsWithFullPivoting) {
  // A zero on the diagonal needs the pivot search.
  Matrix a(3, 3);
  const Real values[3][3] = {{0, 2, 1}, {1, -1, 0}, {3, 0, -2}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) a(r, c) = values[r][c];
  }
  // The copy is needed because GaussJordan overwrites `a`. The check below expects `a` to become
  // the inverse and `b` to become the solution.
  const Matrix original = a;
  // Column 0 of b is A·solution and column 1 is twice that. One call must solve both right-hand
  // sides.
  Matrix b(3, 2);
  const Real solution[3] = {1, -2, 0.5L};
  for (int r = 0; r < 3; ++r) {
    Real sum = 0;
    for (int c = 0; c < 3; ++c) sum += values[r][c] * solution[c];
    b(r, 0) = sum;
    b(r, 1) = 2 * sum;
  }
  GaussJordan(a, b);
  for (int r = 0; r < 3; ++r) {
    EXPECT_LD_NEAR(b(r, 0), solution[r], 1e-17L);
    EXPECT_LD_NEAR(b(r, 1), 2 * solution[r], 1e-17L);
  }
  // Because `a` now holds the inverse, original × a must be the identity.
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      Real product = 0;
      for (int k = 0; k < 3; ++k) product += original(r, k) * a(k, c);
      EXPECT_LD_NEAR(product, r == c ? 1 : 0, 1e-17L) << r << "," << c;
    }
  }
}

TEST(GaussJordan, ASingularMatrixFailsAndNeverReturnsAResult) {
  Matrix a(3, 3);
  // Rows 0 and 1 are equal, so the matrix has no inverse, and the call must throw instead of
  // returning.
  const Real values[3][3] = {{1, 2, 3}, {1, 2, 3}, {4, 5, 6}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) a(r, c) = values[r][c];
  }
  Matrix b(3, 1);
  try {
    GaussJordan(a, b);
    FAIL() << "a singular matrix was solved";
  } catch (const EMathError& e) {
    EXPECT_STREQ(e.what(), "Error in GaussJordan: matrix is singular");
  }
  Matrix zero(2, 2);
  Matrix rhs(2, 1);
  EXPECT_THROW(GaussJordan(zero, rhs), EMathError);
}

}  // namespace
}  // namespace orvane::stats
