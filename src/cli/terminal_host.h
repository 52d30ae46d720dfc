#pragma once
// orvane2-cli's host: real clocks and nothing else. Standard input carries the keys (and a
// --run program's Readln, which the script engine reads itself), so there is no one to
// ask; there is no event loop for timers to tick on, no network client and no desktop.
#include <unistd.h>

#include <cstdio>

#include "engine/core/host.h"

namespace orvane::cli {

class TerminalHost final : public OfflineHost {
 public:
  RateAnswer ExchangeRate(std::string_view, std::string_view) override {
    return {false, 0, "orvane2-cli has no exchange-rate service."};
  }
  // The terminal's bell, when a person is at it.
  void PlaySound(std::string_view) override {
    if (isatty(STDERR_FILENO)) std::fputs("\a", stderr);
  }
};

}  // namespace orvane::cli
