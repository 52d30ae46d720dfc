#pragma once
// orvane2-cli's host: real clocks, and timers that run while a `wait:MS` token lets time
// pass. Standard input carries the keys (and a --run program's Readln, which the script
// engine reads itself), so there is no one to ask; there is no desktop.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/host.h"

namespace orvane::cli {

class TerminalHost final : public OfflineHost {
 public:
  // The rates given with --rate, by "FROM:TO": these pairs are asked of no service.
  std::map<std::string, double> rates;
  // The configured exchange-rate service (rate_service.h), when there is one; without it a
  // pair not given fails as a dead service does.
  std::function<RateAnswer(std::string_view, std::string_view)> service;

  RateAnswer ExchangeRate(std::string_view from, std::string_view to) override {
    const std::string pair = std::string(from) + ":" + std::string(to);
    if (auto r = rates.find(pair); r != rates.end()) return {true, r->second, {}};
    if (service) return service(from, to);
    return {false, 0,
            "orvane2-cli has no exchange-rate service and no rate for " + pair +
                " (give one with --rate " + pair + "=RATE)."};
  }
  // Kept for the report; the terminal's bell when a person is at it.
  void PlaySound(std::string_view name) override {
    sounds_.emplace_back(name);
    if (isatty(STDERR_FILENO)) std::fputs("\a", stderr);
  }
  std::vector<std::string> TakeSounds() {
    std::vector<std::string> out;
    out.swap(sounds_);
    return out;
  }

  TimerId StartTimer(std::chrono::milliseconds period, std::function<void()> tick) override {
    const TimerId id = ++lastTimer_;
    timers_[id] = {period, SteadyNow() + period, std::move(tick)};
    return id;
  }
  void StopTimer(TimerId id) override { timers_.erase(id); }

  // Lets `span` of real time pass, running each timer when it falls due, as the window's
  // event loop would; a tick that comes late is not repeated.
  void RunFor(std::chrono::milliseconds span) {
    const SteadyTime end = SteadyNow() + span;
    for (;;) {
      auto next = timers_.end();
      for (auto t = timers_.begin(); t != timers_.end(); ++t)
        if (t->second.due <= end && (next == timers_.end() || t->second.due < next->second.due))
          next = t;
      if (next == timers_.end()) break;
      std::this_thread::sleep_until(next->second.due);
      next->second.due = std::max(next->second.due + next->second.period, SteadyNow());
      auto tick = next->second.tick;  // the tick may stop its own timer
      tick();
    }
    std::this_thread::sleep_until(end);
  }

 private:
  struct Timer {
    std::chrono::milliseconds period;
    SteadyTime due;
    std::function<void()> tick;
  };
  std::map<TimerId, Timer> timers_;
  TimerId lastTimer_ = 0;
  std::vector<std::string> sounds_;
};

}  // namespace orvane::cli
