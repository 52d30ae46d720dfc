// The Regression page's texts, estimates, window and zoom, without pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/formula/quillon.h"
#include "engine/stats/regression_page.h"

namespace orvane::stats {
namespace {

// With a '.' decimal separator the group separator is ','; with any other (here ',') it is a
// space, so the two separators never coincide and a formatted "1,40" can only be read as one and
// four tenths.
DisplaySettings Decimals(int d, char sep = '.') {
  DisplaySettings s;
  s.decimals = d;
  s.decimalSep = sep;
  s.groupSep = sep == '.' ? ',' : ' ';
  return s;
}

// One data set and one page, kept together. The constructor replaces the data, sets method and
// terms, and calls Refresh last. Every test reads the page only after that Refresh. The default
// Decimals(2) of `s` is overridden by `settings` in the initializer list.
struct Page {
  StatisticsData data;
  RegressionPage page;
  DisplaySettings s = Decimals(2);
  Page(std::vector<Real> xs, std::vector<Real> ys, FitMethod m = FitMethod::Polynomial,
       int terms = 2, DisplaySettings settings = Decimals(2))
      : s(settings) {
    data.Replace(xs, ys);
    page.SetMethod(m);
    page.SetTerms(terms);
    page.Refresh(data, s);
  }
};

struct TitleCase {
  const char* name;
  std::vector<Real> xs, ys;
  FitMethod method;
  int terms;
  const char* title;
};

TEST(RegressionPage, FitTitlesAsTheLegendWritesThem) {
  // Each set of data lies exactly on its curve. The quadratic 3x²-2x+1 gives 1, 2, 9, 22, 41 at x
  // = 0..4. The power curve 2x^1.5 gives 2, 16, 54 at 1, 4, 9. exp(0.5x+1) gives e, e², e³ at 0,
  // 2, 4. Asking for 5 terms with only 3 samples must still yield the quadratic title.
  const TitleCase cases[] = {
      {"line through the origin", {1, 2, 3}, {2, 4, 6}, FitMethod::Polynomial, 2, "Y=2X"},
      {"quadratic", {0, 1, 2, 3, 4}, {1, 2, 9, 22, 41}, FitMethod::Polynomial, 3, "Y=3X^2-2X+1"},
      {"more terms than samples", {0, 1, 2}, {1, 2, 9}, FitMethod::Polynomial, 5, "Y=3X^2-2X+1"},
      {"power", {1, 4, 9}, {2, 16, 54}, FitMethod::Power, 2, "Y=2x^1.5"},
      {"exponential", {0, 2, 4}, {std::exp(1.0L), std::exp(2.0L), std::exp(3.0L)},
       FitMethod::Exponential, 2, "Y=exp(0.5X+1)"},
  };
  for (const TitleCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    Page p(tc.xs, tc.ys, tc.method, tc.terms);
    EXPECT_EQ(p.page.FitTitle(), tc.title);
    EXPECT_EQ(p.page.PlotMessage(), "");
    EXPECT_EQ(p.page.Field("ECorrelationFactor"), "1.00");
    // An exact fit leaves every residual at zero up to rounding.
    for (Real r : p.data.Samples().residuals) EXPECT_NEAR(static_cast<double>(r), 0, 1e-12);
    // The formula is the fit itself: the formula engine reads it back to the data.
    TQuillonN q;
    // The tolerance grows with |y|, so the large values of the exponential case are held
    // relatively, not absolutely.
    for (size_t i = 0; i < tc.xs.size(); ++i)
      EXPECT_NEAR(q.Compute(p.page.FitFormula(), static_cast<double>(tc.xs[i])),
                  static_cast<double>(tc.ys[i]), 1e-9 * (1 + std::fabs(static_cast<double>(tc.ys[i]))));
  }
}

// With Decimals 2 and a "," separator the formula once read "0,00*X^2": the curve never
// compiled, and small coefficients vanished.
TEST(RegressionPage, FitFormulaKeepsEveryDigitWhateverTheSettings) {
  // The data are 1 + 0.004x², so at 10 the fit gives 1.4. With two decimals the coefficient 0.004
  // would print as 0,00, which is why the formula must carry full digits.
  Page p({1, 2, 3, 4}, {1.004L, 1.016L, 1.036L, 1.064L}, FitMethod::Polynomial, 3,
         Decimals(2, ','));
  EXPECT_EQ(p.page.FitFormula().find(','), std::string::npos);
  TQuillonN q;
  EXPECT_NEAR(q.Compute(p.page.FitFormula(), 10), 1.4, 1e-12);
  // EstimateY, unlike FitFormula, follows the display settings, hence the comma.
  EXPECT_EQ(p.page.EstimateY("10", p.s), "1,40");
}

// For X = 1, 2, 3 and Y = 1, 1, 2: the weighted mean is ΣXY/ΣY = 9/4. The covariance is 1/3, since
// the deviation products sum to 1 and are divided by n = 3. The X standard deviation is 1, from a
// divisor of n - 1. The kurtosis of 1, 2, 3 is m4/m2² = (2/3)/(4/9) = 1.5.
TEST(RegressionPage, DescriptiveStatistics) {
  Page p({1, 2, 3}, {1, 1, 2});
  EXPECT_EQ(p.page.Field("EWeightedMean"), "2.25");
  EXPECT_EQ(p.page.Field("ECovariance"), "0.33");
  EXPECT_EQ(p.page.Field("EMean1"), "2.00");
  EXPECT_EQ(p.page.Field("ESD1"), "1.00");
  EXPECT_EQ(p.page.Field("ECOV1"), "0.50");
  EXPECT_EQ(p.page.Field("ESkewness1"), "0.00");
  // X evenly spread; Y has no spread at all in the next case.
  Page flat({1, 2, 3}, {5, 5, 5});
  EXPECT_EQ(flat.page.Field("ESkewness2"), "-");
  EXPECT_EQ(flat.page.Field("EKurtosis2"), "-");
  EXPECT_EQ(flat.page.Field("EKurtosis1"), "1.50");
}

// With two points a kurtosis can still be formed: deviations of ±0.5 give m4/m2² = 0.0625/0.0625 =
// 1. No skewness is shown, though, and no fit is drawn.
TEST(RegressionPage, NotEnoughData) {
  Page two({1, 2}, {3, 5});
  EXPECT_EQ(two.page.PlotMessage(), "Not enough Data");
  EXPECT_EQ(two.page.FitFormula(), "");
  EXPECT_EQ(two.page.Field("EMean1"), "1.50");
  EXPECT_EQ(two.page.Field("ESkewness1"), "-");
  EXPECT_EQ(two.page.Field("EKurtosis1"), "1.00");
  // All Y zero is no data to fit; Y summing to zero is.
  Page zeros({1, 2, 3}, {0, 0, 0});
  EXPECT_EQ(zeros.page.PlotMessage(), "Not enough Data");
  EXPECT_EQ(zeros.page.Field("EWeightedMean"), "-");
  // Y of -1, 0, 1 sums to zero but lies on Y = X - 2, so the fit is drawn.
  Page cancelling({1, 2, 3}, {-1, 0, 1});
  EXPECT_EQ(cancelling.page.PlotMessage(), "");
  EXPECT_EQ(cancelling.page.FitTitle(), "Y=1X-2");  // "%.*g" of 1 is "1"
  Page none({}, {});
  EXPECT_EQ(none.page.Field("EMean1"), "-");
  EXPECT_EQ(none.page.PlotMessage(), "Not enough Data");
  EXPECT_EQ(none.page.EstimateY("1", none.s), "-");
}

// Each log-based fit names the sign condition it needs. X all equal gives a singular fit rather
// than a sign message.
TEST(RegressionPage, LogFitsOnDataAtOrBelowZeroSaySo) {
  Page power({0, 1, 2}, {1, 2, 3}, FitMethod::Power);
  EXPECT_EQ(power.page.PlotMessage(), "A power fit needs every X and Y above 0");
  EXPECT_EQ(power.page.FitFormula(), "");
  Page exp({1, 2, 3}, {1, -2, 3}, FitMethod::Exponential);
  EXPECT_EQ(exp.page.PlotMessage(), "An exponential fit needs every Y above 0");
  Page sameX({2, 2, 2}, {1, 2, 3});
  EXPECT_EQ(sameX.page.PlotMessage(), "No curve fits these data");
}

// The line is Y = 2X, so X for Y = 5 is 2.5 and Y for X = 2.5 is 5. Text that is not a number, or
// is empty, gives "-".
TEST(RegressionPage, Estimates) {
  Page p({1, 2, 3}, {2, 4, 6});
  EXPECT_EQ(p.page.EstimateX("5", p.data, p.s), "2.50");
  EXPECT_EQ(p.page.EstimateY("2.5", p.s), "5.00");
  EXPECT_EQ(p.page.EstimateY("abc", p.s), "-");
  EXPECT_EQ(p.page.EstimateX("", p.data, p.s), "-");
  // A curve that never reaches the Y: the search does not settle.
  Page parabola({1, 2, 3}, {1, 4, 9}, FitMethod::Polynomial, 3);
  EXPECT_EQ(parabola.page.EstimateX("-5", parabola.data, parabola.s), "-");
  EXPECT_EQ(parabola.page.EstimateX("4", parabola.data, parabola.s).substr(0, 4), "2.00");
}

// For X of 1..3 and Y of 2..6 the window runs from 0.8 to 1.1 times the extremes. Y = 6 therefore
// gives 6.6.
TEST(RegressionPage, WindowKeepsEveryPointInSight) {
  Page positive({1, 2, 3}, {2, 4, 6});
  const PlotWindow pw = positive.page.Window();
  EXPECT_NEAR(static_cast<double>(pw.xmin), 0.8, 1e-15);
  EXPECT_NEAR(static_cast<double>(pw.xmax), 3.3, 1e-15);
  EXPECT_NEAR(static_cast<double>(pw.ymin), 1.6, 1e-15);
  EXPECT_NEAR(static_cast<double>(pw.ymax), 6.6, 1e-15);
  // With all values negative, 1.1·(-3) would fall below the data. Only the side of the window each
  // extreme lies on is checked.
  Page negative({-5, -4, -3}, {-1, -2, -3});
  const PlotWindow w = negative.page.Window();
  EXPECT_GT(w.xmax, -3);
  EXPECT_GT(w.ymax, -1);
  EXPECT_TRUE(Usable(w));
  // Years: the data fill the window instead of its left fiftieth.
  Page years({2000, 2001, 2002}, {6, 6.5, 7});
  EXPECT_NEAR(static_cast<double>(years.page.Window().xmax), 2002.2, 1e-9);
  EXPECT_NEAR(static_cast<double>(years.page.Window().xmin), 1999.8, 1e-9);
  EXPECT_NEAR(static_cast<double>(years.page.Window().ymax), 7.7, 1e-9);  // 1.1·7 adds less than the spread
  Page single({0}, {0});
  EXPECT_TRUE(Usable(single.page.Window()));
}

TEST(RegressionPage, WheelZoom) {
  Page p({1, 2, 3}, {2, 4, 6});
  p.page.SetWindow({0, 10, -1, 10});
  EXPECT_TRUE(p.page.Wheel(120, true, 50, 50, 100, 100));
  EXPECT_NEAR(static_cast<double>(p.page.Window().ymin), -0.95, 1e-12);
  EXPECT_NEAR(static_cast<double>(p.page.Window().ymax), 9.52, 1e-12);
  EXPECT_FALSE(p.page.Wheel(0, false, 50, 50, 100, 100));
  // Two notches in zoom by 0.8², keeping the point under the pointer.
  p.page.SetWindow({0, 10, 0, 10});
  // The pointer at 50 of 100 pixels sits over x = 5. The new width is 10·0.64 = 6.4, and xmin is 5
  // - 5·0.64 = 1.8.
  EXPECT_TRUE(p.page.Wheel(240, false, 50, 50, 100, 100));
  EXPECT_NEAR(static_cast<double>(p.page.Window().xmax - p.page.Window().xmin), 6.4, 1e-12);
  EXPECT_NEAR(static_cast<double>(p.page.Window().xmin), 1.8, 1e-12);
  // A tiny range zoomed with Shift stays a range.
  p.page.SetWindow({0, 10, 0.001L, 0.009L});
  p.page.Wheel(-120, true, 0, 0, 100, 100);
  EXPECT_GT(p.page.Window().ymax, p.page.Window().ymin);
  // A zero-sized client area takes no zoom.
  EXPECT_FALSE(p.page.Wheel(120, false, 0, 0, 0, 0));
}

TEST(RegressionPage, DragAndFlick) {
  Page p({1, 2, 3}, {2, 4, 6});
  p.page.SetWindow({0, 10, 0, 10});
  // A 10-pixel drag on a 100-pixel area moves the window by a tenth of its range of 10. X moves
  // down by 1, Y up by 1.
  EXPECT_TRUE(p.page.Drag(10, 10, 100, 100));
  EXPECT_EQ(p.page.Window(), (PlotWindow{-1, 9, 1, 11}));
  int redraws = 0;
  // Each step calls the redraw callback once, so the two counts match.
  const int steps = p.page.Flick(100, 0, 0, 100, 100, [&] { ++redraws; });
  EXPECT_GT(steps, 0);
  EXPECT_EQ(steps, redraws);
  EXPECT_LT(steps, 64);
  EXPECT_TRUE(Usable(p.page.Window()));
  // With 250 as the third argument no step is taken, and a null callback is accepted.
  EXPECT_EQ(p.page.Flick(100, 0, 250, 100, 100, nullptr), 0);
}

}  // namespace
}  // namespace orvane::stats
