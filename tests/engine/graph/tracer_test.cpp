// The tracer as a user drives it: clicks, drags and the wheel in, result box, selection,
// window and redraw plan out. The plot is 1000 x 700 over -5..5, so column c is
// x = -5 + c / 100.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/graph/compiled_function.h"
#include "engine/graph/function_tracer.h"

namespace orvane::graph {
namespace {

// The fixture plots on a 1000 x 700 image. Column and Row convert plot coordinates through the
// tracer's current geometry, so they follow any pan or zoom made earlier in a test.
class Tracer : public ::testing::Test {
 protected:
  void SetFunction(int slot, const std::string& text, std::uint32_t colour, bool curve = true,
                   bool derivative = false) {
    // The whole entry is replaced with an empty derivative, so Open or a click has to form it.
    auto& s = functions.entries[static_cast<size_t>(slot)];
    s = {text, "", colour, curve, derivative};
  }
  std::vector<std::string> Open() {
    // The six-digit form with '.' gives the "X=1.414214" style results that the tests compare
    // against.
    tracer.SetNumberForm(6, '.');
    return tracer.Open(1000, 700);
  }
  // With the window at -5..5 over 1000 columns, x = 1.4 maps to column 640.
  double Column(double x) const { return tracer.Geometry().ColumnOf(x); }
  double Row(double y) const { return tracer.Geometry().RowOf(y); }
  // A left click on the curve of `formula` value `y` at x.
  void ClickAt(double x, double y, long ms = 0) {
    // The press and release happen at one spot 400 ms apart, so this counts as a click: it moves
    // nothing and gives no flick.
    tracer.LeftDown(Column(x), Row(y), ms);
    tracer.LeftUp(Column(x), Row(y), ms + 400);
  }
  std::vector<std::string> Box() const { return tracer.Result().Lines(); }
  using Lines = std::vector<std::string>;

