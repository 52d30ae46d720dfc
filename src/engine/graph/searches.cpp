/*
 * Numerical searches on compiled functions. One Newton loop serves roots and, through Difference,
 * intersections. Extrema run their own loop on f' and f'' and then check for a sign change.
 * Simpson's rule gives the integral and a point scan tests continuity. An undefined point at any
 * evaluation fails the whole search.
 */
#include "engine/graph/searches.h"

#include <cmath>

namespace orvane::graph {

namespace {

template <class F, class D>
SearchResult Newton(const F& f, const D& df, double x0) {
  double x = x0;
  double lastF = 0.0;
  for (int i = 0; i < kNewtonSteps; ++i) {
    const auto fx = f(x);
    const auto dfx = df(x);
    // The loop never stops early, so all kNewtonSteps steps run even after convergence.
    if (!fx || !dfx) return {};
    const double next = x - *fx / *dfx;
    if (!std::isfinite(next)) return {};  // f' = 0, or a step beyond the reals
    lastF = *fx;
    x = next;
  }
  if (std::fabs(lastF) > kRootTolerance) return {};
  return {true, x};
}

}  // namespace

double RoundTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // For example, RoundTo(1.23456, 3) scales to 1234.56, rounds to 1235 and returns 1.235.
  const double scaled = value * scale;
  if (!std::isfinite(scaled)) return value;  // too large to have decimals to round
  return std::round(scaled) / scale;
}

SearchResult FindRoot(const CompiledFunction& f, const CompiledFunction& df, double x0) {
  if (!f.UsesX()) return {};
  return Newton(f, df, x0);
}

SearchResult FindExtremum(const CompiledFunction& df, const CompiledFunction& d2f, double x0) {
  double x = x0;
  for (int i = 0; i < kNewtonSteps; ++i) {
    const auto a = df(x), b = d2f(x);
    if (!a || !b) return {};
    const double next = x - *a / *b;
    if (!std::isfinite(next)) return {};
    x = next;
  }
  // Newton on f' may stall where f' only touches zero (x^3): a sign change proves a turn.
  const auto left = df(x - kSignProbe), right = df(x + kSignProbe);
  // The product is negative only for opposite signs, so a zero at either probe fails.
  if (!left || !right || !(*left * *right < 0.0)) return {};
  return {true, x};
}

std::optional<double> Difference::operator()(double x) const {
  const auto a = f_(x), b = g_(x);
  if (!a || !b) return std::nullopt;
  const double d = *a - *b;
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

SearchResult FindIntersection(const CompiledFunction& f, const CompiledFunction& g,
                              const CompiledFunction& df, const CompiledFunction& dg, double x0) {
  const Difference d(f, g), dd(df, dg);
  if (!d.UsesX()) return {};
  return Newton(d, dd, x0);
}

IntegralResult SimpsonIntegral(const CompiledFunction& f, double a, double b) {
  const double h = (b - a) / kSimpsonIntervals;
  if (!std::isfinite(h)) return {};
  const auto fa = f(a), fb = f(b);
  if (!fa || !fb) return {};
  double odd = 0.0, even = 0.0;
  // Odd nodes 1, 3, ..., 19999 weigh 4 and even interior nodes 2, ..., 19998 weigh 2. The two ends
  // weigh 1.
  for (int k = 1; k <= kSimpsonIntervals / 2; ++k) {
    const auto y = f(a + (2 * k - 1) * h);
    if (!y) return {};
    odd += *y;
  }
  for (int k = 1; k < kSimpsonIntervals / 2; ++k) {
    const auto y = f(a + 2 * k * h);
    if (!y) return {};
    even += *y;
  }
  const double value = h / 3.0 * (*fa + *fb + 4.0 * odd + 2.0 * even);
  if (!std::isfinite(value)) return {};
  return {true, value};
}

bool IsContinuous(const CompiledFunction& f, double a, double b) {
  if (!(b >= a)) std::swap(a, b);
  const double range = b - a;
  if (!std::isfinite(range)) return false;
  // A zero-width range checks its single point.
  if (range == 0.0) return f(RoundTo(a, 3)).has_value();
  // Range 5 gives log10(0.005), about -2.3, which trunc takes to -2. That makes a step of 0.01,
  // count 500, and 501 points.
  const double step = std::pow(10.0, std::trunc(std::log10(range / 1000.0)));
  // At most ten thousand points by the step's choice; counted, so that rounding can never
  // keep the scan from reaching b.
  const auto count = static_cast<long>(std::floor(range / step));
  for (long k = 0; k <= count; ++k)
    if (!f(RoundTo(a + static_cast<double>(k) * step, 3))) return false;
  return true;
}

}  // namespace orvane::graph
