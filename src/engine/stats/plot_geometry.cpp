/*
 * Turns a plot window and a pixel size into drawing geometry. PlotMapping converts plane
 * coordinates to pixel columns and rows through ClampedPixel, which maps NaN to 0 and bounds every
 * result to ±1e6 so later int arithmetic cannot overflow. PlaceAxes and CurvePoints read the
 * mapping; TickValues builds on TickStep, and TickLabels formats what TickValues returns. Function
 * calls are wrapped, so a throwing f only drops a sample or counts as 0.
 */
#include "engine/stats/plot_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvane::stats {

namespace {

// Far outside any bitmap, yet safe to add to and to hand to a line clipper.
constexpr Real kPixelLimit = 1e6L;

int ClampedPixel(Real v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::lround(std::clamp(v, -kPixelLimit, kPixelLimit)));
}

}  // namespace

int PlotMapping::Column(Real x) const {
  // Example: window x 0..10, w 200, x 2.5 gives column 50.
  return ClampedPixel((x - window.xmin) * w / (window.xmax - window.xmin));
}

int PlotMapping::Row(Real y) const {
  // Rows grow downward: y = ymax maps to row 0 and y = ymin to row h.
  return h - ClampedPixel((y - window.ymin) * h / (window.ymax - window.ymin));
}

Real FunctionMax(const std::function<Real(Real)>& f, Real xmax, Real xmin) {
  Real best = -9e99L;
  const Real range = xmax - xmin;
  if (!(range > 0) || !std::isfinite(range)) return best;
  // The step is a power of ten near a thousandth of the range, with the exponent truncated toward
  // zero. Range 50 gives log10(0.05) ≈ -1.3, so step 0.1 and 500 steps; range 5000 gives step 1
  // and 5000 steps.
  const Real step = std::pow(10.0L, std::trunc(std::log10(range / 1000)));
  const long long count = std::min<long long>(static_cast<long long>(range / step), 20000);
  // Samples run from xmin in whole steps and may stop short of xmax.
  for (long long i = 0; i <= count; ++i) {
    Real y = 0;
    try {
      y = f(xmin + static_cast<Real>(i) * step);
    } catch (...) {
      y = 0;
    }
    if (!std::isfinite(y)) y = 0;
    best = std::max(best, y);
  }
  return best;
}

AxisPlacement PlaceAxes(const PlotMapping& m) {
  const PlotWindow& v = m.window;
  AxisPlacement a;
  if (v.ymin > 0) {
    a.row = m.h - 1;
    a.rowRed = true;
  } else if (v.ymax < 0) {
    a.row = 0;
    a.rowRed = true;
  } else {
    // This is the row of y = 0: ymin -2, ymax 6 and h 400 give 400·6/8 = 300.
    a.row = ClampedPixel(m.h * v.ymax / (v.ymax - v.ymin));
  }
  if (v.xmin > 0) {
    a.column = 0;
    a.columnRed = true;
  } else if (v.xmax < 0) {
    a.column = m.w - 1;
    a.columnRed = true;
  } else {
    // This is the column of x = 0. Here xmin is negative, so negating the clamped value gives a
    // column of 0 or more.
    a.column = -ClampedPixel(m.w * v.xmin / (v.xmax - v.xmin));
  }
  return a;
}

Real TickStep(Real min, Real max) {
  // A tenth of the range is scaled by powers of ten into 1..100, with e counting them, then
  // rounded to a step of 1, 5, 10, 20 or 50. Range 0..37 gives q 3.7 and step 5; range 0..0.25
  // gives q 2.5 with e = -2, so step 0.01.
  Real q = (max - min) / 10;
  if (!(q > 0) || !std::isfinite(q)) return 0;
  int e = 0;
  // Bounded by the exponent range of the type.
  for (int i = 0; i < 10000 && q < 1; ++i) {
    q *= 10;
    --e;
  }
  for (int i = 0; i < 10000 && q > 100; ++i) {
    q /= 10;
    ++e;
  }
  Real base = 50;
  if (q < 3) base = 1;
  else if (q < 15) base = 5;
  else if (q < 20) base = 10;
  else if (q < 30) base = 20;
  return base * std::pow(10.0L, static_cast<Real>(e));
}

std::vector<Real> TickValues(Real min, Real max) {
  std::vector<Real> ticks;
  const Real step = TickStep(min, max);
  if (step <= 0) return ticks;
  constexpr int kMaxTicks = 200;
  // Ticks run outward from zero when the range spans it, otherwise from the nearer end. Zero and
  // both ends are left out, and the upward run comes first. For -12..37 with step 5: 5, 10, …, 35,
  // then -5, -10.
  const Real up = std::max(min, Real{0});
  for (int k = 1; k <= kMaxTicks; ++k) {
    const Real v = up + k * step;
    if (!(v < max)) break;
    ticks.push_back(v);
  }
  const Real down = std::min(max, Real{0});
  for (int k = 1; k <= kMaxTicks; ++k) {
    const Real v = down - k * step;
    if (!(v > min)) break;
    ticks.push_back(v);
  }
  return ticks;
}

std::vector<std::optional<std::pair<int, int>>> CurvePoints(const PlotMapping& m,
                                                            const std::function<Real(Real)>& f) {
  constexpr int kSteps = 1000;
  std::vector<std::optional<std::pair<int, int>>> points;
  points.reserve(kSteps + 1);
  const Real xmin = m.window.xmin;
  const Real step = (m.window.xmax - xmin) / kSteps;
  for (int i = 0; i <= kSteps; ++i) {
    const Real x = xmin + i * step;
    std::optional<std::pair<int, int>> p;
    try {
      const Real y = f(x);
      if (std::isfinite(y)) {
        const int row = m.Row(y);
        // Only the row is checked; the column may lie outside 0..w.
        if (row >= 0 && row <= m.h) p = std::pair{m.Column(x), row};
      }
    } catch (...) {
    }
    points.push_back(p);
  }
  return points;
}

int LegendFontSize(int x, int w, int startSize,
                   const std::function<std::pair<int, int>(int)>& measure) {
  int size = std::max(startSize, 6);
  while (size > 6) {
    const auto [tw, th] = measure(size);
    // The text's height, 11 pixels and the text's width must all fit between x and w.
    if (x + th + 11 + tw <= w) break;
    --size;
  }
  return size;
}

std::vector<std::string> TickLabels(const std::vector<Real>& ticks) {
  std::vector<std::string> labels(ticks.size());
  // Only neighbouring labels are compared. If some pair still matches at 17 digits, the 17-digit
  // labels are returned. At four digits, 2000, 2005 and 2010 already differ.
  for (int digits = 3; digits <= 17; ++digits) {
    for (size_t i = 0; i < ticks.size(); ++i) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(ticks[i]));
      labels[i] = buf;
    }
    bool distinct = true;
    for (size_t i = 1; i < labels.size() && distinct; ++i) distinct = labels[i] != labels[i - 1];
    if (distinct) break;
  }
  return labels;
}

}  // namespace orvane::stats
