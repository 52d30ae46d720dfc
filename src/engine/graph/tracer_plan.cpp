// The redraw as data, and picking a curve from it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/graph/compiled_function.h"
#include "engine/graph/function_tracer.h"
#include "engine/graph/searches.h"

namespace orvane::graph {

namespace {

// Rows far outside the bitmap fold to this before any further arithmetic: the part of a
// segment that shows is the same, and nothing meets infinity.
constexpr double kFarRow = 1e9;

// A run with fewer than two points draws no line and is dropped; the run is cleared either way so
// it can start again.
void Flush(std::vector<PlotPoint>& run, PlotCurve& curve) {
  if (run.size() >= 2) curve.runs.push_back(std::move(run));
  run.clear();
}

// Samples f at columns 0..w-2 and maps each y to a row, with row 0 at the top; neighbouring
// samples join into runs, and a missing value or a row past the edges ends a run.
PlotCurve TraceCurve(const CompiledFunction& f, const PlotGeometry& g, int index,
                     std::uint32_t colour, int pen) {
  PlotCurve curve{index, colour, {}};
  const int w = g.Width(), h = g.Height();
  std::vector<PlotPoint> run;
  bool prevValid = false;
  PlotPoint prev{};
  for (int i = 0; i + 1 < w; ++i) {
    const auto y = f(g.XAt(i));
    if (!y) {
      Flush(run, curve);
      prevValid = false;
      continue;
    }
    // Row of y: h=200, ymin=-10, YRange 20 and y=5 give 200 - round(15 * 200 / 20) = 50.
    const double row = std::clamp(h - std::round((*y - g.Window().ymin) * h / g.YRange()),
                                  -kFarRow, kFarRow);
    const bool valid = row >= 0 && row <= h;
    PlotPoint cur{static_cast<double>(i), row};
    if (prevValid) {
      if (!run.empty() && (run.back().x != prev.x || run.back().y != prev.y)) Flush(run, curve);
      if (run.empty()) run.push_back(prev);
      if (!valid) {
        // The segment runs on to the edge, cut where it leaves the painted area.
        const double edge = row < 0 ? -pen : h + pen;
        // The cut lies a pen width past the border: prev.y 10, row -90 and pen 3 give edge -3, t =
        // 0.13 and cur.x = prev.x + 0.13.
        const double t = (edge - prev.y) / (row - prev.y);
        if (t < 1) cur = {prev.x + t * (cur.x - prev.x), edge};
      }
      run.push_back(cur);
      if (!valid) Flush(run, curve);
    }
    // prev keeps its row clamped to 0..h-1, while prevValid records whether the unclamped row was
    // inside.
    prev = {static_cast<double>(i), std::clamp(row, 0.0, static_cast<double>(h - 1))};
    prevValid = valid;
  }
  Flush(run, curve);
  return curve;
}

// p is projected onto the line through ab, the projection is clamped to the ends, and a
// zero-length segment measures to a.
double SegmentDistance(PlotPoint p, PlotPoint a, PlotPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

std::vector<std::string> ResultBox::Lines() const {
  switch (kind) {
    case Kind::Empty:
      return {};
    case Kind::Pair:
      return {"X=" + x, "Y=" + y};
    case Kind::Integral:
      return {upper, "F(x)dx=" + value, lower};
    case Kind::Message:
      return {value};
  }
  return {};
}

// Returns the index of the nearest stroke within reach (slot i, or i + kSlots for a derivative);
// it returns -1 when there is none or when the pointer is off the bitmap.
int PickCurve(const RedrawPlan& plan, double px, double py) {
  if (px < 0 || py < 0 || px >= plan.width || py >= plan.height) return -1;
  // The 9 x 9 box around the pointer meets a stroke of the pen's width.
  const double reach = 4.0 * std::sqrt(2.0) + plan.penWidth / 2.0;
  int best = -1;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const PlotCurve& c : plan.curves)
    for (const auto& run : c.runs)
      for (size_t k = 1; k < run.size(); ++k) {
        const PlotPoint a = run[k - 1], b = run[k];
        // Segments whose columns all lie more than 8 from the pointer are skipped before the exact
        // distance.
        if (std::max(a.x, b.x) < px - 8 || std::min(a.x, b.x) > px + 8) continue;
        const double d = SegmentDistance({px, py}, a, b);
        // Later curves are drawn on top: they win a tie.
        if (d <= reach && d <= bestDistance) {
          bestDistance = d;
          best = c.index;
        }
      }
  return best;
}

// Builds the whole frame as data: axes, ticks and labels, a curve and legend entry per drawn
// function or derivative, the result box, the shading and the marker.
RedrawPlan FunctionTracer::Plan() const {
  const PlotGeometry& g = geometry_;
  RedrawPlan p;
  p.width = g.Width();
  p.height = g.Height();
  p.penWidth = std::clamp(functions_.penSize, 1, 5);
  p.xAxis = XAxisRow(g);
  p.yAxis = YAxisColumn(g);
  const int w = p.width, h = p.height, r = p.xAxis.position, c = p.yAxis.position;

  const PlotWindow& win = g.Window();
  const TickValues xt = Ticks(win.xmin, win.xmax);
  // x labels go 10 rows below the axis when more than 29 rows remain below it, else 28 above: h
  // 300 and r 280 leave 20, so labels sit at row 252.
  const int labelRow = h - r > 29 ? r + 10 : r - 28;
  auto xTick = [&](double v, int shift) {
    const int col = g.ClampedColumn(v);
    p.ticks.push_back({col, r < 6 ? 0 : r - 5, col, std::min(r + 5, h - 1)});
    p.labels.push_back({col - shift, labelRow, GeneralText(RoundTo(v, 3), sep_)});
  };
  for (double v : xt.upward) xTick(v, 2);
  for (double v : xt.downward) xTick(v, 0);
  const TickValues yt = Ticks(win.ymin, win.ymax);
  auto yTick = [&](double v) {
    const int row = g.ClampedRow(v);
    p.ticks.push_back({c < 6 ? 0 : c - 5, row, std::min(c + 5, w - 1), row});
    p.labels.push_back({c > 34 ? c - 40 : c + 20, row - 5, GeneralText(RoundTo(v, 3), sep_)});
  };
  for (double v : yt.upward) yTick(v);
  for (double v : yt.downward) yTick(v);

  auto highlighted = [&](int index) {
    return index == current_.index || (count_ == 2 && index == second_.index);
  };
  for (int i = 0; i < kSlots; ++i) {
    const TracerFunction& slot = functions_.entries[static_cast<size_t>(i)];
    if (slot.drawCurve && !slot.text.empty()) {
      const std::uint32_t colour = DrawColour(slot.colour);
      // Curves carry index i for a slot's function and i + kSlots for its derivative, which
      // PickCurve reports back.
      p.curves.push_back(TraceCurve(CompiledFunction(slot.text), g, i, colour, p.penWidth));
      p.legend.push_back({i, "Y=" + slot.text, colour, highlighted(i)});
    }
    if (slot.drawDerivative && !slot.derivative.empty()) {
      const std::uint32_t colour = DerivativeColour(slot.colour);
      p.curves.push_back(
          TraceCurve(CompiledFunction(slot.derivative), g, i + kSlots, colour, p.penWidth));
      p.legend.push_back({i + kSlots, "Y=" + slot.derivative, colour, highlighted(i + kSlots)});
    }
  }
  p.result = result_;

  double a = 0, b = 0;
  // Shading needs shading on, a selected curve and two readable bounds, and is left out when f is
  // not continuous on [a, b].
  if (shading_ && count_ > 0 && ReadField(start_, sep_, a) && ReadField(end_, sep_, b)) {
    const CompiledFunction f(current_.text);
    if (IsContinuous(f, a, b)) {
      Shading s{(current_.colour & 0x00FFFFFFu) | (kShadeAlpha << 24), {}};
      for (int u = 0; u < w; ++u) {
        const double x = win.xmin + g.XRange() * u / w;
        if (x <= a || x >= b) continue;
        const auto y = f(x);
        // The first column without a value stops the shading there.
        if (!y) break;
        const int row = g.ClampedRow(*y);
        // Each column's band runs from 2 rows off the x axis, on the curve's side, to the curve's
        // row.
        const int from = std::clamp(row < r ? r - 2 : r + 2, 0, h - 1);
        s.columns.push_back({u, from, row});
      }
      p.shading = std::move(s);
    }
  }
  if (markerOn_ && marker_.x >= win.xmin && marker_.x <= win.xmax && marker_.y >= win.ymin &&
      marker_.y <= win.ymax)
    p.marker = Marker{static_cast<int>(std::lround(g.ColumnOf(marker_.x))),
                      static_cast<int>(std::lround(g.RowOf(marker_.y)))};
  return p;
}

}  // namespace orvane::graph
