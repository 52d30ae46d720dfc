#pragma once
// The integer words of Integer mode. Logic and shifts work on the 64-bit two's-
// complement value t(v); rotations, counts, complements and single bits work on the
// binary text of the 32-bit value w(v): its base-2 digits padded to a multiple of 8
// ("0" for zero). A negative w has no such text; we take its 32-bit two's-complement
// pattern instead and read results back as a signed 32-bit value, so the same keys act
// as word operations there.
#include <cstdint>

#include "engine/core/real.h"

namespace orvane::ops {

// v truncated toward zero; a value outside the 64-bit range (or not a number) is an
// invalid operation the keys leave to the window (UncaughtFault).
std::int64_t Truncate64(Real v);
// The low 32 bits of Truncate64(v), signed.
std::int32_t Low32(Real v);

std::int64_t ShiftLeft(std::int64_t v, std::int64_t places);   // 64 and more give 0
std::int64_t ShiftRight(std::int64_t v, std::int64_t places);  // logical, zero-filled

Real RotateLeft(std::int32_t w, std::int64_t times);  // times ≤ 0 rotates nothing
Real RotateRight(std::int32_t w, std::int64_t times);
Real LeftJustify(std::int32_t w);  // 0 stays 0
Real BitLength(std::int32_t w);    // 1 for 0
Real OnesComplement(std::int32_t w);
Real TwosComplement(std::int32_t w);  // modulo 2^width, so 0 gives 0
// Bit number `bit` (1 = least significant, up to 64) set to 1 or 0.
Real SetBit(std::int32_t w, int bit, bool one);

}  // namespace orvane::ops
