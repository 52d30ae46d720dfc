#pragma once
// The tape as a printed or copied listing.
#include <string>
#include <vector>

#include "engine/core/tape.h"

namespace orvane {

// The listing's lines: a header with the date text, each stored line numbered, "End.".
std::vector<std::string> TapeListing(const Tape& tape, const std::string& dateText);

}  // namespace orvane
