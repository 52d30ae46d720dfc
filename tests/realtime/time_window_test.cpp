// The Time mode's timers in real time: the window's keys clicked while the stopwatch and
// the countdown run on the Qt host's timers, as the program runs them.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTime>
#include <memory>

#include "engine/calculator/full_calculator.h"
#include "engine/time/clocks.h"
#include "engine/time/hms.h"
#include "platform/qt_host.h"
#include "ui/shell/main_window.h"

namespace orvane::ui {
namespace {

class TimeWindow : public ::testing::Test {
 protected:
  int beeps = 0;
  // No sound folder: the alarm falls back to the beep, which the test counts.
  platform::QtHost host{platform::Config{}, "/nonexistent", [this] { ++beeps; }};
  FullCalculator calc{host};
  std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>(calc, ORVANE_SKIN_ROOT);

  void SetUp() override {
    host.SetAfterTick([this] {
      if (window) window->AfterTick();
    });
    window->ApplySkin("Default");
    window->show();
    // The first paint is the slowest (far slower under ThreadSanitizer): done before any
    // timing starts.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Click(KeyId::B15);
    Click(KeyId::BMode7);
    ASSERT_EQ(calc.Mode(), kModeTime);
    QTest::qWait(20);
  }
  void Type(std::initializer_list<Qt::Key> keys) {
    for (Qt::Key k : keys) QTest::keyClick(window.get(), k);
  }
  // The next time the running display changes, and the true elapsed time right then: the
  // text was computed at the tick just before.
  bool NextRefresh() {
    const QString before = window->DisplayText();
    return QTest::qWaitFor([&] { return window->DisplayText() != before; }, 1000);
  }
  void Click(KeyId k) { QTest::mouseClick(window->Button(k), Qt::LeftButton); }
  // The time the window shows, in milliseconds.
  double ShownMs() const {
    auto h = ParseHMS(window->DisplayText().toStdString(), calc.State().decimalSep);
    return h ? static_cast<double>(*h) * 3'600'000 : -1;
  }
};

TEST_F(TimeWindow, StopwatchLapStopAndReset) {
  // The stopwatch starts somewhere inside the click: one clock before it, one after.
  QElapsedTimer before, after;
  before.start();
  Click(KeyId::B11);
  after.start();
  QTest::qWait(300);
  // The display follows the time, a refresh behind at most.
  ASSERT_TRUE(NextRefresh());
  const double longest = static_cast<double>(before.elapsed());
  const double shortest = static_cast<double>(after.elapsed());
  const double shown = ShownMs();
  EXPECT_GT(shown, shortest - 100);
  EXPECT_LE(shown, longest + 1);
  EXPECT_FALSE(window->Button(KeyId::B62)->isEnabled());
  EXPECT_TRUE(window->Button(KeyId::B12)->isEnabled());

  // A digit typed while it runs changes nothing.
  QTest::keyClick(window.get(), Qt::Key_5);
  QTest::keyClick(window.get(), Qt::Key_Return);
  EXPECT_EQ(calc.X(), 0);

  Click(KeyId::B12);
  ASSERT_FALSE(window->Tape()->Lines().empty());
  EXPECT_TRUE(window->Tape()->Lines().back().endsWith("Lap"));
  QTest::qWait(100);
  Click(KeyId::B13);
  const QString stopped = window->DisplayText();
  EXPECT_NEAR(static_cast<double>(calc.X()) * 3'600'000, ShownMs(), 0.5);
  EXPECT_TRUE(window->Tape()->Lines().back().endsWith("Stop"));
  EXPECT_TRUE(window->Button(KeyId::B62)->isEnabled());
  QTest::qWait(100);
  EXPECT_EQ(window->DisplayText(), stopped);  // nothing arrives after Stop

  Click(KeyId::B11);
  QTest::qWait(100);
  Click(KeyId::B14);
  EXPECT_EQ(window->DisplayText(), "0:00:00,000");
  QTest::qWait(100);
  EXPECT_EQ(window->DisplayText(), "0:00:00,000");
  EXPECT_FALSE(ClockRuns(calc));
}

TEST_F(TimeWindow, CountdownEndsOnTimeAndRings) {
  // 0.0005 h: 1.8 s.
  for (Qt::Key k : {Qt::Key_0, Qt::Key_Period, Qt::Key_0, Qt::Key_0, Qt::Key_0, Qt::Key_5})
    QTest::keyClick(window.get(), k);
  // Started before the click: the countdown cannot begin earlier, however slow the click's
  // repaint.
  QElapsedTimer clock;
  clock.start();
  Click(KeyId::B34);
  EXPECT_FALSE(window->Button(KeyId::B12)->isEnabled());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ClockRuns(calc); }, 4000));
  const qint64 took = clock.elapsed();
  EXPECT_GE(took, 1800 - 100);
  EXPECT_LE(took, 1800 + 100);
  EXPECT_EQ(window->DisplayText(), "0:00:00,000");
  EXPECT_EQ(calc.X(), 0);
  EXPECT_TRUE(window->Button(KeyId::B11)->isEnabled());
  EXPECT_EQ(beeps, 1);
}

