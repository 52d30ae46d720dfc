#pragma once
// A host for tests: it records every question the engine asks and answers from what the
// test gave it beforehand. Its clocks stand still until the test moves them, and moving
// them fires the timers that fall due, in order.
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/host.h"

namespace orvane::test {

class RecordingHost final : public Host {
 public:
  std::vector<std::string> calls;       // "ExchangeRate USD EUR", "ReadLine Name?" ...
  std::map<std::string, double> rates;  // "USD:EUR" -> rate; a pair not here fails
  std::deque<std::string> lines;        // ReadLine's answers; none left gives ""
  std::deque<bool> answers;             // AskYesNo's answers; none left gives false

  SteadyTime SteadyNow() override { return steady_; }
  WallTime WallNow() override { return wall_; }
  void SetWallTime(WallTime t) { wall_ = t; }
  // Jumps the wall clock alone, as a clock set by hand or by the network does.
  void StepWallTime(std::chrono::milliseconds by) { wall_ += by; }
  std::chrono::seconds utcOffset{0};
  std::chrono::seconds UtcOffset(WallTime) override { return utcOffset; }

  RateAnswer ExchangeRate(std::string_view from, std::string_view to) override {
    const std::string pair = std::string(from) + ":" + std::string(to);
    calls.push_back("ExchangeRate " + std::string(from) + " " + std::string(to));
    if (auto r = rates.find(pair); r != rates.end()) return {true, r->second, {}};
    return {false, 0, "No rate for " + pair};
  }
  std::string ReadLine(std::string_view prompt) override {
    calls.push_back("ReadLine " + std::string(prompt));
    if (lines.empty()) return {};
    std::string line = lines.front();
    lines.pop_front();
    return line;
  }
  bool AskYesNo(std::string_view question) override {
    calls.push_back("AskYesNo " + std::string(question));
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  void PlaySound(std::string_view name) override { calls.push_back("PlaySound " + std::string(name)); }
  bool OpenWithDesktop(std::string_view target) override {
    calls.push_back("OpenWithDesktop " + std::string(target));
    return true;
  }
  TimerId StartTimer(std::chrono::milliseconds period, std::function<void()> tick) override {
    calls.push_back("StartTimer " + std::to_string(period.count()));
    timers_[++lastTimer_] = Timer{period, steady_ + period, std::move(tick)};
    return lastTimer_;
  }
  void StopTimer(TimerId id) override {
    calls.push_back("StopTimer");
    timers_.erase(id);
  }
  int RunningTimers() const { return static_cast<int>(timers_.size()); }

  // Moves both clocks on by `by` at once, as after a sleep or a stalled event loop: each
  // timer that fell due meanwhile ticks once, at the end.
  void Jump(std::chrono::milliseconds by) {
    steady_ += by;
    wall_ += by;
    std::vector<TimerId> due;
    for (const auto& [id, t] : timers_)
      if (t.due <= steady_) due.push_back(id);
    for (TimerId id : due) {
      auto t = timers_.find(id);
      if (t == timers_.end()) continue;  // stopped by an earlier tick
      t->second.due = steady_ + t->second.period;
      auto tick = t->second.tick;
      tick();
    }
  }

  // Moves both clocks on by `by`, firing each timer as often as it falls due, earliest
  // first; a tick may stop timers or start new ones.
  void Advance(std::chrono::milliseconds by) {
    const SteadyTime end = steady_ + by;
    for (;;) {
      auto next = timers_.end();
      for (auto t = timers_.begin(); t != timers_.end(); ++t)
        if (t->second.due <= end && (next == timers_.end() || t->second.due < next->second.due))
          next = t;
      if (next == timers_.end()) break;
      wall_ += next->second.due - steady_;
      steady_ = next->second.due;
      next->second.due += next->second.period;
      auto tick = next->second.tick;  // the tick may stop its own timer
      tick();
    }
    wall_ += end - steady_;
    steady_ = end;
  }

 private:
  struct Timer {
    std::chrono::milliseconds period;
    SteadyTime due;
    std::function<void()> tick;
  };
  SteadyTime steady_{};
  WallTime wall_{};
  std::map<TimerId, Timer> timers_;
  TimerId lastTimer_ = 0;
};

}  // namespace orvane::test
