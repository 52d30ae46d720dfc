#pragma once
// orvane2-cli's host: real clocks and nothing else. Standard input carries the keys (and a
// --run program's Readln, which the script engine reads itself), so there is no one to
// ask; there is no event loop for timers to tick on, no network client and no desktop.
#include <unistd.h>

#include <cstdio>

#include "engine/core/host.h"

namespace orvane::cli {

class TerminalHost final : public Host {
 public:
  SteadyTime SteadyNow() override { return std::chrono::steady_clock::now(); }
  WallTime WallNow() override { return std::chrono::system_clock::now(); }
  RateAnswer ExchangeRate(std::string_view, std::string_view) override {
    return {false, 0, "orvane2-cli has no exchange-rate service."};
  }
  std::string ReadLine(std::string_view) override { return {}; }
  bool AskYesNo(std::string_view) override { return false; }
  // The terminal's bell, when a person is at it.
  void PlaySound(std::string_view) override {
    if (isatty(STDERR_FILENO)) std::fputs("\a", stderr);
  }
  bool OpenWithDesktop(std::string_view) override { return false; }
  // Ids are given and forgotten: the CLI presses its keys and ends.
  TimerId StartTimer(std::chrono::milliseconds, std::function<void()>) override {
    return ++lastTimer_;
  }
  void StopTimer(TimerId) override {}

 private:
  TimerId lastTimer_ = 0;
};

}  // namespace orvane::cli
