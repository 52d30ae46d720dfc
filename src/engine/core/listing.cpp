/*
 * Builds the tape listing, each line indented six spaces: a header between rules, each non-empty
 * tape line under its tape number, then a rule and "End.".
 */
#include "engine/core/listing.h"

#include <cstdio>

namespace orvane {

std::vector<std::string> TapeListing(const Tape& tape, const std::string& dateText) {
  const std::string margin(6, ' ');
  const std::string rule = margin + std::string(37, '_');
  std::vector<std::string> out = {rule, margin + "Orvane2 Listing", margin + dateText, rule};
  for (int n = 1; n <= tape.Count(); ++n) {
    const std::string& line = tape.Line(n);
    // Skipped empty lines still use up their numbers, so the listing's numbers can have gaps.
    if (line.empty()) continue;
    char number[16];
    std::snprintf(number, sizeof number, "%2d", n);
    out.push_back(margin + number + "   " + line);
  }
  out.push_back(rule);
  out.push_back(margin + "End.");
  return out;
}

}  // namespace orvane
