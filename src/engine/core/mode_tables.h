#pragma once
// One function per mode gives its table at an Fn level (0..2).
#include <span>

#include "core/calculator.h"

namespace orvane {

// The table of level fn among a mode's three.
inline std::span<const ModeKey> LevelTable(int fn, std::span<const ModeKey> level0,
                                           std::span<const ModeKey> level1,
                                           std::span<const ModeKey> level2) {
  return fn == 0 ? level0 : fn == 1 ? level1 : fn == 2 ? level2 : std::span<const ModeKey>{};
}

std::span<const ModeKey> ScientificKeys(int fn);  // ops/scientific_table.cpp
std::span<const ModeKey> IntegerKeys(int fn);     // ops/integer_table.cpp
std::span<const ModeKey> ComplexKeys(int fn);     // ops/complex_table.cpp
std::span<const ModeKey> FinanceKeys(int fn);     // finance/finance_table.cpp
std::span<const ModeKey> StatKeys(int fn);        // stat_keys/stat_table.cpp
std::span<const ModeKey> CustomKeys(int fn);      // custom/custom_table.cpp
std::span<const ModeKey> TimeKeys(int fn);        // time/time_table.cpp

// Integer mode's Fn 0 captions that follow the base: the hexadecimal digit keys, the
// digit keys (binary groups in base 2), B72 and B82. In ops/integer_table.cpp.
void IntegerBaseCaptions(Calculator& c);

}  // namespace orvane
