#include "core/mode_tables.h"

namespace orvane {

// This mode's keys have no operations yet.
std::span<const ModeKey> IntegerKeys(int /*fn*/) { return {}; }

}  // namespace orvane
