// The operation tables of the modes, by mode and Fn level. Each mode's table lives with
// its operations; a mode without one has no function-key operations yet.
#include "core/calculator.h"

namespace orvane {

std::span<const ModeKey> ModeKeys(int /*mode*/, int /*fn*/) { return {}; }

}  // namespace orvane
