#pragma once
// The function tracer's model: what the window shows and how it answers the mouse, the
// mode buttons and the bound fields. The window forwards its events here and paints
// Plan(); nothing here knows of pixels beyond their coordinates.
#include <string>
#include <vector>

#include "engine/graph/plot_window.h"
#include "engine/graph/redraw_plan.h"
#include "engine/graph/tracer_functions.h"
#include "engine/graph/tracer_modes.h"
#include "engine/graph/tracer_texts.h"

namespace orvane::graph {

// A selected curve, with what its searches need.
struct SelectedCurve {
  int index = -1;  // -1: none
  std::string text;
  std::uint32_t colour = 0;  // as drawn
  std::string derivative;
  std::string derivativeError;  // why the derivative could not be formed
};

class FunctionTracer {
 public:
  explicit FunctionTracer(TracerFunctions& functions) : functions_(functions) {}

  // The calculator's number form for results and rewritten bounds.
  void SetNumberForm(int decimals, char decimalSep);

  // Each opening: trace mode, no selection, the window -5..5 x -5..5, derivative texts
  // formed again. Returns a message for each function whose derivative cannot be formed
  // (that derivative is left out; the function still plots).
  std::vector<std::string> Open(int width, int height);
  void Close() { shading_ = false; }
  void Resize(int width, int height) { geometry_.SetSize(width, height); }

  TracerMode Mode() const { return mode_; }
  // False when the mode is already active (the click does nothing).
  bool SetMode(TracerMode mode);
  const std::string& Hint() const { return hint_; }
  bool FieldsVisible() const { return mode_ == TracerMode::Integral; }

  void Recenter() { geometry_.Recenter(); }
  void LeftDown(double px, double py, long timeMs);
  // True when the plot should be redrawn.
  bool MouseMove(double px, double py, bool leftHeld);
  // The flick's speeds (empty for a slow drag); apply each with Coast and redraw.
  std::vector<double> LeftUp(double px, double py, long timeMs);
  void Coast(double speed);
  void RightDown(double px, double py);
  void Wheel(int delta, bool shift, double px, double py) { geometry_.Wheel(delta, shift, px, py); }

  // The bound fields. Any change switches the shading off.
  const std::string& StartText() const { return start_; }
  const std::string& EndText() const { return end_; }
  void SetStartText(const std::string& text);
  void SetEndText(const std::string& text);
  // Enter in either field: integrates when both hold numbers and a curve is selected.
  // True when the plot should be redrawn.
  bool EnterInField();

  // After the settings dialog: the selection is cleared.
  void AfterSettings();

  RedrawPlan Plan() const;

  const ResultBox& Result() const { return result_; }
  const SelectedCurve& Current() const { return current_; }
  const SelectedCurve& Second() const { return second_; }
  int SelectionCount() const { return count_; }
  bool MarkerOn() const { return markerOn_; }
  PlotPoint MarkerPoint() const { return marker_; }  // data units
  bool ShadingOn() const { return shading_; }
  // The last integral's value as computed (the box shows it rounded).
  double IntegralValue() const { return integral_; }
  const PlotGeometry& Geometry() const { return geometry_; }
  PlotGeometry& Geometry() { return geometry_; }
  const TracerFunctions& Functions() const { return functions_; }

  // Selects curve `index` (0..7) as a click on it would, without pixels: the CLI and the
  // tests.
  void Select(int index);
  // The right click's search, and the trace readout, from a data x.
  void SearchAt(double x0);
  bool TraceAt(double x);

 private:
  SelectedCurve CurveOf(int index) const;
  void Pick(double px, double py);
  void Integrate();
  std::string Fixed(double v) const { return FixedText(v, decimals_, sep_); }

  TracerFunctions& functions_;
  int decimals_ = 6;
  char sep_ = '.';
  PlotGeometry geometry_{};
  TracerMode mode_ = TracerMode::Trace;
  std::string hint_ = kFirstHint;
  SelectedCurve current_, second_;
  int count_ = 0;
  bool markerOn_ = false;
  PlotPoint marker_{};
  bool shading_ = false;
  double integral_ = 0;
  ResultBox result_;
  std::string start_, end_;
  // The drag: press time and place, last pointer place.
  long pressMs_ = 0;
  PlotPoint press_{}, last_{}, flickDrag_{};
  bool dragging_ = false;
};

}  // namespace orvane::graph
