#pragma once
// The curve drawer's geometry, free of any painting: the mapping of the plane to pixels,
// where the axes stand, the tick values and their labels, the points of a curve and which
// of them join, the largest value of a function, and the legend's font size. The painter
// in src/ui/graph draws what these say. Every loop here is bounded by its count, never by
// a running real that might stop moving.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/stats/plot_window.h"

namespace orvane::stats {

// Pixels of a plot w × h (both at least 1); the window must be Usable.
struct PlotMapping {
  PlotWindow window;
  int w = 1, h = 1;
  int Column(Real x) const;  // round((x - xmin)·W / (xmax - xmin)), clamped to ±1e6
  int Row(Real y) const;     // H - round((y - ymin)·H / (ymax - ymin)), clamped likewise
};

// The largest value of f over [xmin, xmax] (about a thousand samples); an evaluation that
// fails or is not finite counts as 0. -9e99 for an empty range.
Real FunctionMax(const std::function<Real(Real)>& f, Real xmax, Real xmin);

struct AxisPlacement {
  int row = 0;        // the x axis
  bool rowRed = false;  // zero lies outside: the axis runs along an edge, in red
  int column = 0;     // the y axis
  bool columnRed = false;
};
AxisPlacement PlaceAxes(const PlotMapping& m);

// The tick step over a range, and the tick values (at most 200 each side).
Real TickStep(Real min, Real max);
std::vector<Real> TickValues(Real min, Real max);
// The ticks' labels: three significant digits ("%.3g"), or as many more as it takes for
// neighbouring labels to differ (years as X would otherwise all read "2e+03").
std::vector<std::string> TickLabels(const std::vector<Real>& ticks);

// The points of a curve at about 1001 x values: nullopt where the value failed or its row
// lies outside 0..H. A segment joins two consecutive points that both exist.
std::vector<std::optional<std::pair<int, int>>> CurvePoints(const PlotMapping& m,
                                                            const std::function<Real(Real)>& f);

// The legend's font size for a text: one point less while it overflows, never below 6.
// `measure` gives (width, height) of the text at a point size.
int LegendFontSize(int x, int w, int startSize,
                   const std::function<std::pair<int, int>(int)>& measure);

}  // namespace orvane::stats
