#pragma once
// The desktop's currency client for orvane2-cli: a pair not given with --rate is asked of
// the service configured in Orvane2.ini (or the environment), as the window asks it.
#include <string>

#include "cli/terminal_host.h"

namespace orvane::cli {

// Connects `host` to the configured service of the state folder `stateDir` (empty: the
// user's). Without a configured service nothing changes: the host says how to give a rate.
void ConnectRateService(TerminalHost& host, const std::string& stateDir);

}  // namespace orvane::cli
