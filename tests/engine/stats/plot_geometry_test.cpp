// The curve drawer's geometry: mapping, axes, ticks, curve breaks, maxima, legend size.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/stats/plot_geometry.h"

namespace orvane::stats {
namespace {

TEST(PlotGeometry, TickSteps) {
  const std::pair<Real, Real> cases[] = {{10, 1}, {100, 5}, {200, 20}, {400, 50}, {0.5L, 0.05L}};
  for (auto [range, step] : cases)
    EXPECT_NEAR(static_cast<double>(TickStep(0, range)), static_cast<double>(step), 1e-15)
        << range;
  // A range that does not span zero: ticks from its lower end on, every step (0.5 here).
  const auto ticks = TickValues(0.3L, 5.3L);
  ASSERT_EQ(ticks.size(), 9u);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(static_cast<double>(ticks[k]), 0.8 + 0.5 * k, 1e-15);
  const auto both = TickValues(-2, 3);
  EXPECT_NE(std::find(both.begin(), both.end(), Real{-1}), both.end());
  EXPECT_NE(std::find(both.begin(), both.end(), Real{2}), both.end());
  // No step for no range; and no endless list for a range far from zero.
  EXPECT_TRUE(TickValues(1, 1).empty());
  EXPECT_LE(TickValues(1e18L, 1e18L + 1000).size(), 400u);
}

// Three significant digits as a rule; more where the rule would give neighbours one label.
TEST(PlotGeometry, TickLabelsTellTheTicksApart) {
  EXPECT_EQ(TickLabels({-1, 0, 0.5L, 1.25L, 1500}),
            (std::vector<std::string>{"-1", "0", "0.5", "1.25", "1.5e+03"}));
  // Years: every label its own, and each reads back as its tick.
  for (auto [lo, hi] : {std::pair<Real, Real>{1999.7L, 2001.3L}, {1999.5L, 2010.5L}}) {
    const auto ticks = TickValues(lo, hi);
    const auto labels = TickLabels(ticks);
    ASSERT_EQ(labels.size(), ticks.size());
    for (size_t i = 0; i < ticks.size(); ++i) {
      EXPECT_NEAR(std::stod(labels[i]), static_cast<double>(ticks[i]), 1e-9) << labels[i];
      if (i > 0) {
        EXPECT_NE(labels[i], labels[i - 1]);
      }
    }
  }
  EXPECT_EQ(TickLabels({2000, 2000.5L, 2001}), (std::vector<std::string>{"2000", "2000.5", "2001"}));
  EXPECT_TRUE(TickLabels({}).empty());
}

TEST(PlotGeometry, AxesOutsideTheRangeRunAlongAnEdgeInRed) {
  PlotMapping m{{-1, 1, 2, 5}, 200, 100};
  AxisPlacement a = PlaceAxes(m);
  EXPECT_EQ(a.row, 99);
  EXPECT_TRUE(a.rowRed);
  EXPECT_EQ(a.column, 100);
  EXPECT_FALSE(a.columnRed);
  m.window = {-5, -1, -1, 1};
  a = PlaceAxes(m);
  EXPECT_EQ(a.column, 199);
  EXPECT_TRUE(a.columnRed);
  EXPECT_EQ(a.row, 50);
}

TEST(PlotGeometry, ACurveBreaksWhereItIsUndefined) {
  const PlotMapping m{{-1, 1, -10, 10}, 200, 100};
  const auto points = CurvePoints(m, [](Real x) {
    if (x == 0) throw std::domain_error("1/0");
    return 1 / x;
  });
  ASSERT_EQ(points.size(), 1001u);
  // Both branches are drawn, and no segment joins them across the window.
  int gaps = 0;
  for (size_t i = 1; i < points.size(); ++i)
    if (points[i - 1] && points[i] && std::abs(points[i]->second - points[i - 1]->second) > 60)
      ++gaps;
  EXPECT_EQ(gaps, 0);
  EXPECT_TRUE(points.front().has_value());
  EXPECT_TRUE(points.back().has_value());
  EXPECT_FALSE(points[500].has_value());
  // Non-finite values are failures too.
  const auto inf = CurvePoints(m, [](Real) { return INFINITY; });
  for (const auto& p : inf) EXPECT_FALSE(p.has_value());
}

TEST(PlotGeometry, MappingIsClampedFarOutside) {
  const PlotMapping m{{0, 1, 0, 1}, 100, 100};
  EXPECT_EQ(m.Column(0.5L), 50);
  EXPECT_EQ(m.Row(0.25L), 75);
  EXPECT_EQ(m.Column(1e300L), 1000000);
  EXPECT_EQ(m.Row(-1e300L), 100 + 1000000);
}

TEST(PlotGeometry, FunctionMaxCountsFailuresAsZero) {
  EXPECT_NEAR(static_cast<double>(FunctionMax([](Real x) { return -x * x + 4; }, 3, -3)), 4, 1e-12);
  EXPECT_EQ(FunctionMax([](Real x) { return x == 0 ? INFINITY : -1; }, 1, 0), 0);
  EXPECT_EQ(FunctionMax([](Real) -> Real { throw std::runtime_error("no"); }, 1, 0), 0);
  EXPECT_EQ(FunctionMax([](Real) { return Real{1}; }, 0, 0), -9e99L);
  // A range far from zero where a running sum would not move: bounded anyway.
  EXPECT_EQ(FunctionMax([](Real) { return Real{2}; }, 1e19L + 4096, 1e19L), 2);
}

TEST(PlotGeometry, LegendFontShrinksButNotBelowSix) {
  auto measure = [](int size) { return std::pair{size * 20, size}; };
  EXPECT_EQ(LegendFontSize(55, 2000, 13, measure), 13);
  EXPECT_EQ(LegendFontSize(55, 200, 13, measure), 6);
  EXPECT_EQ(LegendFontSize(55, 270, 13, measure), 9);
}

}  // namespace
}  // namespace orvane::stats
