#pragma once
// The statistics window's pages without a window: --samples, --regression, --dist-page,
// and the --rate table of the terminal host.
#include <string>

#include "cli/session.h"
#include "cli/terminal_host.h"
#include "cli/verbs.h"
#include "engine/calculator/full_calculator.h"

namespace orvane::cli {

// "USD:EUR=0.92" into the host's table. False with a message when it is not of that form.
bool AddRateOption(const std::string& text, TerminalHost& host, std::string& error);

// Replaces the samples with FILE's, as the data editor's close does: one sample a line,
// "x y" or "x" (Y 0), "." as the point; blank lines and lines from "#" are skipped. False
// with a message naming the line when one does not read; the samples are then untouched.
bool LoadSamplesFile(const std::string& path, FullCalculator& calc, std::string& error);

// --regression poly|power|exp [--terms M] [--at-x X] [--at-y Y]
int RunRegressionPage(FullCalculator& calc, const CliArgs& args, bool json, const Observed& seen);
// --dist-page FAMILY [P1 [P2]] [--x X] [--q Q] [--kind K]
int RunDistributionPage(FullCalculator& calc, const CliArgs& args, bool json,
                        const Observed& seen);

}  // namespace orvane::cli
