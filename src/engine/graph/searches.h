#pragma once
// The tracer's numerical searches. Success is a flag beside the value, never a value: a
// root at -9999.9999 is a root.
#include "engine/graph/compiled_function.h"

namespace orvane::graph {

struct SearchResult {
  bool found = false;
  double x = 0.0;
};

inline constexpr int kNewtonSteps = 101;
inline constexpr double kRootTolerance = 1e-4;  // |f| before the final step
inline constexpr double kSignProbe = 1e-4;      // f' is probed this far on each side
inline constexpr int kSimpsonIntervals = 20000;

// Newton from x0: 101 steps of x -= f/f'. Found when |f| at the iterate before the final
// step is at most 1e-4; the final iterate is the root. A formula that does not read x has
// no root to find; any undefined point fails.
SearchResult FindRoot(const CompiledFunction& f, const CompiledFunction& df, double x0);

// Newton on f' from x0, then f' must change sign between x - 1e-4 and x + 1e-4.
SearchResult FindExtremum(const CompiledFunction& df, const CompiledFunction& d2f, double x0);

// Composite Simpson over [a, b] with 20,000 intervals; fails on any undefined point.
struct IntegralResult {
  bool ok = false;
  double value = 0.0;
};
IntegralResult SimpsonIntegral(const CompiledFunction& f, double a, double b);

// Evaluates f at a, a + step, ... up to b, step = 10^trunc(log10((b - a) / 1000)), each
// point rounded to 3 decimals; false at the first undefined point.
bool IsContinuous(const CompiledFunction& f, double a, double b);

// f - g as one function of x, each compiled on its own: nothing left open in f's text can
// reach into g's.
class Difference {
 public:
  Difference(const CompiledFunction& f, const CompiledFunction& g) : f_(f), g_(g) {}
  std::optional<double> operator()(double x) const;
  bool UsesX() const { return f_.UsesX() || g_.UsesX(); }

 private:
  const CompiledFunction& f_;
  const CompiledFunction& g_;
};
SearchResult FindIntersection(const CompiledFunction& f, const CompiledFunction& g,
                              const CompiledFunction& df, const CompiledFunction& dg, double x0);

double RoundTo(double value, int decimals);

}  // namespace orvane::graph
