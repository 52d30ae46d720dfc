// The Regression plot redrawn as zooming and dragging redraw it: 1,000 samples on an
// 800 × 600 image, axes, the fitted curve, crosses, residual bars and the legend.
// Run on Qt's offscreen platform: QT_QPA_PLATFORM=offscreen build/bench/plot_bench
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <vector>

#include "engine/stats/regression_page.h"
#include "ui/graph/curve_drawer.h"

namespace {

using namespace orvane::stats;
namespace graph = orvane::ui::graph;

void BM_RegressionRedraw(benchmark::State& state) {
  int argc = 1;
  char name[] = "plot_bench";
  char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
  std::vector<Real> xs, ys;
  for (int i = 0; i < 1000; ++i) {
    xs.push_back(i * 0.01L);
    ys.push_back(1 + 2 * xs.back() + 0.3L * xs.back() * xs.back() + std::sin(static_cast<Real>(i)));
  }
  StatisticsData data;
  data.Replace(xs, ys);
  RegressionPage page;
  page.SetTerms(3);
  page.Refresh(data, orvane::DisplaySettings{});
  QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    const PlotWindow& w = page.Window();
    graph::DrawAxes(image, 0x00000000, 0xFFFFFFFF, w);
    graph::DrawFormula(image, w, page.FitFormula(), 0xFFAACCFF);
    graph::DrawDataPoints(image, w, data.Samples().x, data.Samples().y, 0xAAAACCFF);
    graph::DrawResidualBars(image, w, data.Samples().x, data.Samples().y, data.Samples().residuals,
                            0xAAAACCFF);
    graph::DrawLegend(image, 55, 10, QString::fromStdString(page.FitTitle()), 0xAAAACCFF, 13);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_RegressionRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
