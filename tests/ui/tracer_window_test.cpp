// The function tracer's real windows on the offscreen platform: opened by the Graph key,
// clicked, dragged and wheeled as a user does, its settings taken over, printed to PDF,
// and its pixels probed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QPrinter>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

#include "engine/graph/compiled_function.h"
#include "golden_image.h"
#include "qt_print.h"
#include "ui/tracer/colour_selector.h"
#include "ui/tracer/plot_painter.h"
#include "ui/tracer/plot_widget.h"
#include "ui/tracer/settings_dialog.h"
#include "ui/tracer/tracer_print.h"
#include "ui/tracer/tracer_window.h"
#include "window_fixture.h"

namespace orvane::ui {
namespace {

using graph::TracerMode;

// Runs `act` on the next modal window to open (after `exec` has started).
void OnNextModal(std::function<void(QWidget*)> act) {
  // A zero-delay single shot runs from the event loop, so it fires only once the modal's own loop
  // is spinning and activeModalWidget can find it. If no modal is up, `act` is skipped and the
  // test's later expectations fail instead.
  QTimer::singleShot(0, [act] {
    QWidget* w = QApplication::activeModalWidget();
    if (w) act(w);
  });
}

// Tests fill `functions` before calling Open, because the window is built from it and reads it
// from then on.
class TracerWindowTest : public ::testing::Test {
 protected:
  graph::TracerFunctions functions;
  std::unique_ptr<FunctionTracerWindow> window;

