// Evaluation speed of typical tracer formulas, compiled once and evaluated many times, side
// by side with muparser on the same formulas; and the cost of Compute, which callers
// invoke per plotted point with the same text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/formula/quillon.h"

#ifdef ORVANE_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

// A 40-operator polynomial in Horner form (20 products, 20 sums).
std::string Polynomial() {
  std::string p = "1.5";
  for (int i = 1; i <= 20; ++i)
    p = "(" + p + ")*x" + (i % 2 ? "+" : "-") + std::to_string(i) + ".25";
  return p;
}

struct Formula {
  const char* name;
  std::string ours;
  std::string muparser;
};

const std::vector<Formula>& Formulas() {
  static const std::vector<Formula> formulas = {
      {"sin(x)*x^2", "sin(x)*x^2", "sin(x)*x^2"},
      {"exp(-x^2/2)/sqrt(2*pi)", "exp(-x^2/2)/sqrt(2*pi)", "exp(-x^2/2)/sqrt(2*_pi)"},
      {"max(x,2)+iff(x>0,ln(x),0)", "max(x,2)+iff(x>0,ln(x),0)", "max(x,2)+(x>0 ? ln(x) : 0)"},
      {"polynomial40", Polynomial(), Polynomial()},
  };
  return formulas;
}

// Points of a plotted curve, all inside every formula's domain.
constexpr int kPoints = 1000;
double PointAt(int i) {
  return 0.05 + 4.0 * i / kPoints;
}

void BM_QuillonExecute(benchmark::State& state) {
  const Formula& f = Formulas()[static_cast<std::size_t>(state.range(0))];
  orvane::TQuillonN q;
  q.CompileVarList(f.ours, "x");
  int i = 0;
  double sum = 0;
  for (auto _ : state) {
    const double x = PointAt(i);
    sum += q.Execute(std::span<const double>(&x, 1));
    i = i + 1 == kPoints ? 0 : i + 1;
  }
  benchmark::DoNotOptimize(sum);
  state.SetLabel(f.name);
}
BENCHMARK(BM_QuillonExecute)->DenseRange(0, 3);

#ifdef ORVANE_HAVE_MUPARSER
void BM_MuParserEval(benchmark::State& state) {
  const Formula& f = Formulas()[static_cast<std::size_t>(state.range(0))];
  mu::Parser p;
  double x = 1;
  p.DefineVar("x", &x);
  p.SetExpr(f.muparser);
  int i = 0;
  double sum = 0;
  for (auto _ : state) {
    x = PointAt(i);
    sum += p.Eval();
    i = i + 1 == kPoints ? 0 : i + 1;
  }
  benchmark::DoNotOptimize(sum);
  state.SetLabel(f.name);
}
BENCHMARK(BM_MuParserEval)->DenseRange(0, 3);
#endif

// Compute per point with the same text, as the tracer calls it.
void BM_QuillonComputeSameText(benchmark::State& state) {
  const Formula& f = Formulas()[static_cast<std::size_t>(state.range(0))];
  orvane::TQuillonN q;
  int i = 0;
  double sum = 0;
  for (auto _ : state) {
    sum += q.Compute(f.ours, PointAt(i));
    i = i + 1 == kPoints ? 0 : i + 1;
  }
  benchmark::DoNotOptimize(sum);
  state.SetLabel(f.name);
}
BENCHMARK(BM_QuillonComputeSameText)->DenseRange(0, 3);

// Compute with a full compile every call (what repeated calls cost without the reuse).
void BM_QuillonComputeFreshCompile(benchmark::State& state) {
  const Formula& f = Formulas()[static_cast<std::size_t>(state.range(0))];
  orvane::TQuillonN q;
  int i = 0;
  double sum = 0;
  for (auto _ : state) {
    q.SetTestUsed(false);  // forgets the compiled text
    sum += q.Compute(f.ours, PointAt(i));
    i = i + 1 == kPoints ? 0 : i + 1;
  }
  benchmark::DoNotOptimize(sum);
  state.SetLabel(f.name);
}
BENCHMARK(BM_QuillonComputeFreshCompile)->DenseRange(0, 3);

void BM_QuillonDerivative(benchmark::State& state) {
  const Formula& f = Formulas()[static_cast<std::size_t>(state.range(0))];
  orvane::TQuillonN q;
  std::size_t length = 0;
  for (auto _ : state) length += q.Derivative(f.ours, "x", "x").size();
  benchmark::DoNotOptimize(length);
  state.SetLabel(f.name);
}
BENCHMARK(BM_QuillonDerivative)->Arg(0)->Arg(1)->Arg(3);

}  // namespace
