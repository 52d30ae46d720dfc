#pragma once
// The help's page of function keys, made from the modes' own tables, so it never tells of
// a key the calculator does not have.
#include <string>

#include "engine/core/mode.h"

namespace orvane {

// A whole HTML page: for each mode in panel order, a table of its function keys by Fn
// level, with each key's caption and hint.
std::string KeyTablesHtml(const ModeSet& modes);

}  // namespace orvane
