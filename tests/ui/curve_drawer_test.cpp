// The curve drawer's pixels: axes, red axes outside the range, curves, crosses, residual
// bars, the shade's alpha, and a few whole plots against golden PNGs (golden_image.h).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <cmath>

#include "engine/stats/statistics.h"
#include "golden_image.h"
#include "ui/graph/curve_drawer.h"

namespace orvane::ui::graph {
namespace {

using ui::ExpectLikeGolden;
using ui::Near;

QImage Blank(int w = 200, int h = 100) {
  return QImage(w, h, QImage::Format_ARGB32_Premultiplied);
}

TEST(CurveDrawer, ClearIsOpaqueAndAxesStandAtZero) {
  QImage img = Blank();
  const auto a = DrawAxes(img, 0x00000000, 0xFFFFFFFF, {-1, 1, -1, 1});
  EXPECT_EQ(a.row, 50);
  EXPECT_EQ(a.column, 100);
  EXPECT_TRUE(Near(img.pixel(3, 90), qRgb(0, 0, 0)));
  EXPECT_EQ(qAlpha(img.pixel(3, 90)), 255);
  EXPECT_TRUE(Near(img.pixel(30, 50), qRgb(255, 255, 255), 60));
  EXPECT_TRUE(Near(img.pixel(100, 80), qRgb(255, 255, 255), 60));
}

TEST(CurveDrawer, AxesOutsideTheRangeAreRedAlongTheEdge) {
  QImage img = Blank();
  DrawAxes(img, 0x00000000, 0xFFFFFFFF, {-5, -1, 2, 5});
  EXPECT_GT(qRed(img.pixel(30, 99)), 150);
  EXPECT_LT(qGreen(img.pixel(30, 99)), 80);
  EXPECT_GT(qRed(img.pixel(199, 30)), 150);
}

TEST(CurveDrawer, CurveCrossesBarsAndShade) {
  QImage img = Blank();
  const stats::PlotWindow w{0, 10, 0, 10};
  DrawAxes(img, 0x00000000, 0xFFFFFFFF, w);
  DrawCurve(img, w, [](stats::Real) { return stats::Real{5}; }, 0xFFAACCFF, false);
  EXPECT_TRUE(Near(img.pixel(120, 50), qRgb(0xAA, 0xCC, 0xFF), 70));
  const std::vector<stats::Real> xs{3}, ys{8}, ds{2};
  DrawDataPoints(img, w, xs, ys, 0xFFFF8000);
  DrawResidualBars(img, w, xs, ys, ds, 0xFFFF8000);
  // The cross at (60, 20): its centre and a diagonal.
  EXPECT_GT(qRed(img.pixel(60, 20)), 150);
  EXPECT_GT(qRed(img.pixel(63, 23)), 100);
  // The bar runs down 20 rows to the curve, with a cap there.
  EXPECT_GT(qRed(img.pixel(60, 32)), 150);
  EXPECT_GT(qRed(img.pixel(62, 40)), 100);
  // The shade under the curve: the colour at alpha 0x4B over black.
  QImage shaded = Blank();
  ClearPlot(shaded, 0xFF000000);
  ShadeDistribution(shaded, w, [](stats::Real) { return stats::Real{5}; }, 0xFFFFFFFF, 5, 0, 99);
  const QRgb s = shaded.pixel(40, 70);
  EXPECT_NEAR(qRed(s), 0x4B, 3);
  EXPECT_EQ(qAlpha(s), 255);
  EXPECT_EQ(qRed(shaded.pixel(150, 70)), 0);  // right of the upper end
}

TEST(CurveDrawer, AFormulaThatDoesNotCompileDrawsNothing) {
  QImage img = Blank();
  DrawAxes(img, 0x00000000, 0xFFFFFFFF, {-1, 1, -1, 1});
  const QImage before = img;
  EXPECT_FALSE(DrawFormula(img, {-1, 1, -1, 1}, "2*(x", 0xFFAACCFF));
  EXPECT_EQ(img, before);
  // Both branches, and no vertical line joining them through the middle.
  QImage hyperbola = Blank();
  ClearPlot(hyperbola, 0xFF000000);
  EXPECT_TRUE(DrawFormula(hyperbola, {-1, 1, -10, 10}, "1/x", 0xFFAACCFF));
  for (int row = 0; row < 100; ++row) EXPECT_LT(qBlue(hyperbola.pixel(100, row)), 60) << row;
  EXPECT_GT(qBlue(hyperbola.pixel(180, 44)) + qBlue(hyperbola.pixel(180, 45)) +
                qBlue(hyperbola.pixel(180, 46)),
            100);
}

TEST(CurveDrawer, GoldenNormalDensityWithShade) {
  QImage img = Blank(400, 300);
  const auto& normal = stats::DistributionCatalogue()[0];
  const stats::PlotWindow w{-3.09L, 3.09L, -0.0044L, 0.44L};
  const auto f = [&](stats::Real x) { return normal.density(x, 0, 1); };
  const auto a = DrawAxes(img, 0x00000000, 0xFFFFFFFF, w);
  DrawCurve(img, w, f, 0xFFAACCFF, true);
  ShadeDistribution(img, w, f, 0xFFAACCFF, 1.644854L, w.xmin, a.row);
  ExpectLikeGolden(img, "normal_pdf");
}

TEST(CurveDrawer, GoldenRegression) {
  QImage img = Blank(400, 300);
  const stats::PlotWindow w{0.8L, 5.5L, 0, 12};
  DrawAxes(img, 0x00000000, 0xFFFFFFFF, w);
  DrawFormula(img, w, "0.4*X^2+0.1*X+0.5", 0xFFAACCFF);
  const std::vector<stats::Real> xs{1, 2, 3, 4, 5}, ys{1.2L, 2, 4.6L, 6.5L, 11}, ds{0.2L, -0.3L, 0.2L, -0.8L, 0.5L};
  DrawDataPoints(img, w, xs, ys, 0xAAAACCFF);
  DrawResidualBars(img, w, xs, ys, ds, 0xAAAACCFF);
  DrawLegend(img, 55, 10, "Y=0.4X^2+0.1X+0.5", 0xAAAACCFF, 13);
  ExpectLikeGolden(img, "regression");
}

}  // namespace
}  // namespace orvane::ui::graph
