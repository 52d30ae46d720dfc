#pragma once
// Reading and writing the double of a number unit group (254, 4 units of the double
// little-endian, 4 zero units).
#include <bit>
#include <cstdint>
#include <string>

#include "engine/formula/formula_codes.h"

namespace orvane::formula {

inline void AppendNumber(std::u16string& out, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  out += kUnitNumber;
  for (int i = 0; i < 4; ++i) out += static_cast<char16_t>((bits >> (16 * i)) & 0xFFFF);
  out.append(4, u'\0');
}

// `units` points at the first of the four value units.
inline double ReadNumber(const char16_t* units) {
  const std::uint64_t bits = std::uint64_t{units[0]} | (std::uint64_t{units[1]} << 16) |
                             (std::uint64_t{units[2]} << 32) | (std::uint64_t{units[3]} << 48);
  return std::bit_cast<double>(bits);
}

}  // namespace orvane::formula
