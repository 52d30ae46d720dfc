#pragma once
// orvane2-cli's host: real clocks and nothing else. Standard input carries the keys (and a
// --run program's Readln, which the script engine reads itself), so there is no one to
// ask; there is no event loop for timers to tick on, no network client and no desktop.
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/core/host.h"

namespace orvane::cli {

class TerminalHost final : public OfflineHost {
 public:
  // The rates given with --rate, by "FROM:TO"; a pair not here fails as a dead service does.
  std::map<std::string, double> rates;

  RateAnswer ExchangeRate(std::string_view from, std::string_view to) override {
    const std::string pair = std::string(from) + ":" + std::string(to);
    if (auto r = rates.find(pair); r != rates.end()) return {true, r->second, {}};
    return {false, 0,
            "orvane2-cli has no exchange-rate service and no rate for " + pair +
                " (give one with --rate " + pair + "=RATE)."};
  }
  // The terminal's bell, when a person is at it.
  void PlaySound(std::string_view) override {
    if (isatty(STDERR_FILENO)) std::fputs("\a", stderr);
  }
};

}  // namespace orvane::cli