  // Prepare runs only after the window is shown and pending events are handled; the decimals and
  // separator go straight to it. The default of 6 decimals is why results read like "X=1.414214".
  void Open(int decimals = 6, char sep = '.') {
    window = std::make_unique<FunctionTracerWindow>(functions);
    window->resize(820, 640);
    window->show();
    QApplication::processEvents();
    window->Prepare(decimals, sep);
  }
  graph::FunctionTracer& Model() { return window->Model(); }
  PlotWidget* Plot() { return window->Plot(); }
  // Maps plot coordinates to a pixel of the plot widget through the model's current geometry,
  // rounding each axis to the nearest pixel. If ColumnOf gives 512.6, the column is 513.
  QPoint At(double x, double y) {
    const auto& g = Model().Geometry();
    return QPoint(static_cast<int>(std::lround(g.ColumnOf(x))),
                  static_cast<int>(std::lround(g.RowOf(y))));
  }
  void LeftClick(QPoint p) { QTest::mouseClick(Plot(), Qt::LeftButton, {}, p); }
  void RightClick(QPoint p) { QTest::mouseClick(Plot(), Qt::RightButton, {}, p); }
  std::vector<std::string> Box() { return Model().Result().Lines(); }
  QRgb Pixel(QPoint p) { return Plot()->Image().pixel(p); }
};

// Fn (B25) then B81 opens the tracer. The modal handler is queued before the B81 click because
// that click blocks inside the modal's loop. The caption is cleared after each pass so the second
// pass can't pass on the first pass's title.
TEST(TracerFromMainWindow, GraphKeyOpensTheTracerModally) {
  FullCalculator calc;
  MainWindow mainWindow{calc, ORVANE_SKIN_ROOT};
  mainWindow.ApplySkin("Default");
  mainWindow.show();
  mainWindow.SetTracerFunctions(&calc.Tracer());
  QString caption;
  QWidget* first = nullptr;
  for (int level = 1; level <= 2; ++level) {
    QTest::mouseClick(mainWindow.Button(KeyId::B25), Qt::LeftButton);  // Fn
    OnNextModal([&](QWidget* w) {
      caption = w->windowTitle();
      if (!first) first = w;
      EXPECT_EQ(w, first);  // made once, kept
      w->close();
    });
    QTest::mouseClick(mainWindow.Button(KeyId::B81), Qt::LeftButton);
    EXPECT_EQ(caption, "Graphic");
    caption.clear();
  }
  ASSERT_NE(mainWindow.Tracer(), nullptr);
  EXPECT_EQ(mainWindow.Tracer()->Hint()->text(), "Click on a curve to select it");
}

// Four entries with their derivative flag set give eight curves. Indices 0 to 3 are the typed
// formulas; 4 to 7 are the derivatives, read back from the entries after Open because they are
// passed in empty.
TEST_F(TracerWindowTest, ClicksPickEachOfEightCurves) {
  // Two curves share a colour and one is the slot's own black (10, alpha 0).
  const char* texts[] = {"0.5*x+3", "-0.5*x+1", "1.5*x-2", "-2*x-3"};
  const std::uint32_t colours[] = {0xFFFF0000, 0xFFFF0000, 10, 0xFF00A000};
  for (int i = 0; i < 4; ++i) functions.entries[static_cast<size_t>(i)] = {texts[i], "", colours[i], true, true};
  Open();
  const auto plan = Model().Plan();
  ASSERT_EQ(plan.curves.size(), 8u);
  for (const auto& curve : plan.curves) {
    SCOPED_TRACE(curve.index);
    const std::string text = curve.index < 4 ? texts[curve.index]
                                             : functions.entries[static_cast<size_t>(curve.index - 4)].derivative;
    const graph::CompiledFunction f(text);
    // A point of this curve at least 12 pixels from every other curve.
    bool clicked = false;
    // Scans x in steps of 0.05 and clicks the first point that is at least 5 px from the top and
    // bottom edges. Each other curve is sampled over x±0.3 in steps of 0.02, and every sample must
    // land more than 12 px away.
    for (double x = -4.5; x <= 4.5 && !clicked; x += 0.05) {
      const QPoint p = At(x, *f(x));
      if (p.y() < 5 || p.y() > Plot()->height() - 5) continue;
      bool alone = true;
      for (const auto& other : plan.curves) {
        if (other.index == curve.index) continue;
        const std::string o = other.index < 4 ? texts[other.index]
                                              : functions.entries[static_cast<size_t>(other.index - 4)].derivative;
        const graph::CompiledFunction g(o);
        for (double dx = -0.3; dx <= 0.3; dx += 0.02)
          alone &= std::hypot(At(x + dx, *g(x + dx)).x() - p.x(), At(x + dx, *g(x + dx)).y() - p.y()) > 12;
      }
      if (!alone) continue;
      LeftClick(p);
      clicked = true;
    }
    ASSERT_TRUE(clicked);
    // The click must select that exact curve, even where another curve has the same colour.
    EXPECT_EQ(Model().Current().index, curve.index);
  }
}

TEST_F(TracerWindowTest, RightClicksInEachMode) {
  functions.entries[0] = {"x^2-2", "", 0xFF0000FF, true, false};
  functions.entries[1] = {"x", "", 0xFFFF0000, true, false};
  Open();
  auto mode = [&](TracerMode m) { QTest::mouseClick(window->ModeButton(m), Qt::LeftButton); };
  mode(TracerMode::Root);
  EXPECT_EQ(window->Hint()->text(),
            "Left click to select the curve then right click near zero to find the root.");
  // The left click near x=1.4 selects x^2-2. The right click at (1.4, 0) finds its root √2,
  // printed with 6 decimals.
  LeftClick(At(1.4, 1.4 * 1.4 - 2));
  RightClick(At(1.4, 0));
  // The marker being set is checked as well as the printed text.
  EXPECT_EQ(Box(), (std::vector<std::string>{"X=1.414214", "Y=0.000000"}));
  ASSERT_TRUE(Model().Plan().marker.has_value());

  mode(TracerMode::Extremum);
  // Switching mode empties the result box.
  EXPECT_TRUE(Box().empty());
  LeftClick(At(1.4, 1.4 * 1.4 - 2));
  // A right click near x=1 on x^2-2 finds the minimum at (0, −2).
  RightClick(At(1, 0));
  EXPECT_EQ(Box(), (std::vector<std::string>{"X=0.000000", "Y=-2.000000"}));

  // The curve picked before stays the first; one click adds the second.
  mode(TracerMode::Intersection);
  LeftClick(At(-3, -3));
  // x^2−2 = x at x=−1 and x=2; the right click near x=2 picks the second.
  RightClick(At(2, 0));
  EXPECT_EQ(Box(), (std::vector<std::string>{"X=2.000000", "Y=2.000000"}));

  mode(TracerMode::Integral);
  EXPECT_TRUE(window->StartField()->isVisible());
  QTest::keyClicks(window->StartField(), "3");
  QTest::keyClicks(window->EndField(), "0");
  // The integral of x from 0 to 3 is 9/2 = 4.5. The box lists the upper bound, the value and then
  // the lower bound.
  LeftClick(At(1, 1));  // picks x and integrates 3..0, swapped
  EXPECT_EQ(window->StartField()->text(), "0");
  EXPECT_EQ(window->EndField()->text(), "3");
  EXPECT_EQ(Box(), (std::vector<std::string>{"3", "F(x)dx=4.500000", "0"}));
  EXPECT_TRUE(Model().ShadingOn());
  // Typing switches the shading off; Enter in the end field integrates again.
  QTest::keyClick(window->EndField(), Qt::Key_Backspace);
  QTest::keyClicks(window->EndField(), "2");
  EXPECT_FALSE(Model().ShadingOn());
  // After the edit the bounds are 0 and 2, so the integral of x is 4/2 = 2.
  QTest::keyClick(window->EndField(), Qt::Key_Return);
  EXPECT_EQ(Box()[1], "F(x)dx=2.000000");
  EXPECT_TRUE(Model().ShadingOn());

  mode(TracerMode::Trace);
  EXPECT_FALSE(window->StartField()->isVisible());
  LeftClick(At(-3, -3));
  // Only a mouse move follows the selection, so hovering alone is enough to update the trace
  // readout.
  QTest::mouseMove(Plot(), At(2, 2));
  EXPECT_EQ(Box().size(), 2u);
  EXPECT_EQ(Box()[0].substr(0, 4), "X=2.");
}

TEST_F(TracerWindowTest, DragFlickAndWheel) {
  Open();
  const graph::PlotWindow start = Model().Geometry().Window();
  QTest::mousePress(Plot(), Qt::LeftButton, {}, QPoint(300, 200));
  QTest::mouseMove(Plot(), QPoint(350, 200));
  // The 300 ms delay before release makes this a slow drag. Dragging 50 px right moves the view
  // left by 50 pixel widths: with a range of 10 over 800 px, xmin drops by 0.625.
  QTest::mouseRelease(Plot(), Qt::LeftButton, {}, QPoint(350, 200), 300);  // slow: no flick
  const double perPixel = (start.xmax - start.xmin) / Plot()->width();
  EXPECT_NEAR(Model().Geometry().Window().xmin, start.xmin - 50 * perPixel, 1e-9);
  // A quick flick keeps moving in the same direction.
  const double before = Model().Geometry().Window().xmin;
  QTest::mousePress(Plot(), Qt::LeftButton, {}, QPoint(300, 200));
  QTest::mouseMove(Plot(), QPoint(340, 200));
  // Released at once, so it counts as a flick. xmin must fall by more than the 40 px the pointer
  // actually moved.
  QTest::mouseRelease(Plot(), Qt::LeftButton, {}, QPoint(340, 200));
  EXPECT_LT(Model().Geometry().Window().xmin, before - 40 * perPixel - 1e-9);

  auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
    const QPointF pos(Plot()->width() / 2.0, Plot()->height() / 2.0);
    QWheelEvent e(pos, Plot()->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(Plot(), &e);
  };
  // After this button the window is the square from −2 to 2 on both axes.
  QTest::mouseClick(window->findChild<QPushButton*>("Button6"), Qt::LeftButton);
  EXPECT_EQ(Model().Geometry().Window(), (graph::PlotWindow{-2, 2, -2, 2}));
  // A zero wheel delta leaves the window unchanged.
  wheel(0, {});
  EXPECT_EQ(Model().Geometry().Window(), (graph::PlotWindow{-2, 2, -2, 2}));
  // One notch (120) with no modifier takes the x range from 4 to 3.2, a factor of 0.8.
  wheel(120, {});
  EXPECT_NEAR(Model().Geometry().XRange(), 3.2, 1e-9);
  wheel(120, Qt::ShiftModifier);
  EXPECT_NEAR(Model().Geometry().Window().ymax, 1.52, 1e-9);  // 1.6 * 0.9524 to hundredths
}

TEST_F(TracerWindowTest, PixelProbes) {
  functions.entries[0] = {"x", "", 0xFF0000FF, true, false};
  functions.entries[1] = {"2", "", 10, true, false};  // the slot's black is painted opaque
  Open();
  // The mode is set on the model directly here, not through its button.
  Model().SetMode(TracerMode::Root);
  LeftClick(At(-1, -1));
  // Selects y=x and finds its root at 0, so the marker sits on the axes' crossing.
  RightClick(At(0.5, 0));
  window->Redraw();
  const auto plan = Model().Plan();
  // Axes in black through the origin, a curve pixel in each colour.
  EXPECT_EQ(Pixel(QPoint(plan.yAxis.position, 5)), 0xFF000000u);
  EXPECT_EQ(Pixel(QPoint(Plot()->width() - 3, plan.xAxis.position)), 0xFF000000u);
  EXPECT_EQ(Pixel(At(3, 3)), 0xFF0000FFu);
  // Colour 10 comes out as 0xFF00000A: the alpha is forced opaque and the low byte is kept.
  EXPECT_EQ(Pixel(At(-3, 2)), 0xFF00000Au);
  // The marker: 0x7FFF0000 over the plot at the root's place (on the axes' crossing it
  // blends with black; a pixel beside it blends with the background).
  const QPoint m = At(0, 0) + QPoint(-3, -3);
  const QColor c = QColor::fromRgba(Pixel(m));
  // The red expected is (255·127 + 220·128)/255 ≈ 237 and the green 220·128/255 ≈ 110. A ±2
  // tolerance covers rounding in the blend.
  EXPECT_NEAR(c.red(), (0xFF * 0x7F + 0xDC * 0x80) / 0xFF, 2);
  EXPECT_NEAR(c.green(), 0xDC * 0x80 / 0xFF, 2);
  // The legend's highlight behind the selected curve's line.
  const QColor h = QColor::fromRgba(Pixel(QPoint(graph::kLegendLeft + 28, graph::kLegendTop + 11)));
  EXPECT_GT(h.red(), 0xF0);
  EXPECT_LT(h.blue(), 0xD0);
  // Shading: 0x4B of the curve's colour over the background.
  Model().SetMode(TracerMode::Integral);
  QTest::keyClicks(window->StartField(), "1");
  QTest::keyClicks(window->EndField(), "3");
  LeftClick(At(-1, -1));
  ASSERT_TRUE(Model().ShadingOn());
  // (2, 1) lies under y=x (1 < 2) and between the bounds 1 and 3, so it is inside the shaded area.
  const QColor s = QColor::fromRgba(Pixel(At(2, 1)));
  // The blue expected is (255·75 + 220·180)/255 ≈ 230 and the red 220·180/255 ≈ 155.
  EXPECT_NEAR(s.blue(), (0xFF * 0x4B + 0xDC * (0xFF - 0x4B)) / 0xFF, 2);
  EXPECT_NEAR(s.red(), 0xDC * (0xFF - 0x4B) / 0xFF, 2);
  // Outside the window the axis is red at the edge.
  Model().Geometry().SetWindow({1, 3, -1, 1});
  window->Redraw();
  EXPECT_EQ(Pixel(QPoint(0, 5)), 0xFFFF0000u);
}

// Four curves with their derivatives, a shaded integral and the legend, as a whole picture.
TEST_F(TracerWindowTest, TracerGoldenFourCurvesAndAnIntegral) {
  functions.entries[0] = {"sin(x)", "", 0xFF0000FF, true, true};
  functions.entries[1] = {"x^2/4-1", "", 0xFFC00000, true, true};
  functions.entries[2] = {"exp(-x^2)", "", 0xFF008000, true, false};
  functions.entries[3] = {"1/x", "", 0xFF800080, true, false};
  Open();
  // The plot is resized before the click so that At maps with the 600x420 geometry. The size is
  // set again just before the redraw that is compared with the golden image.
  Model().Resize(600, 420);
  Model().SetMode(TracerMode::Integral);
  QTest::keyClicks(window->StartField(), "-1");
  QTest::keyClicks(window->EndField(), "2");
  LeftClick(At(0.5, std::sin(0.5)));
  Model().Resize(600, 420);
  window->Redraw();
  ASSERT_TRUE(Model().ShadingOn());
  ExpectLikeGolden(Plot()->Image(), "tracer_four_curves");
}

// 1/x and tan(x) have poles and their colour has alpha 0. The image must match each requested size
// exactly, down to 1x1.
TEST_F(TracerWindowTest, TinySizesAndRandomFormulasNeverCrash) {
  functions.entries[0] = {"1/x", "", 0xFF0000FF, true, true};
  functions.entries[1] = {"tan(x)", "", 0x00FF0000, true, true};
  Open();
  for (QSize s : {QSize(1, 1), QSize(2, 1), QSize(1, 300), QSize(5, 5)}) {
    Model().Resize(s.width(), s.height());
    window->Redraw();
    EXPECT_EQ(Plot()->Image().size(), s);
  }
}

TEST(TracerSettings, RoundTripAndRefusal) {
  graph::TracerFunctions functions;
  FunctionSettingsDialog dialog(functions);
  EXPECT_EQ(dialog.windowTitle(), "Settings");
  EXPECT_EQ(dialog.PenSizeLabel()->text(), "Curve pen size: 3 px");
  dialog.Equation(0)->setText("x^2");
  dialog.DerivativeBox(0)->setChecked(true);
  dialog.CurveBox(0)->setChecked(true);
  dialog.CurveBox(1)->setChecked(true);  // empty slot: stored cleared
  // This colour, opaque black, is read back below as 30.
  dialog.Colour(2)->SetColour(0xFF000000);
  dialog.Equation(2)->setText("sin(x)");
  dialog.PenSize()->setValue(5);
  EXPECT_EQ(dialog.PenSizeLabel()->text(), "Curve pen size: 5 px");
  // Accepting runs the take-over, which derives "2*x" from x^2 and stores the flags and the pen
  // size.
  dialog.done(QDialog::Accepted);
  ASSERT_TRUE(dialog.LastTakeOver().ok);
  EXPECT_EQ(functions.entries[0].derivative, "2*x");
  EXPECT_TRUE(functions.entries[0].drawDerivative);
  EXPECT_FALSE(functions.entries[1].drawCurve);
  EXPECT_EQ(functions.entries[2].colour, 30u);
  EXPECT_EQ(functions.penSize, 5);

  // A formula the engine refuses: the message, the field focused, nothing changed.
  dialog.show();
  const graph::TracerFunctions before = functions;
  dialog.Equation(3)->setText("abs(x)");
  QString message;
  OnNextModal([&](QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) message = box->text();
    w->close();
  });
  // abs(x) has no derivative here. The refusal message comes up modally, the dialog stays open and
  // no entry changes.
  dialog.done(QDialog::Accepted);
  EXPECT_EQ(message, "Can't differentiate");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(functions, before);
  EXPECT_EQ(dialog.focusWidget(), dialog.Equation(3));
}

TEST(TracerSettings, ColourSelectorPaletteAutomaticAndMoreColours) {
  ColourSelector selector;
  QRgb chosen = 0;
  QObject::connect(&selector, &ColourSelector::ColourChosen, [&](QRgb c) { chosen = c; });
  auto* swatch = selector.menu()->findChild<QToolButton*>("Palette3");
  ASSERT_NE(swatch, nullptr);
  swatch->click();
  // The swatch named Palette3 emits entry 3 of the palette.
  EXPECT_EQ(chosen, ColourSelector::Palette()[3]);
  selector.menu()->findChild<QAction*>("Automatic")->trigger();
  EXPECT_EQ(selector.Colour(), 0xFF000000u);
  // The handler is queued before the trigger, since the trigger blocks in the colour dialog's loop
  // until it closes.
  OnNextModal([](QWidget* w) {
    auto* dialog = qobject_cast<QColorDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
    dialog->accept();
  });
  selector.menu()->findChild<QAction*>("MoreColors")->trigger();
  // The colour accepted in the dialog comes back with an opaque alpha.
  EXPECT_EQ(selector.Colour(), 0xFF123456u);
}

TEST_F(TracerWindowTest, PrintsToPdf) {
  functions.entries[0] = {"sin(x)", "", 0xFF0000FF, true, true};
  Open();
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("tracer.pdf"));
  // The PDF must exist, start with "%PDF" and hold more than 2000 bytes, so a page was actually
  // drawn.
  ASSERT_TRUE(window->PrintTo(printer));
  EXPECT_EQ(printer.docName(), "Print Function");
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  QFile pdf(dir.filePath("tracer.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(4) == "%PDF");
  EXPECT_GT(pdf.size(), 2000);
}

TEST(TracerPrint, FitsThePageKeepingProportions) {
  struct Case {
    QSize image, page, printed;
  };
  const Case cases[] = {
      {{400, 300}, {1000, 800}, {1000, 750}},   // small and wide: to the page width
      {{300, 400}, {1000, 800}, {600, 800}},    // small and tall: to the page height
      {{2000, 500}, {1000, 800}, {1000, 250}},  // too wide
      {{500, 2000}, {1000, 800}, {200, 800}},   // too tall
      {{1000, 1000}, {1000, 800}, {800, 800}},  // as wide, taller
  };
  // The scale is the smaller of page/image for width and height, and it applies upward too. For
  // example, 400x300 on 1000x800 gives min(2.5, 2.67) = 2.5, so 1000x750; 1000x1000 gives 0.8, so
  // 800x800.
  for (const Case& c : cases) EXPECT_EQ(PrintedSize(c.image, c.page), c.printed) << c.image.width();
}

}  // namespace
}  // namespace orvane::ui

