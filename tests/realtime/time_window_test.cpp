// The Time mode's timers in real time: the window's keys clicked while the stopwatch and
// the countdown run on the Qt host's timers, as the program runs them.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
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
    Click(KeyId::B15);
    Click(KeyId::BMode7);
    ASSERT_EQ(calc.Mode(), kModeTime);
  }
  void Click(KeyId k) { QTest::mouseClick(window->Button(k), Qt::LeftButton); }
  // The time the window shows, in milliseconds.
  double ShownMs() const {
    auto h = ParseHMS(window->DisplayText().toStdString(), calc.State().decimalSep);
    return h ? static_cast<double>(*h) * 3'600'000 : -1;
  }
};

TEST_F(TimeWindow, StopwatchLapStopAndReset) {
  QElapsedTimer clock;
  Click(KeyId::B11);
  clock.start();
  QTest::qWait(300);
  // The display follows the time, a refresh behind at most.
  const double shown = ShownMs();
  const double truth = static_cast<double>(clock.elapsed());
  EXPECT_GT(shown, truth - 100);
  EXPECT_LE(shown, truth + 5);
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
  QElapsedTimer clock;
  Click(KeyId::B34);
  clock.start();
  EXPECT_FALSE(window->Button(KeyId::B12)->isEnabled());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ClockRuns(calc); }, 4000));
  const qint64 took = clock.elapsed();
  EXPECT_GE(took, 1800 - 100 - 5);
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

}  // namespace
}  // namespace orvane::ui