TEST_F(TimeWindow, ClosingWhileRunningStopsTheTimers) {
  Click(KeyId::B11);
  QTest::qWait(60);
  window->close();
  EXPECT_FALSE(ClockRuns(calc));
  window.reset();
  QTest::qWait(100);  // no tick reaches a window that is gone
}

TEST_F(TimeWindow, StartGoesOnFromTheStoppedTimeAndLapWhileStoppedDoesNothing) {
  Click(KeyId::B11);
  QTest::qWait(200);
  Click(KeyId::B13);
  const double first = static_cast<double>(calc.X()) * 3'600'000;
  EXPECT_GE(first, 150);
  const auto lines = window->Tape()->Lines().size();
  Click(KeyId::B12);
  EXPECT_EQ(window->Tape()->Lines().size(), lines);

  Click(KeyId::B11);
  ASSERT_TRUE(NextRefresh());
  EXPECT_GE(ShownMs(), first);
  QTest::qWait(200);
  Click(KeyId::B13);
  EXPECT_GE(static_cast<double>(calc.X()) * 3'600'000, first + 150);
  EXPECT_FALSE(ClockRuns(calc));
}

TEST_F(TimeWindow, CountdownStoppedGoesOnAndResetEndsItSilently) {
  // 0.001 h: 3.6 s.
  Type({Qt::Key_0, Qt::Key_Period, Qt::Key_0, Qt::Key_0, Qt::Key_1});
  Click(KeyId::B34);
  ASSERT_TRUE(NextRefresh());
  // A digit typed while it runs changes nothing; only Stop and Reset are enabled.
  Type({Qt::Key_7});
  EXPECT_FALSE(window->Button(KeyId::B11)->isEnabled());
  EXPECT_FALSE(window->Button(KeyId::B12)->isEnabled());
  EXPECT_TRUE(window->Button(KeyId::B13)->isEnabled());
  EXPECT_TRUE(window->Button(KeyId::B14)->isEnabled());
  QTest::qWait(200);
  Click(KeyId::B13);
  const double left = static_cast<double>(calc.X()) * 3'600'000;
  EXPECT_GT(left, 1000);
  EXPECT_LT(left, 3600 - 150);
  EXPECT_TRUE(window->Tape()->Lines().back().endsWith("Stop"));
  EXPECT_TRUE(window->Button(KeyId::B34)->isEnabled());

  // CDW again counts down from what was left.
  Click(KeyId::B34);
  ASSERT_TRUE(NextRefresh());
  EXPECT_LE(ShownMs(), left);
  EXPECT_GT(ShownMs(), left - 500);
  Click(KeyId::B14);
  EXPECT_EQ(window->DisplayText(), "0:00:00,000");
  EXPECT_EQ(calc.X(), 0);
  EXPECT_FALSE(ClockRuns(calc));
  EXPECT_TRUE(window->Button(KeyId::B11)->isEnabled());
  QTest::qWait(150);
  EXPECT_EQ(window->DisplayText(), "0:00:00,000");
  EXPECT_EQ(beeps, 0);
}

TEST_F(TimeWindow, ClosingWhileTheCountdownRunsStopsItWithoutARing) {
  Type({Qt::Key_0, Qt::Key_Period, Qt::Key_0, Qt::Key_0, Qt::Key_0, Qt::Key_1});  // 0.36 s
  Click(KeyId::B34);
  QTest::qWait(60);
  window->close();
  EXPECT_FALSE(ClockRuns(calc));
  window.reset();
  QTest::qWait(500);
  EXPECT_EQ(beeps, 0);
}

TEST_F(TimeWindow, ArmedAlarmRingsOnceAtItsSecond) {
  // Two seconds from now, typed as h, m and s with the unit key.
  const QTime at = QTime::currentTime().addSecs(2);
  auto typeNumber = [&](int n) {
    for (QChar d : QString::number(n)) QTest::keyClick(window.get(), d.toLatin1());
    Click(KeyId::B21);
  };
  typeNumber(at.hour());
  typeNumber(at.minute());
  typeNumber(at.second());
  Click(KeyId::B22);
  Click(KeyId::B24);
  EXPECT_TRUE(window->StatusText().endsWith("    Alarm On"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return beeps > 0; }, 4000));
  QTest::qWait(1200);
  EXPECT_EQ(beeps, 1);
  Click(KeyId::B24);
  EXPECT_TRUE(window->StatusText().endsWith("    Alarm Off"));
}

}  // namespace
}  // namespace orvane::ui
