#pragma once
// The CLI's --state-dir: the same state file the window keeps, in a folder of the user's.
#include <string>

#include "engine/calculator/full_calculator.h"
#include "engine/persist/state_file.h"

namespace orvane::cli {

// Reads DIR's state file into calc (none: a fresh start). False with a message when the
// folder cannot be used; a damaged file still loads what it can and says so in message.
// `loaded` is for the save of the same run: it says whether the file may be replaced.
bool LoadCalculatorState(const std::string& dir, FullCalculator& calc, LoadResult& loaded,
                         std::string& message);
bool SaveCalculatorState(const std::string& dir, FullCalculator& calc,
                         const LoadResult& loaded, std::string& error);

}  // namespace orvane::cli
