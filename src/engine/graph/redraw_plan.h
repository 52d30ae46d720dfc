#pragma once
// One redraw of the tracer as data, in the order it is painted: background, axes, ticks
// and labels, curves, legend and result box, shading, marker. The widget paints it as it
// stands; the tests read it without pixels.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/graph/plot_window.h"

namespace orvane::graph {

inline constexpr std::uint32_t kBackground = 0xFFDCDCDC;
inline constexpr std::uint32_t kAxisColour = 0xFF000000;
inline constexpr std::uint32_t kOutsideAxisColour = 0xFFFF0000;
inline constexpr std::uint32_t kBoxBackground = 0xE0FFFFFF;
inline constexpr std::uint32_t kLegendHighlight = 0xE0FEF8BE;
inline constexpr std::uint32_t kResultText = 0x7F000000;
inline constexpr std::uint32_t kMarkerColour = 0x7FFF0000;
inline constexpr std::uint32_t kShadeAlpha = 0x4B;
inline constexpr int kLegendLeft = 10, kLegendTop = 10;  // where the legend is blended
inline constexpr int kResultLeft = 10, kResultFromBottom = 80;
inline constexpr int kMarkerHalf = 5;

struct PlotPoint {
  double x = 0, y = 0;  // pixels
};

// A curve: runs of points joined by segments, one segment per pixel column. A run ends
// where the function is undefined or leaves the window (the last segment then runs to
// the edge).
struct PlotCurve {
  int index = -1;  // 0..3 the functions, 4..7 their derivatives
  std::uint32_t colour = 0;
  std::vector<std::vector<PlotPoint>> runs;
};

struct TickMark {
  int x1, y1, x2, y2;
};
struct TickLabel {
  int x, y;  // the text's top left
  std::string text;
};

struct LegendLine {
  int index;
  std::string text;  // "Y=" and the formula
  std::uint32_t colour;
  bool highlighted;
};

struct ResultBox {
  enum class Kind { Empty, Pair, Integral, Message };
  Kind kind = Kind::Empty;
  std::string x, y;          // Pair: after "X=" and "Y="
  std::string value;         // Integral: after "F(x)dx="; Message: the text
  std::string upper, lower;  // Integral: the bound fields as they stood
  // The box's lines as drawn, top to bottom.
  std::vector<std::string> Lines() const;
  bool operator==(const ResultBox&) const = default;
};

struct ShadeColumn {
  int column, fromRow, toRow;
};
struct Shading {
  std::uint32_t colour = 0;
  std::vector<ShadeColumn> columns;
};

struct Marker {
  int column, row;
};

struct RedrawPlan {
  int width = 1, height = 1;
  AxisLine xAxis, yAxis;
  std::vector<TickMark> ticks;
  std::vector<TickLabel> labels;
  std::vector<PlotCurve> curves;
  int penWidth = 3;
  std::vector<LegendLine> legend;
  ResultBox result;
  std::optional<Shading> shading;
  std::optional<Marker> marker;
};

// Which plotted curve a click at (px, py) falls on: the one nearest to the pointer whose
// stroke meets the 9 x 9 box around it, the curve drawn last on a tie; -1 for none.
// Geometry, not pixel colours: antialiased edges and curves of one colour pick alike.
int PickCurve(const RedrawPlan& plan, double px, double py);

}  // namespace orvane::graph
