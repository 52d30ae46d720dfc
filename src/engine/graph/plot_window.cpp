/*
 * Implements the plot geometry. SetWindow is the only gate for a new window: Pan and Wheel build a
 * candidate window and pass it through SetWindow, so a rejected candidate leaves the view as it
 * was. The free functions derive what a redraw or a flick needs from a geometry or a range.
 */
#include "engine/graph/plot_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/graph/searches.h"

namespace orvane::graph {

namespace {

bool Sound(const PlotWindow& w) {
  const double xr = w.xmax - w.xmin, yr = w.ymax - w.ymin;
  return std::isfinite(w.xmin) && std::isfinite(w.xmax) && std::isfinite(w.ymin) &&
         std::isfinite(w.ymax) && std::isfinite(xr) && std::isfinite(yr) && xr > 0 && yr > 0;
}

int ClampToInt(double v, int lo, int hi) {
  // A NaN would pass through clamp, and its cast to int is undefined, so it maps to lo. Clamping
  // before the cast keeps huge values within int.
  if (std::isnan(v)) return lo;
  return static_cast<int>(std::clamp(std::round(v), static_cast<double>(lo), static_cast<double>(hi)));
}

}  // namespace

PlotGeometry::PlotGeometry(PlotWindow window, int width, int height) {
  SetSize(width, height);
  SetWindow(window);
}

void PlotGeometry::SetSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

bool PlotGeometry::SetWindow(const PlotWindow& window) {
  if (!Sound(window)) return false;
  w_ = window;
  return true;
}

int PlotGeometry::ClampedColumn(double x) const {
  return ClampToInt(ColumnOf(x), 0, width_ - 1);
}
int PlotGeometry::ClampedRow(double y) const {
  return ClampToInt(RowOf(y), 0, height_ - 1);
}

void PlotGeometry::Pan(double dx, double dy) {
  // Pixels turn into data units at the current scale, and y is added because rows grow downward.
  // For example, a 10 px drag right on a 100 px wide, 10-unit window moves x by -1.
  const double sx = dx * XRange() / width_, sy = dy * YRange() / height_;
  SetWindow({w_.xmin - sx, w_.xmax - sx, w_.ymin + sy, w_.ymax + sy});
}

void PlotGeometry::Wheel(int delta, bool shift, double px, double py) {
  if (delta == 0) return;
  const bool forward = delta > 0;
  const double notches = std::abs(static_cast<double>(delta)) / 120.0;
  if (shift) {
    if (forward && YRange() <= kMinZoomRange) return;
    const double factor = std::pow(forward ? 0.9524 : 1.05, notches);
    const double ymin = RoundTo(w_.ymin * factor, 2), ymax = RoundTo(w_.ymax * factor, 2);
    // Rounding to hundredths could make the range vanish.
    if (ymax - ymin > 0) SetWindow({w_.xmin, w_.xmax, ymin, ymax});
    return;
  }
  if (forward && XRange() <= kMinZoomRange) return;
  if (!forward && XRange() >= kMaxZoomRange) return;
  // All bounds scale about the data point under the pointer, which stays put. With x = 1 on -5..5,
  // one forward notch (factor 0.8) gives -3.8..4.2.
  const double factor = std::pow(forward ? 0.8 : 1.1, notches);
  const double x = XAt(px), y = YAt(py);
  SetWindow({x - (x - w_.xmin) * factor, x + (w_.xmax - x) * factor, y - (y - w_.ymin) * factor,
             y + (w_.ymax - y) * factor});
}

std::vector<double> FlickSpeeds(double dragPixels, long elapsedMs) {
  std::vector<double> speeds;
  if (elapsedMs >= kFlickMs || !std::isfinite(dragPixels)) return speeds;
  // For example, 100 px in 50 ms gives 2, then 1, 0.5 and so on down to 0.015625, which makes 8
  // speeds. The cap of 64 bounds the list for very large speeds.
  double s = dragPixels / static_cast<double>(std::max(elapsedMs, 1L));
  while (s != 0 && speeds.size() < 64) {
    speeds.push_back(s);
    s /= 2;
    if (s < 0.01) s = 0;
  }
  return speeds;
}

AxisLine XAxisRow(const PlotGeometry& g) {
  const PlotWindow& w = g.Window();
  if (w.ymin > 0) return {g.Height() - 1, true};
  if (w.ymax < 0) return {0, true};
  // The row of y = 0 is measured down from ymax. A height of 100 on -5..5 gives row 50.
  return {ClampToInt(g.Height() * w.ymax / g.YRange(), 0, g.Height() - 1), false};
}

AxisLine YAxisColumn(const PlotGeometry& g) {
  const PlotWindow& w = g.Window();
  if (w.xmin > 0) return {0, true};
  if (w.xmax < 0) return {g.Width() - 1, true};
  return {ClampToInt(-g.Width() * w.xmin / g.XRange(), 0, g.Width() - 1), false};
}

double TickStep(double min, double max) {
  const double range = max - min;
  if (!(range > 0) || !std::isfinite(range)) return 0;
  // A tenth of the range is scaled into 1..100 while e counts powers of ten. Range 10 gives q = 1
  // and step 1. Range 200 gives q = 20, base 10 and step 10.
  double q = range / 10;
  int e = 0;
  while (q < 1) q *= 10, --e;
  while (q > 100) q /= 10, ++e;
  const double base = q < 3 ? 1 : q < 15 ? 5 : q < 30 ? 10 : 50;
  return base * std::pow(10.0, e);
}

TickValues Ticks(double min, double max) {
  TickValues t;
  const double step = TickStep(min, max);
  if (step <= 0) return t;
  // A step below the values' own precision would never move them: counted, not compared.
  constexpr int kMaxTicks = 200;
  // Ticks count out from zero, or from the near bound when the range lies to one side of zero. The
  // start itself and the far bound are not included.
  const double up = std::max(min, 0.0), down = std::min(max, 0.0);
  for (int k = 1; k <= kMaxTicks; ++k) {
    const double v = up + k * step;
    if (!(v < max)) break;
    t.upward.push_back(v);
  }
  for (int k = 1; k <= kMaxTicks; ++k) {
    const double v = down - k * step;
    if (!(v > min)) break;
    t.downward.push_back(v);
  }
  return t;
}

}  // namespace orvane::graph