  // functions is declared before tracer so it is constructed first; the tracer is built around it.
  TracerFunctions functions;
  FunctionTracer tracer{functions};
};

TEST_F(Tracer, OpeningResetsAndFormsDerivatives) {
  SetFunction(0, "x^2", 0xFFFF0000, true, true);
  SetFunction(1, "abs(x)", 0xFF0000FF, true, true);
  // The window is set away from the default first, to show that Open resets it to -5..5.
  tracer.Geometry().SetWindow({1, 2, 1, 2});
  const auto messages = Open();
  // The only message comes from abs(x), which cannot be differentiated; x^2 opens cleanly.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Can't differentiate"), std::string::npos) << messages[0];
  EXPECT_EQ(functions.entries[0].derivative, "2*x");
  EXPECT_EQ(tracer.Geometry().Window(), (PlotWindow{-5, 5, -5, 5}));
  EXPECT_EQ(tracer.Mode(), TracerMode::Trace);
  EXPECT_EQ(tracer.Hint(), "Click on a curve to select it");
  // abs(x) still plots; its derivative is left out.
  const RedrawPlan plan = tracer.Plan();
  std::vector<int> plotted;
  for (const auto& c : plan.curves) plotted.push_back(c.index);
  // The derivative of slot 0 appears as index 4, drawn right after its curve. abs(x)'s derivative
  // is absent.
  EXPECT_EQ(plotted, (std::vector<int>{0, 4, 1}));
  ASSERT_EQ(plan.legend.size(), 3u);
  EXPECT_EQ(plan.legend[1].text, "Y=2*x");
}

TEST_F(Tracer, RootExtremumIntersectionByClicks) {
  struct Case {
    TracerMode mode;
    const char* f;
    const char* g;  // picked second in intersection mode
    double pickX;
    double searchX;
    Lines box;
  };
  // pickX is where the curve is clicked, at its own y. searchX is the column where the right click
  // starts the search. Each box lists the two lines expected.
  const Case cases[] = {
      {TracerMode::Root, "x^2-2", "", 1.4, 1.4, {"X=1.414214", "Y=0.000000"}},
      {TracerMode::Root, "X^2-2", "", 1.4, 1.4, {"X=1.414214", "Y=0.000000"}},
      {TracerMode::Root, "5", "", 1, 1, {"X=No root found", "Y=0.000000"}},
      {TracerMode::Root, "x^2+1", "", 1, 1, {"X=No root found", "Y=0.000000"}},
      {TracerMode::Extremum, "x^2", "", 2, 3, {"X=0.000000", "Y=0.000000"}},
      {TracerMode::Extremum, "-(x-1)^2+2", "", 1, 3, {"X=1.000000", "Y=2.000000"}},
      {TracerMode::Extremum, "x^3", "", 1, 3, {"X=No max found", "Y= "}},
      {TracerMode::Extremum, "2*x", "", 1, 3, {"X=No max exists.", "Y= "}},
      {TracerMode::Intersection, "x^2", "x+2", -1.5, 3, {"X=2.000000", "Y=4.000000"}},
      {TracerMode::Intersection, "x^2", "x-2", -1.5, 3,
       {"X=No intersection exists for these functions.", "Y="}},
      // An open brace comment in f stays in f.
      {TracerMode::Intersection, "x {", "2", -1, 1, {"X=2.000000", "Y=2.000000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f);
    SetFunction(0, c.f, 0xFFFF0000);
    // Slot 1 is only drawn when the case has a g, so one-curve cases cannot pick it.
    SetFunction(1, c.g, 0xFF0000FF, c.g[0] != 0);
    Open();
    tracer.SetMode(c.mode);
    CompiledFunction f(c.f);
    // If f is undefined at pickX there is no point to click, and the case is skipped.
    if (!f(c.pickX)) continue;  // nothing to click on
    ClickAt(c.pickX, *f(c.pickX));
    if (c.g[0]) {
      const double y = *CompiledFunction(c.g)(c.pickX);
      ClickAt(c.pickX, y);
      EXPECT_EQ(tracer.SelectionCount(), 2);
    }
    tracer.RightDown(Column(c.searchX), 10);
    EXPECT_EQ(Box(), c.box);
  }
}

TEST_F(Tracer, RootMarksThePoint) {
  SetFunction(0, "x^2-2", 0xFFFF0000);
  Open();
  tracer.SetMode(TracerMode::Root);
  ClickAt(1.4, 1.4 * 1.4 - 2);
  tracer.RightDown(Column(1.4), 0);
  const RedrawPlan plan = tracer.Plan();
  ASSERT_TRUE(plan.marker.has_value());
  // sqrt(2) lies at column 500 + 141.42, which rounds to 641. y = 0 is row 350, the middle of 700
  // rows.
  EXPECT_EQ(plan.marker->column, std::lround(Column(std::sqrt(2.0))));
  EXPECT_EQ(plan.marker->row, 350);
  // A mode switch empties the box and hides the marker.
  EXPECT_TRUE(tracer.SetMode(TracerMode::Trace));
  EXPECT_FALSE(tracer.SetMode(TracerMode::Trace));
  EXPECT_TRUE(Box().empty());
  EXPECT_FALSE(tracer.Plan().marker.has_value());
  EXPECT_EQ(tracer.Hint(), "Left click on a curve to select it.");
}

TEST_F(Tracer, IntegralSwapsBoundsAndShades) {
  SetFunction(0, "x^2", 0xFF00FF00);
  Open();
  tracer.SetMode(TracerMode::Integral);
  EXPECT_TRUE(tracer.FieldsVisible());
  tracer.SetStartText("3");
  tracer.SetEndText("0");
  // The bounds 3 and 0 are swapped on the click, so the integral of x^2 over 0..3 is 27/3 = 9.
  ClickAt(1, 1);
  EXPECT_EQ(tracer.StartText(), "0");
  EXPECT_EQ(tracer.EndText(), "3");
  EXPECT_EQ(Box(), (Lines{"3", "F(x)dx=9.000000", "0"}));
  ASSERT_TRUE(tracer.ShadingOn());
  const RedrawPlan plan = tracer.Plan();
  ASSERT_TRUE(plan.shading.has_value());
  // The shading keeps the curve's RGB 00FF00 with alpha 0x4B.
  EXPECT_EQ(plan.shading->colour, 0x4B00FF00u);
  // Columns strictly inside (0, 3): x = -5 + u/100.
  EXPECT_EQ(plan.shading->columns.front().column, 501);
  EXPECT_EQ(plan.shading->columns.back().column, 799);
  // From two pixels above the axis up to the curve.
  EXPECT_EQ(plan.shading->columns.back().fromRow, 348);
  EXPECT_EQ(plan.shading->columns.back().toRow, 0);  // 8.99 is above the window: the top
  // Editing a bound switches the shading off.
  tracer.SetEndText("2");
  EXPECT_FALSE(tracer.ShadingOn());
  // Enter recomputes with the new end bound: x^2 over 0..2 gives 8/3, shown as 2.666667, and the
  // shading comes back.
  EXPECT_TRUE(tracer.EnterInField());
  EXPECT_EQ(Box()[1], "F(x)dx=2.666667");
  EXPECT_TRUE(tracer.ShadingOn());
  // A lone "-" or an empty field is not a bound.
  tracer.SetStartText("-");
  EXPECT_FALSE(tracer.EnterInField());
}

// Each interval holds a point where f is undefined or has a pole, while the click at x = 1.5 lands
// where f is defined. So the refusal comes from the interval, not from the pick.
TEST_F(Tracer, IntegralRefusedWhereNotContinuous) {
  const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
      {"sqrt(x)", {"-1", "1"}}, {"1/x", {"-1", "2"}}, {"log(x)", {"0", "1"}}};
  for (const auto& [f, bounds] : cases) {
    SCOPED_TRACE(f);
    SetFunction(0, f, 0xFF00FF00);
    Open();
    tracer.SetMode(TracerMode::Integral);
    tracer.SetStartText(bounds.first);
    tracer.SetEndText(bounds.second);
    ClickAt(1.5, *CompiledFunction(f)(1.5));
    EXPECT_EQ(Box(), (Lines{"The fonction is not continue on this interval"}));
    EXPECT_FALSE(tracer.ShadingOn());
    EXPECT_FALSE(tracer.Plan().shading.has_value());
  }
}

TEST_F(Tracer, TraceReadsRoundedPointsInTheCalculatorsForm) {
  SetFunction(0, "1/(x-1)", 0xFFFF0000);
  // Three digits with ',' as separator, so results read as "2,000".
  tracer.SetNumberForm(3, ',');
  tracer.Open(1000, 700);
  ClickAt(2, 1);
  ASSERT_EQ(tracer.Current().index, 0);
  // With the button up, the move traces the selected curve. Column(2.0004) still reads as x =
  // 2.000.
  EXPECT_TRUE(tracer.MouseMove(Column(2.0004), 0, false));  // x rounds to 2.000
  EXPECT_EQ(Box(), (Lines{"X=2,000", "Y=1,000"}));
  EXPECT_TRUE(tracer.TraceAt(4.0));
  EXPECT_EQ(Box(), (Lines{"X=4,000", "Y=0,333"}));
  // x = 1 is the pole of 1/(x-1): TraceAt returns false and both lines show the error text.
  EXPECT_FALSE(tracer.TraceAt(1.0));
  EXPECT_EQ(Box(), (Lines{"X=Data  error", "Y=Data  error"}));
  EXPECT_NEAR(tracer.MarkerPoint().x, 4.0, 0);  // the marker stays where it was
  // The stored marker y is the rounded 0.33333, not 1/3.
  EXPECT_DOUBLE_EQ(tracer.MarkerPoint().y, 0.33333);
}

TEST_F(Tracer, PickingDerivativesAndSameColouredCurves) {
  // Two curves of one colour, and a derivative: each is picked where it runs.
  SetFunction(0, "x", 0xFF0000FF, true, true);
  SetFunction(1, "x+2", 0xFF0000FF);
  Open();
  // Both curves share a colour, so the pick must go by position: y = 2 at x = 0 lies on x+2, and y
  // = 0 lies on x.
  ClickAt(0, 2);
  EXPECT_EQ(tracer.Current().index, 1);
  ClickAt(0, 0);
  EXPECT_EQ(tracer.Current().index, 0);
  EXPECT_EQ(tracer.Current().derivative, "1");
  ClickAt(-3, 1);  // the derivative y = 1
  // At x = -3 the curve x is at -3 and x+2 at -1, so y = 1 can only be the derivative of x. That
  // derivative has index 4 and the derived colour.
  EXPECT_EQ(tracer.Current().index, 4);
  EXPECT_EQ(tracer.Current().colour, DerivativeColour(0xFF0000FF));
  EXPECT_EQ(tracer.Current().derivative, "0");
  // Empty space keeps the selection; the legend highlights it.
  ClickAt(3, -4);
  EXPECT_EQ(tracer.Current().index, 4);
  const RedrawPlan plan = tracer.Plan();
  for (const auto& line : plan.legend) EXPECT_EQ(line.highlighted, line.index == 4);
  // Near the image's edges and outside it.
  EXPECT_EQ(PickCurve(plan, 0, Row(-5 + 2)), 1);
  EXPECT_EQ(PickCurve(plan, -1, 350), -1);
  EXPECT_EQ(PickCurve(plan, 1000, 350), -1);
}

TEST_F(Tracer, IntersectionPicksTwoThenStartsAgain) {
  SetFunction(0, "x", 0xFFFF0000);
  SetFunction(1, "2-x", 0xFF00FF00);
  SetFunction(2, "-2", 0xFF0000FF);
  Open();
  tracer.SetMode(TracerMode::Intersection);
  ClickAt(-3, -3);
  // At x = -3, 2-x equals 5, the top edge of the window; 0.01 lower keeps the click inside the
  // image.
  ClickAt(-3, 5 - 0.01);
  EXPECT_EQ(tracer.SelectionCount(), 2);
  EXPECT_EQ(tracer.Second().index, 1);
  tracer.RightDown(Column(0), 0);
  // x = 2 - x meets at x = 1, y = 1.
  EXPECT_EQ(Box(), (Lines{"X=1.000000", "Y=1.000000"}));
  // At x = 3 the only curve at y = -2 is the constant -2.
  ClickAt(3, -2);  // a third pick starts a new pair
  EXPECT_EQ(tracer.SelectionCount(), 1);
  EXPECT_EQ(tracer.Current().index, 2);
  // Leaving intersection mode forgets the second curve.
  ClickAt(-3, -3);
  tracer.SetMode(TracerMode::Root);
  EXPECT_EQ(tracer.SelectionCount(), 1);
  EXPECT_EQ(tracer.Second().index, -1);
}

TEST_F(Tracer, CurvesBreakAtPolesAndRunToTheEdge) {
  SetFunction(0, "1/x", 0xFFFF0000);
  Open();
  const RedrawPlan plan = tracer.Plan();
  ASSERT_EQ(plan.curves.size(), 1u);
  const auto& runs = plan.curves[0].runs;
  ASSERT_GE(runs.size(), 2u);
  // No segment crosses the pole's column; the left branch runs down to the bottom edge,
  // the right one starts at the top.
  bool reachedBottom = false;
  for (const auto& run : runs) {
    EXPECT_TRUE(run.back().x < 500 || run.front().x > 500);
    reachedBottom |= run.back().x < 500 && run.back().y > 700;
  }
  EXPECT_TRUE(reachedBottom);
  EXPECT_GT(runs.back().front().x, 500);
  EXPECT_LE(runs.back().front().y, 699);
  for (const auto& run : runs)
    for (const auto& p : run) {
      // Points may lie only up to three pixels beyond the 700-row image, so branches reach the
      // edge without huge coordinates.
      EXPECT_GE(p.y, -3);
      EXPECT_LE(p.y, 703);
    }
  // One segment per pixel column, over columns 0..W-2.
  EXPECT_EQ(runs[0].front().x, 0);
  EXPECT_EQ(runs.back().back().x, 998);
}

TEST_F(Tracer, DragFlickAndWheel) {
  Open();
  tracer.LeftDown(500, 350, 1000);
  // A 100 px drag to the right at 100 px per unit moves the window one unit left. A 50 px upward
  // drag lowers it by 50 * 10 / 700.
  EXPECT_TRUE(tracer.MouseMove(600, 300, true));
  EXPECT_DOUBLE_EQ(tracer.Geometry().Window().xmin, -6);
  EXPECT_DOUBLE_EQ(tracer.Geometry().Window().xmax, 4);
  EXPECT_DOUBLE_EQ(tracer.Geometry().Window().ymin, -5 - 50 * 10.0 / 700);
  // Released 600 ms after the press: no flick.
  EXPECT_TRUE(tracer.LeftUp(600, 300, 1600).empty());
  // A quick one: 100 px in 50 ms, speed 2 halving below 0.01.
  tracer.LeftDown(500, 350, 2000);
  tracer.MouseMove(600, 350, true);
  const auto speeds = tracer.LeftUp(600, 350, 2050);
  // 100 px in 50 ms is 2 px per ms. Halving stops after 0.015625, since the next value, 0.0078125,
  // is below 0.01.
  EXPECT_EQ(speeds, (std::vector<double>{2, 1, 0.5, 0.25, 0.125, 0.0625, 0.03125, 0.015625}));
  const PlotWindow before = tracer.Geometry().Window();
  tracer.Coast(speeds[0]);
  // Coasting at speed 2 lowers xmin by exactly 2 in this window.
  EXPECT_DOUBLE_EQ(tracer.Geometry().Window().xmin, before.xmin - 2);
  // A release in the press's own millisecond counts as 1 ms.
  EXPECT_EQ(FlickSpeeds(3, 0).front(), 3);
  // A release 250 ms after the press already gives no speeds.
  EXPECT_TRUE(FlickSpeeds(3, 250).empty());

  tracer.Recenter();
  // Recenter gives -2..2 on both axes, whatever the window was.
  EXPECT_EQ(tracer.Geometry().Window(), (PlotWindow{-2, 2, -2, 2}));
  tracer.Wheel(0, false, 500, 350);
  EXPECT_EQ(tracer.Geometry().Window(), (PlotWindow{-2, 2, -2, 2}));
  // One notch (120) zooms in by 0.8, from a range of 4 to 3.2 about the fixed centre. Two notches
  // out (-240) multiply by 1.1 twice, giving 3.2 * 1.21.
  tracer.Wheel(120, false, 500, 350);  // the centre stays put
  EXPECT_DOUBLE_EQ(tracer.Geometry().XRange(), 3.2);
  EXPECT_DOUBLE_EQ(tracer.Geometry().Window().xmin, -1.6);
  tracer.Wheel(-240, false, 500, 350);
  EXPECT_NEAR(tracer.Geometry().XRange(), 3.2 * 1.21, 1e-12);
}

TEST_F(Tracer, ZoomLimitsNeverCollapseTheWindow) {
  PlotGeometry g({-1, 1, -1, 1}, 1000, 700);
  // After 500 zoom-in notches the range stays within one 0.8 step of kMinZoomRange and not below
  // it.
  for (int i = 0; i < 500; ++i) g.Wheel(120, false, 137, 611);
  EXPECT_GT(g.XRange(), kMinZoomRange * 0.8 - 1e-12);
  EXPECT_LE(g.XRange(), kMinZoomRange);
  // Tiny (-1) and huge (-6000) deltas must both leave the range finite and bounded, here by
  // kMaxZoomRange widened by up to fifty 1.1 steps.
  for (int i = 0; i < 500; ++i) g.Wheel(-1, false, 1, 1);
  for (int i = 0; i < 500; ++i) g.Wheel(-120 * 50, false, 1, 1);
  EXPECT_TRUE(std::isfinite(g.XRange()));
  EXPECT_LT(g.XRange(), kMaxZoomRange * std::pow(1.1, 50) * 1.01);
  // Shift: y only, around 0, rounded to hundredths, never to an empty range.
  PlotGeometry s({-1, 1, 0.01, 0.03}, 100, 100);
  s.Wheel(-120, true, 0, 0);
  EXPECT_GT(s.YRange(), 0);
  s.SetWindow({-1, 1, -2, 2});
  s.Wheel(120, true, 0, 0);
  EXPECT_EQ(s.Window(), (PlotWindow{-1, 1, -1.9, 1.9}));
  for (int i = 0; i < 2000; ++i) s.Wheel(120, true, 0, 0);
  EXPECT_GT(s.YRange(), 0);
  // A 1 x 1 plot and a zero range never reach the mapping.
  PlotGeometry tiny({-1, 1, -1, 1}, 0, -5);
  EXPECT_EQ(tiny.Width(), 1);
  EXPECT_FALSE(tiny.SetWindow({1, 1, -1, 1}));
  EXPECT_FALSE(tiny.SetWindow({-INFINITY, 1, -1, 1}));
  tiny.Pan(1e308, 1e308);
  EXPECT_TRUE(std::isfinite(tiny.XRange()));
}

TEST(TracerGeometry, TickSteps) {
  // Each pair is a range and the tick step expected for it: 100 gives 5, 200 and 250 give 10, 300
  // and 400 give 50.
  const std::pair<double, double> ranges[] = {{10, 1}, {100, 5}, {200, 10}, {250, 10}, {300, 50},
                                              {400, 50}, {0.5, 0.05}, {1, 0.1}, {1e-3, 1e-4}};
  for (auto [range, step] : ranges) EXPECT_NEAR(TickStep(0, range), step, step * 1e-12) << range;
  // A window off zero: ticks at min + k * step.
  const TickValues t = Ticks(0.3, 5.3);
  ASSERT_EQ(t.upward.size(), 9u);
  EXPECT_DOUBLE_EQ(t.upward[0], 0.8);
  EXPECT_DOUBLE_EQ(t.upward[8], 4.8);
  EXPECT_TRUE(t.downward.empty());
  // A step below the values' precision ends anyway.
  EXPECT_LE(Ticks(1e17, 1e17 + 64).upward.size(), 200u);
}

TEST(TracerGeometry, AxesAndDerivativeColours) {
  const PlotGeometry above({-1, 1, 0.5, 2}, 200, 100), left({-3, -1, -1, 1}, 200, 100),
      touching({-1, 1, 0, 1}, 200, 100);
  // When y = 0 is below the window, the x-axis is drawn on the last row, 99, and flagged as
  // outside. A window whose ymin is exactly 0 puts it on that row without the flag.
  EXPECT_EQ(XAxisRow(above).position, 99);
  EXPECT_TRUE(XAxisRow(above).outside);
  EXPECT_EQ(YAxisColumn(left).position, 199);
  EXPECT_TRUE(YAxisColumn(left).outside);
  EXPECT_EQ(XAxisRow(touching).position, 99);
  EXPECT_FALSE(XAxisRow(touching).outside);
  // The largest channel is cut to 5/8 of itself, truncated: 0xFF becomes 0x9F, 0x80 becomes 0x50
  // and 0x0A becomes 0x06. Green wins any tie, blue wins over red, and the alpha is forced to
  // 0xFF.
  const std::pair<std::uint32_t, std::uint32_t> colours[] = {
      {0xFFFF0000, 0xFF9F0000}, {0x00808080, 0xFF805080},  // a tie: green
      {0xFF800080, 0xFF800050},                            // red and blue tie: blue
      {0xFF0A0A00, 0xFF0A0600}, {10, 0xFF000006}, {0xFFFFFFFF, 0xFFFF9FFF}};
  for (auto [c, d] : colours) EXPECT_EQ(DerivativeColour(c), d) << std::hex << c;
}

TEST_F(Tracer, PlanLabelsUseTheSeparatorAndStayInside) {
  tracer.SetNumberForm(2, ',');
  tracer.Open(400, 300);
  // With two digits and ',' a window of -0.5..0.5 must show labels such as "0,1".
  tracer.Geometry().SetWindow({-0.5, 0.5, -1, 1});
  const RedrawPlan plan = tracer.Plan();
  bool sawComma = false;
  for (const auto& l : plan.labels) sawComma |= l.text == "0,1" || l.text == "-0,1";
  EXPECT_TRUE(sawComma);
  // Every tick end lies inside the 400 x 300 image.
  for (const auto& t : plan.ticks) {
    EXPECT_GE(std::min(t.x1, t.x2), 0);
    EXPECT_LE(std::max(t.x1, t.x2), 399);
    EXPECT_GE(std::min(t.y1, t.y2), 0);
    EXPECT_LE(std::max(t.y1, t.y2), 299);
  }
}

// Thirty rounds fill every slot with a random formula, colour and draw flags, then pick a 0 to 16
// digit form and a 1 to 300 pixel image. Forty random events follow, at positions from -50 to 349,
// so many fall outside the image.
TEST_F(Tracer, RandomEventsNeverHangOrCrash) {
  const char* formulas[] = {"x", "1/x", "sqrt(x)", "10^x", "log(x)", "tan(x)", "x^x", "",
                            "sin(1/x)", "x {", "1e308*x", "-x^2"};
  std::mt19937 rng(14);
  for (int round = 0; round < 30; ++round) {
    for (int i = 0; i < kSlots; ++i)
      SetFunction(i, formulas[rng() % std::size(formulas)], static_cast<std::uint32_t>(rng()),
                  rng() % 2, rng() % 2);
    tracer.SetNumberForm(static_cast<int>(rng() % 17), ',');
    tracer.Open(1 + static_cast<int>(rng() % 300), 1 + static_cast<int>(rng() % 300));
    for (int e = 0; e < 40; ++e) {
      const double px = static_cast<double>(rng() % 400) - 50,
                   py = static_cast<double>(rng() % 400) - 50;
      // The deltas 1200000 and -1200000 are ten thousand notches in one wheel event.
      const int deltas[] = {0, 1, -1, 120, -120, 1200000, -1200000};
      switch (rng() % 8) {
        case 0: tracer.SetMode(static_cast<TracerMode>(rng() % 5)); break;
        case 1: tracer.LeftDown(px, py, static_cast<long>(e)); break;
        case 2: tracer.MouseMove(px, py, rng() % 2); break;
        case 3:
          for (double s : tracer.LeftUp(px, py, static_cast<long>(e))) tracer.Coast(s);
          break;
        case 4: tracer.RightDown(px, py); break;
        case 5: tracer.Wheel(deltas[rng() % 7], rng() % 2, px, py); break;
        case 6:
          tracer.SetStartText(std::to_string(static_cast<int>(rng() % 20) - 10));
          tracer.SetEndText(std::to_string(static_cast<int>(rng() % 20) - 10));
          tracer.EnterInField();
          break;
        // Resize may be given 0 in either dimension.
        case 7: tracer.Resize(static_cast<int>(rng() % 50), static_cast<int>(rng() % 50)); break;
      }
      const RedrawPlan plan = tracer.Plan();
      const PlotWindow& w = tracer.Geometry().Window();
      // After every event the window must have positive, finite ranges and the plan at most 800
      // ticks, whatever came before.
      ASSERT_TRUE(tracer.Geometry().XRange() > 0 && std::isfinite(w.xmin) &&
                  tracer.Geometry().YRange() > 0 && std::isfinite(w.ymax));
      ASSERT_LE(plan.ticks.size(), 800u);
    }
  }
}

}  // namespace
}  // namespace orvane::graph
