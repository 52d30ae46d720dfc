#pragma once
// The part of the plane the tracer shows, on a bitmap of W x H pixels, and the ways the
// mouse moves it. Every change keeps both ranges finite and positive, so the mapping never
// divides by zero or meets infinity: a change that would break that is not made.
#include <vector>

namespace orvane::graph {

struct PlotWindow {
  double xmin = -5, xmax = 5, ymin = -5, ymax = 5;
  bool operator==(const PlotWindow&) const = default;
};

inline constexpr double kMinZoomRange = 0.05;    // no zoom in below this x or y range
inline constexpr double kMaxZoomRange = 100000;  // no zoom out beyond this x range

class PlotGeometry {
 public:
  PlotGeometry() = default;
  PlotGeometry(PlotWindow window, int width, int height);

  const PlotWindow& Window() const { return w_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetSize(int width, int height);  // at least 1 x 1
  // Takes the window when both ranges are finite and positive; false otherwise.
  bool SetWindow(const PlotWindow& window);
  void Recenter() { w_ = {-2, 2, -2, 2}; }

  double XRange() const { return w_.xmax - w_.xmin; }
  double YRange() const { return w_.ymax - w_.ymin; }
  // Data x of a pixel column, and y of a row.
  double XAt(double column) const { return w_.xmin + column * XRange() / width_; }
  double YAt(double row) const { return w_.ymin + (height_ - row) * YRange() / height_; }
  // Column and row of a point as reals (not rounded, not clipped).
  double ColumnOf(double x) const { return (x - w_.xmin) * width_ / XRange(); }
  double RowOf(double y) const { return height_ - (y - w_.ymin) * height_ / YRange(); }
  // Rounded and brought into the bitmap's rows or columns (ranges far outside fold to the
  // edge before any integer conversion).
  int ClampedColumn(double x) const;
  int ClampedRow(double y) const;

  // A drag by (dx, dy) pixels: the plane follows the pointer.
  void Pan(double dx, double dy);
  // The wheel: `delta` in eighths of a degree (120 a notch), positive forward. Without
  // Shift both ranges scale around the point under the pointer; with Shift only y, around
  // y = 0. Delta 0 does nothing.
  void Wheel(int delta, bool shift, double px, double py);

 private:
  PlotWindow w_{};
  int width_ = 1;
  int height_ = 1;
};

// The speeds of a flick's coasting steps: a release within 250 ms of the press keeps the
// plot moving by speed x the drag, the speed halving each step until below 0.01. A
// release at the press's own millisecond counts as 1 ms.
inline constexpr long kFlickMs = 250;
std::vector<double> FlickSpeeds(double dragPixels, long elapsedMs);

// Axes of the plot: the row of y = 0 and the column of x = 0, red when that line is
// outside the window and drawn at the edge instead.
struct AxisLine {
  int position = 0;
  bool outside = false;
};
AxisLine XAxisRow(const PlotGeometry& g);
AxisLine YAxisColumn(const PlotGeometry& g);

// Tick values along min..max: a step of 1, 5, 10 or 50 times a power of ten for a tenth of
// the range, from max(min, 0) upward and from min(max, 0) downward.
double TickStep(double min, double max);
struct TickValues {
  std::vector<double> upward, downward;
};
TickValues Ticks(double min, double max);

}  // namespace orvane::graph
