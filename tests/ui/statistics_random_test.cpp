// Random events on the statistics window: wheel deltas of 0 and ±1 beside real ones,
// flicks released in the press's own millisecond, sizes down to 1×1, any text in any
// field, pages, families, fit methods. No crash, no hang, and the plot window of each page
// stays finite with max > min. Under the sanitizers (an ORVANE_SANITIZE build) no memory
// fault either. ORVANE2_RANDOM_EVENTS and ORVANE2_RANDOM_SEED make a longer or another run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <random>
#include <vector>

#include "engine/stats/plot_window.h"
#include "ui/stats/statistic_window.h"
#include "window_fixture.h"
#include "random_events.h"

namespace orvane::ui {
namespace {

class StatisticsRandom : public Window {
 protected:
  std::mt19937 rng{static_cast<unsigned>(EnvNumber("ORVANE2_RANDOM_SEED", 13))};
  QTimer closer;
  StatisticWindow* s = nullptr;
  qint64 clock = 1000;

  void SetUp() override {
    Window::SetUp();
    // The data editor opens modally from "Edit Data": closed from inside its loop.
    StartClosingModals(closer, false);
    const std::vector<stats::Real> xs{1, 2, 3, 5, 8}, ys{2, 4.5, 6, 11, 15};
    calc.Statistics().Replace(xs, ys);
    Clicks({KeyId::B15, KeyId::BMode4, KeyId::B25, KeyId::B25, KeyId::B31});
    s = window.Statistics();
    ASSERT_NE(s, nullptr);
    s->now = [this] { return clock; };
    s->Plot()->setMinimumSize(1, 1);
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  QPoint SomewhereIn(const QWidget* w) {
    return {Pick(std::max(1, w->width())), Pick(std::max(1, w->height()))};
  }

  void Wheel() {
    static const int deltas[] = {0, 1, -1, 0, 120, -120, 240, -2400, 1 << 20};
    const QPointF at = SomewhereIn(s->Plot());
    const QPoint delta = Pick(4) ? QPoint(0, deltas[Pick(std::size(deltas))])
                                 : QPoint(deltas[Pick(std::size(deltas))], 0);
    QWheelEvent e(at, s->Plot()->mapToGlobal(at), QPoint(), delta, Qt::NoButton,
                  Pick(2) ? Qt::ShiftModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(s->Plot(), &e);
  }

  // A press and a release, in the same millisecond or later, with a move between or not.
  void Flick() {
    PlotView* plot = s->Plot();
    const QPoint from = SomewhereIn(plot);
    const QPoint to = Pick(3) ? SomewhereIn(plot) : from + QPoint(Pick(4001) - 2000, Pick(41) - 20);
    QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, from);
    if (Pick(2)) {
      clock += Pick(3);
      QMouseEvent move(QEvent::MouseMove, QPointF(to), plot->mapToGlobal(QPointF(to)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(plot, &move);
    }
    clock += Pick(2) ? 0 : Pick(400);
    QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, to);
  }

  void Resize() {
    static const QSize sizes[] = {{1, 1}, {2, 1}, {1, 300}, {3, 3}, {400, 1}, {640, 480}};
    const QSize size = sizes[Pick(std::size(sizes))];
    if (Pick(2))
      s->Plot()->resize(size);
    else
      s->resize(size);
  }

  void TypeText() {
    static const char* texts[] = {"",      "0",    "-1",    "1",       "2.5",    "1e308",
                                  "-1e308", "1e-320", "nan", "inf",    "abc",    "1,5",
                                  "99999999999", "-0", "0.000001", "3", "1e5", "."};
    QList<QLineEdit*> edits;
    for (QLineEdit* e : s->findChildren<QLineEdit*>())
      if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) edits << e;
    if (edits.isEmpty()) return;
    QLineEdit* e = edits[Pick(edits.size())];
    e->clear();
    QTest::keyClicks(e, texts[Pick(std::size(texts))]);
    if (Pick(2)) QTest::keyClick(e, Qt::Key_Return);
  }

  void Choose() {
    switch (Pick(5)) {
      case 0: s->Pages()->setCurrentIndex(Pick(2)); break;
      case 1: {
        QList<QRadioButton*> radios;
        for (QRadioButton* r : s->findChildren<QRadioButton*>())
          if (r->isVisible() && r->isEnabled()) radios << r;
        if (!radios.isEmpty()) radios[Pick(radios.size())]->click();
        break;
      }
      case 2: {
        QComboBox* f = s->Families();
        if (!f->isVisible()) break;
        const int i = Pick(f->count());
        f->setCurrentIndex(i);
        emit f->activated(i);
        break;
      }
      case 3: s->Coefficients()->setValue(Pick(12) - 1); break;
      default:
        // Edit Data opens the editor modally; Close hides the window, and Reg shows it again.
        if (Pick(2) && s->Button("BEdit")->isVisible())
          s->Button("BEdit")->click();
        else if (Pick(4) == 0) {
          s->Button("BClose")->click();
          Click(KeyId::B31);
        }
    }
  }
};

TEST_F(StatisticsRandom, RandomEventsKeepBothPlotWindowsUsable) {
  ASSERT_NE(s, nullptr);
  const int events = EnvNumber("ORVANE2_RANDOM_EVENTS", 400);
  for (int i = 0; i < events; ++i) {
    switch (Pick(6)) {
      case 0: Wheel(); break;
      case 1: Flick(); break;
      case 2: Resize(); break;
      case 3: TypeText(); break;
      default: Choose();
    }
    QApplication::processEvents();
    ASSERT_EQ(window.Statistics(), s) << "event " << i;
    const stats::PlotWindow r = s->Regression().Window();
    ASSERT_TRUE(stats::Usable(r)) << "event " << i << ": regression " << static_cast<double>(r.xmin)
                                  << ".." << static_cast<double>(r.xmax) << " x "
                                  << static_cast<double>(r.ymin) << ".."
                                  << static_cast<double>(r.ymax);
    const stats::PlotWindow d = s->Distribution().Window();
    ASSERT_TRUE(stats::Usable(d)) << "event " << i << ": distribution "
                                  << static_cast<double>(d.xmin) << ".."
                                  << static_cast<double>(d.xmax) << " x "
                                  << static_cast<double>(d.ymin) << ".."
                                  << static_cast<double>(d.ymax);
  }
  // Still answers: a fresh fit shows on the Regression page.
  s->Pages()->setCurrentIndex(0);
  EXPECT_FALSE(s->FieldText("EMean1").isEmpty());
}

}  // namespace
}  // namespace orvane::ui
