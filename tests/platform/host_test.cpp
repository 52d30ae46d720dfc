// The platform host's own services: clocks, timers on the event loop, sounds, the desktop.
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "engine/calculator/full_calculator.h"
#include "platform/qt_host.h"

namespace orvane::platform {
namespace {

using namespace std::chrono_literals;

// Runs the event loop for `span`.
void Spin(std::chrono::milliseconds span) {
  // qWait keeps handling events while it waits, so timers on the event loop can fire; a plain
  // sleep would not run them.
  QTest::qWait(static_cast<int>(span.count()));
}

class HostTest : public ::testing::Test {
 protected:
  QTemporaryDir sounds;
  int beeps = 0;
  // The beep callback counts beeps, so the tests can see when a sound falls back to a beep; the
  // sounds folder starts empty.
  QtHost host{Config{}, sounds.path(), [this] { ++beeps; }};
};

TEST_F(HostTest, ClocksFollowTheSystemClocks) {
  const auto steadyBefore = std::chrono::steady_clock::now();
  const auto wallBefore = std::chrono::system_clock::now();
  const SteadyTime s1 = host.SteadyNow();
  std::this_thread::sleep_for(2ms);
  const SteadyTime s2 = host.SteadyNow();
  const WallTime w = host.WallNow();
  EXPECT_GE(s1, steadyBefore);
  // After a 2 ms sleep the steady clock must have moved by at least 2 ms; the 5 s bound on wall
  // time allows for a slow machine but rejects a clock far from the system's.
  EXPECT_GE(s2 - s1, 2ms);
  EXPECT_GE(w, wallBefore);
  EXPECT_LT(w - wallBefore, 5s);
}

TEST_F(HostTest, TimerTicksOnTheEventLoopUntilStopped) {
  int ticks = 0;
  const TimerId id = host.StartTimer(2ms, [&] { ++ticks; });
  // A started timer's id is expected to be non-zero.
  EXPECT_NE(id, 0);
  EXPECT_EQ(ticks, 0) << "no tick before the event loop runs";
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000));
  host.StopTimer(id);
  const int atStop = ticks;
  // Once StopTimer returns, no tick may arrive even while the loop runs for 20 ms more.
  Spin(20ms);
  EXPECT_EQ(ticks, atStop);
  host.StopTimer(id);    // stopped already
  host.StopTimer(9999);  // never given
  host.StopTimer(0);
}

TEST_F(HostTest, TimersHaveTheirOwnIdsAndTicks) {
  int a = 0, b = 0;
  const TimerId ia = host.StartTimer(2ms, [&] { ++a; });
  const TimerId ib = host.StartTimer(2ms, [&] { ++b; });
  EXPECT_NE(ia, ib);
  EXPECT_TRUE(QTest::qWaitFor([&] { return a >= 2 && b >= 2; }, 2000));
  host.StopTimer(ia);
  const int aStopped = a, bBefore = b;
  // b must keep counting after a is stopped: stopping one id leaves the other timers running.
  EXPECT_TRUE(QTest::qWaitFor([&] { return b >= bBefore + 3; }, 2000));
  EXPECT_EQ(a, aStopped);
  host.StopTimer(ib);
}

TEST_F(HostTest, ATickMayStopItsOwnTimerAndStartAnother) {
  int first = 0, second = 0;
  TimerId self = 0;
  // self is assigned once StartTimer returns, and the first tick runs only when the loop spins, so
  // by then the callback sees the real id.
  self = host.StartTimer(1ms, [&] {
    ++first;
    host.StopTimer(self);
    host.StartTimer(1ms, [&] { ++second; });
  });
  // second reaching 2 while first stays at 1 shows that the stop inside the callback held and that
  // the timer started there ticks.
  EXPECT_TRUE(QTest::qWaitFor([&] { return second >= 2; }, 2000));
  EXPECT_EQ(first, 1);
}

