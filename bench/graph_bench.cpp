// The function tracer: one full redraw of four curves and their four derivatives at
// 1000 x 700 (the plan, and with the desktop build its painting too), and one integral.
#include <benchmark/benchmark.h>

#include "engine/graph/compiled_function.h"
#include "engine/graph/function_tracer.h"
#include "engine/graph/searches.h"

#ifdef ORVANE_BENCH_QT
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>

#include "ui/tracer/plot_painter.h"
#endif

namespace {

using namespace orvane::graph;

TracerFunctions FourCurves() {
  TracerFunctions f;
  const char* texts[] = {"sin(x)*x", "x^3/10-x", "exp(-x^2)*3", "cos(3*x)+x"};
  const char* derivatives[] = {"cos(x)*x+sin(x)", "3*x^2/10-1", "-2*x*exp(-x^2)*3",
                               "-3*sin(3*x)+1"};
  const std::uint32_t colours[] = {0xFFFF0000, 0xFF00A000, 0xFF0000FF, 0xFFA000A0};
  // All four entries get the same shape: curve text, derivative text, a 32-bit colour and two
  // flags set to true.
  for (size_t i = 0; i < 4; ++i) f.entries[i] = {texts[i], derivatives[i], colours[i], true, true};
  return f;
}

void TracerPlan(benchmark::State& state) {
  TracerFunctions functions = FourCurves();
  FunctionTracer tracer(functions);
  // The size is set once, so every Plan call in the loop works at 1000 × 700.
  tracer.Resize(1000, 700);
  tracer.Select(0);
  // Times only the plan. Painting is measured separately in TracerFullRedraw.
  for (auto _ : state) benchmark::DoNotOptimize(tracer.Plan());
}
BENCHMARK(TracerPlan)->Unit(benchmark::kMillisecond);

#ifdef ORVANE_BENCH_QT
void TracerFullRedraw(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "graph_bench";
  static char* argv[] = {name, nullptr};
  // With 0 as the last argument, a platform the user already set is kept. This must come before
  // the QGuiApplication is built.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Static, so the application is built once per process even when the benchmark runs several
  // times.
  static QGuiApplication app(argc, argv);
  TracerFunctions functions = FourCurves();
  FunctionTracer tracer(functions);
  tracer.Resize(1000, 700);
  tracer.Select(0);
  QImage image;
  for (auto _ : state) {
    orvane::ui::PaintPlan(image, tracer.Plan());
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(TracerFullRedraw)->Unit(benchmark::kMillisecond);
#endif

// What one integral costs the window: compile, Simpson's 20,001 points, the scan.
void TracerIntegral(benchmark::State& state) {
  for (auto _ : state) {
    // Built inside the loop, so each iteration pays for the compile as well as the integral and
    // the continuity scan over the same range, -3 to 4.
    const CompiledFunction f("sin(x)*x+x^2/3");
    const IntegralResult r = SimpsonIntegral(f, -3, 4);
    benchmark::DoNotOptimize(r.value);
    benchmark::DoNotOptimize(IsContinuous(f, -3, 4));
  }
}
BENCHMARK(TracerIntegral)->Unit(benchmark::kMillisecond);

}  // namespace
