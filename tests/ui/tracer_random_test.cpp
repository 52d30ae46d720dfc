// Random events on the function tracer: random formulas (good, bad, undefined almost
// everywhere), wheel deltas of 0, ±1 and huge, flicks released in the press's own
// millisecond, sizes down to 1×1, every mode and any text in the bound fields. No crash,
// no hang, and the plot window stays finite with max > min. Under the sanitizers (an
// ORVANE_SANITIZE build) no memory fault either. ORVANE2_RANDOM_EVENTS and
// ORVANE2_RANDOM_SEED make a longer or another run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <memory>
#include <random>

#include "engine/graph/tracer_modes.h"
#include "ui/tracer/plot_widget.h"
#include "ui/tracer/tracer_window.h"
#include "random_events.h"

namespace orvane::ui {
namespace {

class TracerRandom : public ::testing::Test {
 protected:
  std::mt19937 rng{static_cast<unsigned>(EnvNumber("ORVANE2_RANDOM_SEED", 14))};
  graph::TracerFunctions functions;
  std::unique_ptr<FunctionTracerWindow> window;
  QTimer closer;
  unsigned long stamp = 1000;

  void SetUp() override {
    // Menus and message boxes (a refused derivative, Edit, Print) closed from inside.
    StartClosingModals(closer);
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  PlotWidget* Plot() { return window->Plot(); }
  QPoint SomewhereIn(const QWidget* w) {
    return {Pick(std::max(1, w->width())), Pick(std::max(1, w->height()))};
  }

  void OpenWithRandomFormulas() {
    static const char* formulas[] = {
        "",          "x",        "1/x",     "tan(x)",     "sqrt(-x)", "ln(x)",
        "x^1000",    "exp(x*x)", "sin(1/x)", "((",        "x+",       "1e308*x*x",
        "0/0",       "abs(x)-3", "x*sin(x)", "1/(x-1e-9)", "nosuch(x)", "-x^3+2*x",
    };
    window.reset();
    for (auto& f : functions.entries) {
      f.text = formulas[Pick(std::size(formulas))];
      f.derivative.clear();
      f.drawCurve = Pick(4) != 0;
      f.drawDerivative = Pick(2) != 0;
    }
    window = std::make_unique<FunctionTracerWindow>(functions);
    window->resize(400 + Pick(400), 300 + Pick(300));
    window->show();
    QApplication::processEvents();
    window->Prepare(Pick(10), Pick(2) ? '.' : ',');
    Plot()->setMinimumSize(1, 1);
  }

  void Wheel() {
    static const int deltas[] = {0, 1, -1, 120, -120, 1 << 20, -(1 << 20)};
    const QPointF at = SomewhereIn(Plot());
    QWheelEvent e(at, Plot()->mapToGlobal(at), QPoint(), QPoint(0, deltas[Pick(std::size(deltas))]),
                  Qt::NoButton, Pick(2) ? Qt::ShiftModifier : Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(Plot(), &e);
  }

  // Left: a press and a release in the same millisecond or later, with a move or not;
  // right: the mode's right click.
  void Mouse() {
    const QPoint from = SomewhereIn(Plot());
    if (Pick(4) == 0) {
      QTest::mouseClick(Plot(), Qt::RightButton, {}, from);
      return;
    }
    const QPoint to = Pick(2) ? SomewhereIn(Plot()) : from + QPoint(Pick(4001) - 2000, Pick(41) - 20);
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
      QMouseEvent e(type, QPointF(at), Plot()->mapToGlobal(QPointF(at)), button, held,
                    Qt::NoModifier);
      e.setTimestamp(stamp);
      QApplication::sendEvent(Plot(), &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    if (Pick(2)) {
      stamp += static_cast<unsigned long>(Pick(3));
      send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    }
    stamp += Pick(2) ? 0 : static_cast<unsigned long>(Pick(500));
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }

  void Resize() {
    static const QSize sizes[] = {{1, 1}, {2, 1}, {1, 300}, {5, 5}, {600, 1}, {640, 480}};
    const QSize size = sizes[Pick(std::size(sizes))];
    if (Pick(2))
      Plot()->resize(size);
    else
      window->resize(size);
  }

  void Elsewhere() {
    static const char* texts[] = {"", "0", "-1", "1.5", "-", ".", "1e5", "99999999999999", ","};
    switch (Pick(4)) {
      case 0: {
        const auto& modes = graph::TracerModes();
        window->ModeButton(modes[static_cast<size_t>(Pick(static_cast<int>(modes.size())))].mode)
            ->click();
        break;
      }
      case 1: {
        QLineEdit* f = Pick(2) ? window->StartField() : window->EndField();
        if (!f->isVisible()) break;
        f->clear();
        QTest::keyClicks(f, texts[Pick(std::size(texts))]);
        if (Pick(2)) QTest::keyClick(f, Qt::Key_Return);
        break;
      }
      case 2: window->findChild<QPushButton*>("Button6")->click(); break;
      default: OpenWithRandomFormulas();
    }
  }
};

TEST_F(TracerRandom, RandomFormulasAndEventsKeepThePlotWindowFinite) {
  OpenWithRandomFormulas();
  const int events = EnvNumber("ORVANE2_RANDOM_EVENTS", 400);
  for (int i = 0; i < events; ++i) {
    switch (Pick(7)) {
      case 0:
      case 1: Mouse(); break;
      case 2: Wheel(); break;
      case 3: Resize(); break;
      default: Elsewhere();
    }
    QApplication::processEvents();
    const graph::PlotWindow w = window->Model().Geometry().Window();
    ASSERT_TRUE(std::isfinite(w.xmin) && std::isfinite(w.xmax) && std::isfinite(w.ymin) &&
                std::isfinite(w.ymax) && w.xmax > w.xmin && w.ymax > w.ymin)
        << "event " << i << ": " << w.xmin << ".." << w.xmax << " x " << w.ymin << ".." << w.ymax;
    ASSERT_FALSE(window->Plot()->Image().isNull()) << "event " << i;
  }
}

}  // namespace
}  // namespace orvane::ui
