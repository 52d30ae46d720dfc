/*
 * Implements the tracer model. Window events arrive as LeftDown, MouseMove, LeftUp, Coast,
 * RightDown and field edits, and each one updates the selection, the plot geometry, the result
 * box, the marker or the shading. A curve is chosen by Select, either directly or through Pick
 * from a click, and holds copies of its text and derivative. Tracing and searches compile those
 * copies again on each call. AfterSettings clears the copies, so that none outlives a settings
 * change.
 */
#include "engine/graph/function_tracer.h"

#include <cmath>

#include "engine/graph/compiled_function.h"
#include "engine/graph/searches.h"

namespace orvane::graph {

void FunctionTracer::SetNumberForm(int decimals, char decimalSep) {
  decimals_ = decimals;
  sep_ = decimalSep;
}

std::vector<std::string> FunctionTracer::Open(int width, int height) {
  std::vector<std::string> messages;
  mode_ = TracerMode::Trace;
  hint_ = kFirstHint;
  current_ = second_ = {};
  count_ = 0;
  markerOn_ = false;
  shading_ = false;
  result_ = {};
  dragging_ = false;
  geometry_.SetSize(width, height);
  geometry_.SetWindow({-5, 5, -5, 5});
  for (auto& slot : functions_.entries) {
    if (slot.text.empty()) continue;
    DerivativeText d = Derive(slot.text);
    if (!d.error.empty()) messages.push_back("Y=" + slot.text + ": " + d.error);
    // A derivative that cannot be formed is left out rather than plotted stale.
    slot.derivative = d.text;
  }
  return messages;
}

bool FunctionTracer::SetMode(TracerMode mode) {
  if (mode == mode_) return false;
  mode_ = mode;
  result_ = {};
  hint_ = InfoOf(mode).hint;
  shading_ = false;
  markerOn_ = false;
  // Only Intersection keeps two curves. Every other mode drops the second curve and keeps at most
  // the first.
  if (mode != TracerMode::Intersection) {
    second_ = {};
    if (count_ > 1) count_ = 1;
  }
  return true;
}

SelectedCurve FunctionTracer::CurveOf(int index) const {
  SelectedCurve c;
  // Indices below kSlots are the functions and the rest are their derivatives. Both read the same
  // slot through index % kSlots.
  if (index < 0 || index >= 2 * kSlots) return c;
  const TracerFunction& slot = functions_.entries[static_cast<size_t>(index % kSlots)];
  c.index = index;
  if (index < kSlots) {
    c.text = slot.text;
    c.colour = DrawColour(slot.colour);
    c.derivative = slot.derivative;
    // An empty stored derivative is derived again here only to report why it failed. The text
    // itself stays empty.
    if (c.derivative.empty()) c.derivativeError = Derive(slot.text).error;
  } else {
    c.text = slot.derivative;
    c.colour = DerivativeColour(slot.colour);
    // For a derivative curve, its own derivative (the slot's second derivative) is formed here
    // rather than stored.
    DerivativeText d = Derive(slot.derivative);
    c.derivative = d.text;
    c.derivativeError = d.error;
  }
  return c;
}

void FunctionTracer::Select(int index) {
  if (index < 0 || index >= 2 * kSlots) return;
  if (mode_ == TracerMode::Intersection) {
    // Intersection selections cycle. The first pick fills current_, the second fills second_, and
    // a third starts over at current_.
    if (count_ == 2) {
      current_ = second_ = {};
      count_ = 0;
    }
    if (count_ == 0) {
      current_ = CurveOf(index);
      count_ = 1;
    } else {
      second_ = CurveOf(index);
      count_ = 2;
    }
    return;
  }
  current_ = CurveOf(index);
  count_ = 1;
}

void FunctionTracer::Pick(double px, double py) {
  const int index = PickCurve(Plan(), px, py);
  // A click that meets no curve keeps the existing selection.
  if (index >= 0) Select(index);
}

void FunctionTracer::LeftDown(double px, double py, long timeMs) {
  pressMs_ = timeMs;
  press_ = last_ = {px, py};
  dragging_ = true;
  Pick(px, py);
  // In Integral mode, a press re-integrates at once when a curve is selected and both bound fields
  // read as numbers. The curve may come from this press or from an earlier one.
  if (mode_ == TracerMode::Integral && count_ > 0) {
    double a = 0, b = 0;
    if (ReadField(start_, sep_, a) && ReadField(end_, sep_, b)) Integrate();
  }
}

bool FunctionTracer::MouseMove(double px, double py, bool leftHeld) {
  // Each move pans by the distance since the previous event, so the moves add up to the whole
  // drag.
  if (leftHeld && dragging_) {
    geometry_.Pan(px - last_.x, py - last_.y);
    last_ = {px, py};
    return true;
  }
  // The readout follows the pointer only with the button up, in Trace mode, and with a curve
  // selected.
  if (leftHeld || mode_ != TracerMode::Trace || count_ == 0) return false;
  return TraceAt(geometry_.XAt(px));
}

bool FunctionTracer::TraceAt(double pointerX) {
  if (count_ == 0) return false;
  // x is rounded to 3 decimals before evaluation, so the marker sits at the x the box shows. For
  // example, a pointer at 1.23456 traces at 1.235.
  const double x = RoundTo(pointerX, 3);
  markerOn_ = true;
  const auto y = CompiledFunction(current_.text)(x);
  if (!y) {
    // An undefined point shows kDataError for both values. The marker stays at its last point,
    // although markerOn_ is already set.
    result_ = {ResultBox::Kind::Pair, kDataError, kDataError, {}, {}, {}};
    return false;
  }
  const double yr = RoundTo(*y, 5);
  result_ = {ResultBox::Kind::Pair, Fixed(x), Fixed(yr), {}, {}, {}};
  marker_ = {x, yr};
  return true;
}

std::vector<double> FunctionTracer::LeftUp(double px, double py, long timeMs) {
  if (!dragging_) return {};
  dragging_ = false;
  // The whole press-to-release drag is kept, not the last movement. Coast scales that drag by each
  // speed.
  flickDrag_ = {px - press_.x, py - press_.y};
  return FlickSpeeds(std::hypot(flickDrag_.x, flickDrag_.y), timeMs - pressMs_);
}

void FunctionTracer::Coast(double speed) {
  geometry_.Pan(speed * flickDrag_.x, speed * flickDrag_.y);
}

void FunctionTracer::RightDown(double px, double py) {
  (void)py;
  SearchAt(geometry_.XAt(px));
}

void FunctionTracer::SearchAt(double x0) {
  switch (mode_) {
    case TracerMode::Root: {
      if (count_ == 0) return;
      const SearchResult r =
          FindRoot(CompiledFunction(current_.text), CompiledFunction(current_.derivative), x0);
      if (r.found) {
        result_ = {ResultBox::Kind::Pair, Fixed(r.x), Fixed(0), {}, {}, {}};
        marker_ = {r.x, 0};
        markerOn_ = true;
      } else {
        result_ = {ResultBox::Kind::Pair, kNoRoot, Fixed(0), {}, {}, {}};
      }
      return;
    }
    case TracerMode::Extremum: {
      if (count_ == 0) return;
      const CompiledFunction df(current_.derivative);
      // A derivative that compiled but does not read x is constant. f is then a line or a
      // constant, with no turn to find.
      if (df.Ok() && !df.UsesX()) {
        result_ = {ResultBox::Kind::Pair, kNoMaxExists, " ", {}, {}, {}};
        return;
      }
      // The second derivative is formed afresh on every right click, from the stored first
      // derivative.
      const DerivativeText d2 = Derive(current_.derivative);
      const SearchResult r = FindExtremum(df, CompiledFunction(d2.text), x0);
      // y comes from f itself at the found x. A turn where f is undefined is therefore still
      // reported as not found.
      const auto y = r.found ? CompiledFunction(current_.text)(r.x) : std::nullopt;
      if (y) {
        result_ = {ResultBox::Kind::Pair, Fixed(r.x), Fixed(*y), {}, {}, {}};
        marker_ = {r.x, *y};
        markerOn_ = true;
      } else {
        result_ = {ResultBox::Kind::Pair, kNoMaxFound, " ", {}, {}, {}};
      }
      return;
    }
    case TracerMode::Intersection: {
      if (count_ < 2) return;
      const CompiledFunction f(current_.text), g(second_.text);
      const SearchResult r = FindIntersection(f, g, CompiledFunction(current_.derivative),
                                              CompiledFunction(second_.derivative), x0);
      const auto y = r.found ? f(r.x) : std::nullopt;
      if (y) {
        result_ = {ResultBox::Kind::Pair, Fixed(r.x), Fixed(*y), {}, {}, {}};
        marker_ = {r.x, *y};
        markerOn_ = true;
      } else {
        result_ = {ResultBox::Kind::Pair, kNoIntersection, "", {}, {}, {}};
      }
      return;
    }
    case TracerMode::Trace:
    case TracerMode::Integral:
      return;
  }
}

void FunctionTracer::SetStartText(const std::string& text) {
  start_ = text;
  shading_ = false;
}

void FunctionTracer::SetEndText(const std::string& text) {
  end_ = text;
  shading_ = false;
}

bool FunctionTracer::EnterInField() {
  double a = 0, b = 0;
  if (count_ == 0 || !ReadField(start_, sep_, a) || !ReadField(end_, sep_, b)) return false;
  Integrate();
  return true;
}

void FunctionTracer::Integrate() {
  double a = 0, b = 0;
  if (!ReadField(start_, sep_, a) || !ReadField(end_, sep_, b)) return;
  // Reversed bounds are swapped and written back in the calculator's number form. For example,
  // start 3 and end 1 become 1 and 3.
  if (a > b) {
    std::swap(a, b);
    start_ = GeneralText(a, sep_);
    end_ = GeneralText(b, sep_);
  }
  const CompiledFunction f(current_.text);
  const IntegralResult r = SimpsonIntegral(f, a, b);
  // Simpson's points can step over a pole (1/x on [-1, 2]): the scan must pass too.
  if (r.ok && IsContinuous(f, a, b)) {
    // ResultBox takes the upper bound before the lower one, hence end_ before start_.
    result_ = {ResultBox::Kind::Integral, {}, {}, Fixed(r.value), end_, start_};
    integral_ = r.value;
    shading_ = true;
  } else {
    result_ = {ResultBox::Kind::Message, {}, {}, kNotContinuous, {}, {}};
    shading_ = false;
  }
}

void FunctionTracer::AfterSettings() {
  current_ = second_ = {};
  count_ = 0;
}

}  // namespace orvane::graph