TEST_F(HostTest, TwoHostsNeverSeeEachOthersTimers) {
  QTemporaryDir otherSounds;
  QtHost other{Config{}, otherSounds.path()};
  FullCalculator mine(host), theirs(other);
  EXPECT_EQ(&mine.GetHost(), &host);
  EXPECT_EQ(&theirs.GetHost(), &other);

  int ticksMine = 0, ticksTheirs = 0;
  const TimerId idMine = mine.GetHost().StartTimer(2ms, [&] { ++ticksMine; });
  const TimerId idTheirs = theirs.GetHost().StartTimer(2ms, [&] { ++ticksTheirs; });
  // Ids are counted per host, so the first timer on each host gets the same number.
  EXPECT_EQ(idMine, idTheirs) << "each host counts its own ids";
  // Stopping "the same" id on one host leaves the other's timer running.
  theirs.GetHost().StopTimer(idTheirs);
  const int stopped = ticksTheirs;
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticksMine >= 3; }, 2000));
  EXPECT_EQ(ticksTheirs, stopped);
  mine.GetHost().StopTimer(idMine);
}

TEST_F(HostTest, DestroyingAHostStopsItsTimers) {
  int ticks = 0;
  {
    // The host is destroyed while its timer is still running; ticks staying at 0 over 15 ms shows
    // that destruction stops it.
    QtHost shortLived{Config{}, sounds.path()};
    shortLived.StartTimer(1ms, [&] { ++ticks; });
  }
  Spin(15ms);
  EXPECT_EQ(ticks, 0);
}

// A PCM wave file of 10 ms of silence.
QByteArray SilentWave() {
  // 441 samples at 44100 Hz make 10 ms, and 16-bit mono takes 2 bytes per sample, giving 882 data
  // bytes.
  const quint32 samples = 441, dataBytes = samples * 2;
  QByteArray w;
  auto u32 = [&w](quint32 v) {
    for (int i = 0; i < 4; ++i) w.append(char((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&w](quint16 v) { w.append(char(v & 0xff)).append(char(v >> 8)); };
  w.append("RIFF");
  // The RIFF size counts the 36 header bytes that follow it plus the data.
  u32(36 + dataBytes);
  w.append("WAVEfmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(44100);
  // The byte rate is 44100 samples × 2 bytes; the next two fields are a block align of 2 and 16
  // bits per sample.
  u32(44100 * 2);
  u16(2);
  u16(16);
  w.append("data");
  u32(dataBytes);
  w.append(QByteArray(dataBytes, '\0'));
  return w;
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST_F(HostTest, SoundsThatCannotPlayBeepInstead) {
  Write(sounds.filePath("alarm.wav"), SilentWave());
  QDir(sounds.path()).mkpath("sub");
  Write(sounds.filePath("sub/inner.wav"), SilentWave());
  // Names that are not plain words are refused even where a file would match. A machine
  // without an audio device beeps for every sound, so that an alarm is heard.
  const int played = QMediaDevices::audioOutputs().isEmpty() ? 1 : 0;
  const struct {
    const char* name;
    int beeps;
  } cases[] = {{"alarm", played},    {"missing", 1},   {"", 1},           {"sub/inner", 1},
               {"../alarm", 1}, {"alarm.wav", 1}, {"/etc/passwd", 1}};
  // beeps is reset before each name, so each count belongs to a single PlaySound call.
  for (const auto& c : cases) {
    beeps = 0;
    host.PlaySound(c.name);
    EXPECT_EQ(beeps, c.beeps) << '"' << c.name << '"';
  }
}

TEST_F(HostTest, ASoundFileThatDoesNotDecodeBeeps) {
  Write(sounds.filePath("broken.wav"), "this is not a wave file");
  host.PlaySound("broken");
  // The first beep may come only after a decode attempt on the event loop, so the test waits up to
  // 3 s for it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return beeps == 1; }, 3000));
  // Known broken now: the next play beeps at once.
  host.PlaySound("broken");
  EXPECT_EQ(beeps, 2);
}

TEST_F(HostTest, OpenWithDesktopRefusesWhatCannotBeOpened) {
  // An empty name, a missing path and a missing file URL must each return false.
  for (const char* what : {"", "/no/such/file.html", "file:///no/such/file.html"})
    EXPECT_FALSE(host.OpenWithDesktop(what)) << what;
}

}  // namespace
}  // namespace orvane::platform
