#pragma once
// What the engine asks of the world outside it and needs an answer to, or a service from.
// What needs no answer (a beep, a message on the display, "open the tracer") goes through
// the calculator's event list instead (see EventKind).
//
// The owner of a calculator gives it a host: the desktop program its Qt host
// (src/platform, src/ui), orvane2-cli a terminal host, a test a recording host that
// answers from a script. There is no process-wide host: two calculators in one process
// never see each other's.
//
// Threads: the engine calls every function on the thread that presses its keys (the
// window's event thread), and the host calls back (timer ticks) on that same thread.
// Nothing here may be called from a worker thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvane {

using SteadyTime = std::chrono::steady_clock::time_point;
using WallTime = std::chrono::system_clock::time_point;

// An exchange rate, or why there is none.
struct RateAnswer {
  bool ok = false;
  double rate = 0;    // how many units of `to` one unit of `from` buys
  std::string error;  // when !ok: a sentence the user reads ("The exchange-rate service ...")
};

using TimerId = std::int64_t;  // 0 is never a timer

class Host {
 public:
  virtual ~Host() = default;

  // A monotonic clock for elapsed times (stopwatch, countdown). Never fails.
  virtual SteadyTime SteadyNow() = 0;
  // The time of day (alarm). Never fails.
  virtual WallTime WallNow() = 0;
  // How far the local clock is ahead of UTC at `t` (the alarm rings by the local time of
  // day). By default the machine's time zone.
  virtual std::chrono::seconds UtcOffset(WallTime t);

  // The rate from one currency to another (ISO codes, "USD"). Called by a currency key.
  // Blocks until the answer or a failure: a dead network, an unknown code or a timeout
  // come back as !ok with a reason; it never throws. It may take seconds: the desktop
  // host waits in a local event loop that keeps the windows painted but holds back user
  // input, shows a busy cursor, and gives up after its timeout.
  virtual RateAnswer ExchangeRate(std::string_view from, std::string_view to) = 0;

  // A line typed by the user in answer to `prompt` (a program's Readln). Cancel, or no
  // one to ask, gives "". Blocks (modal dialog on the desktop).
  virtual std::string ReadLine(std::string_view prompt) = 0;

  // A yes/no question; true for yes. No one to ask gives false.
  virtual bool AskYesNo(std::string_view question) = 0;

  // Plays a named sound ("alarm": the program's Alarm folder) without waiting for it to
  // end. When the sound cannot be played, the host beeps instead.
  virtual void PlaySound(std::string_view name) = 0;

  // Opens a URL or a local file with the desktop's program for it. False when nothing
  // took it; the caller then tells the user.
  virtual bool OpenWithDesktop(std::string_view urlOrPath) = 0;

  // Calls `tick` every `period` on the engine's thread until StopTimer. Returns the
  // timer's id (never 0). A host without an event loop may never call `tick`.
  virtual TimerId StartTimer(std::chrono::milliseconds period, std::function<void()> tick) = 0;
  // Stops a timer; an id already stopped or never given is ignored.
  virtual void StopTimer(TimerId id) = 0;
};

// The host of a calculator whose owner gave none (a quick test, a benchmark): real
// clocks, no network, nobody to ask, silent sounds, timers that never fire.
class OfflineHost : public Host {
 public:
  SteadyTime SteadyNow() override { return std::chrono::steady_clock::now(); }
  WallTime WallNow() override { return std::chrono::system_clock::now(); }
  RateAnswer ExchangeRate(std::string_view, std::string_view) override {
    return {false, 0, "No exchange-rate service is available."};
  }
  std::string ReadLine(std::string_view) override { return {}; }
  bool AskYesNo(std::string_view) override { return false; }
  void PlaySound(std::string_view) override {}
  bool OpenWithDesktop(std::string_view) override { return false; }
  TimerId StartTimer(std::chrono::milliseconds, std::function<void()>) override { return ++lastTimer_; }
  void StopTimer(TimerId) override {}

 private:
  TimerId lastTimer_ = 0;
};

}  // namespace orvane