namespace orvane::ui {
namespace {

// Four curves, their derivatives, an integral shaded: saved for a look by eye when
// ORVANE_SHOT_DIR names a folder.
TEST_F(TracerWindowTest, ScreenshotForTheEye) {
  const char* texts[] = {"sin(x)*2", "x^2/4-2", "exp(-x^2)*3", "x^3/10"};
  const std::uint32_t colours[] = {0xFFE02020, 0xFF20A020, 0xFF2040E0, 0xFFB020B0};
  for (size_t i = 0; i < 4; ++i) functions.entries[i] = {texts[i], "", colours[i], true, true};
  Open();
  QTest::mouseClick(window->ModeButton(TracerMode::Integral), Qt::LeftButton);
  // The active mode is shown through the "active" property on its button.
  EXPECT_TRUE(window->ModeButton(TracerMode::Integral)->property("active").toBool());
  QTest::keyClicks(window->StartField(), "-1");
  QTest::keyClicks(window->EndField(), "2");
  // (0, 3) is the peak of exp(−x²)·3, which is entry 2.
  LeftClick(At(0, 3));  // exp(-x^2)*3 at its top
  EXPECT_EQ(Model().Current().index, 2);
  EXPECT_TRUE(Model().ShadingOn());
  const QByteArray dir = qgetenv("ORVANE_SHOT_DIR");
  // The picture is saved only when the variable is set and not empty.
  if (!dir.isEmpty()) window->grab().save(QString::fromLocal8Bit(dir) + "/tracer.png");
}

}  // namespace
}  // namespace orvane::ui
