#pragma once
// The mathematics a user program calls by name, in radians and extended precision. A
// fault (ArcCos(2), LogN(1, 2), a Ceil beyond Integer) throws the script's run-time
// error, so the program stops there rather than going on with a NAN.
#include <cstdint>
#include <string_view>

#include "engine/core/real.h"

namespace orvane {

// The routine of a one-argument declaration ("ArcCos" ...), or null.
using RealFunction = Real (*)(Real);
RealFunction ProgramRealFunction(std::string_view name);

// Runs f(x) in the guarded frame and throws on a fault.
Real CheckedCall(RealFunction f, Real x);
Real CheckedHypot(Real x, Real y);
Real CheckedLogN(Real base, Real x);
Real CheckedPower(Real x, Real y);
Real CheckedIntPower(Real x, int64_t n);
// Ceil and Floor: the whole number, which must fit an Integer.
int64_t CheckedCeil(Real x);
int64_t CheckedFloor(Real x);

}  // namespace orvane
