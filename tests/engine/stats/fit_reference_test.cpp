// Fits and sample statistics against least squares and moments taken at 100 digits
// (reference/make_fit_reference.py): measured-looking data, years as X, data far from 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/stats/accumulator.h"
#include "reference_table.h"

namespace orvane::stats {
namespace {

using testing::ReadReference;
using testing::ToReal;

// Splits a comma-separated field into numbers with ToReal. An empty text gives an empty list.
// Items are passed on as read, with no trimming.
std::vector<Real> List(const std::string& text) {
  std::vector<Real> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(ToReal(item));
  return out;
}

struct DataSet {
  std::vector<Real> x, y;
};

// Collects every "data" record into a map keyed by the set's name, with field 2 as the x list and
// field 3 as the y list. If a name repeats, the later record replaces the earlier one.
std::map<std::string, DataSet> Data() {
  std::map<std::string, DataSet> sets;
  for (const auto& f : ReadReference("fit_reference.txt"))
    if (f[0] == "data") sets[f[1]] = {List(f[2]), List(f[3])};
  return sets;
}

// Evaluates a polynomial whose coefficients start at the constant term, working from the highest
// power down. For example, {1, 2, 3} at x = 2 gives (3·2 + 2)·2 + 1 = 17. An empty list gives 0.
Real Horner(const std::vector<Real>& ascending, Real x) {
  Real sum = 0;
  for (size_t j = ascending.size(); j-- > 0;) sum = sum * x + ascending[j];
  return sum;
}

// In each "fit" record, field 1 names the data set, field 2 the method, field 3 the expected
// correlation and field 4 the fitted curve's value at each x.
TEST(FitReference, PolynomialPowerAndExponentialFitsMatchLeastSquares) {
  const auto sets = Data();
  int checked = 0;
  for (const auto& f : ReadReference("fit_reference.txt")) {
    if (f[0] != "fit") continue;
    const DataSet& d = sets.at(f[1]);
    std::vector<Real> x = d.x, y = d.y;
    const std::string method = f[2];
    int terms = 2;
    // The number of terms is read from the sixth character on, one character after "poly". Other
    // methods keep two terms: a straight line.
    if (method.starts_with("poly")) terms = std::stoi(method.substr(5));
    // A power law is fitted as a line between ln x and ln y, and an exponential as a line between
    // x and ln y. Every logged value must be positive, or std::log yields NaN or -inf.
    if (method == "power")
      for (Real& v : x) v = std::log(v);
    if (method == "power" || method == "exp")
      for (Real& v : y) v = std::log(v);
    const PolyFitResult fit = PolyFit(x, y, terms, static_cast<int>(x.size()));
    const std::vector<Real> expected = List(f[4]);
    // The tolerance is scaled by the largest |y| after any log transform. Sets with large values
    // are therefore held to 1e-9 relative rather than to 1e-9 absolute.
    Real scale = 0;
    for (Real v : y) scale = std::max(scale, std::fabs(v));
    for (size_t k = 0; k < x.size(); ++k) {
      // The curve as fitted, at the data: what the residuals and the plot are made of.
      EXPECT_LD_NEAR(Horner(fit.coefficients, x[k]), expected[k], 1e-9L * scale)
          << f[1] << " " << method << " at " << k;
    }
    EXPECT_LD_NEAR(fit.correlation, ToReal(f[3]), 1e-9L) << f[1] << " " << method;
    ++checked;
  }
  // If the reference file gains or loses "fit" records, the count no longer matches, even if every
  // comparison passed.
  EXPECT_EQ(checked, 18);
}

// Each "stat" record names a data set, a statistic in field 2 and its value in field 3. The set's
// pairs are fed one by one into a TStatistic.
TEST(FitReference, AccumulatorMomentsMatchTheDefinitions) {
  const auto sets = Data();
  int checked = 0;
  for (const auto& f : ReadReference("fit_reference.txt")) {
    if (f[0] != "stat") continue;
    const DataSet& d = sets.at(f[1]);
    TStatistic s;
    for (size_t k = 0; k < d.x.size(); ++k) s.Add(d.x[k], d.y[k]);
    const std::string what = f[2];
    const Real expected = ToReal(f[3]);
    Real got = 0;
    if (what == "mean_x") got = s.Mean().x;
    else if (what == "mean_y") got = s.Mean().y;
    else if (what == "pvar_x") got = s.PopulationVariance().x;
    else if (what == "pvar_y") got = s.PopulationVariance().y;
    else if (what == "svar_x") got = s.SampleVariance().x;
    else if (what == "svar_y") got = s.SampleVariance().y;
    else if (what == "uskew_x") got = *s.UnbiasedSkewness().x;
    else if (what == "uskew_y") got = *s.UnbiasedSkewness().y;
    else if (what == "kurt_x") got = *s.Kurtosis().x;
    else if (what == "kurt_y") got = *s.Kurtosis().y;
    else if (what == "cov") got = s.Covariance();
    else if (what == "wmean") got = s.WeightedMean();
    else ADD_FAILURE() << what;
    // The tolerance is absolute 1e-12 for values up to 1 in magnitude and relative above that. For
    // example, an expected 2500 allows 2.5e-9.
    EXPECT_LD_NEAR(got, expected, 1e-12L * std::max<Real>(1, std::fabs(expected)))
        << f[1] << " " << what;
    ++checked;
  }
  EXPECT_EQ(checked, 36);
}

}  // namespace
}  // namespace orvane::stats
