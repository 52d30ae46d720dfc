#pragma once
// Shared helpers of the mode-operation tests: a calculator driven by key lines, and
// checks of what a failing key leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/keys_test.h"

namespace orvane::test {

using OpsTest = KeysTest;

// Relative distance, for results that are right within rounding.
inline Real RelErr(Real got, Real want) {
  if (want == 0) return std::fabs(got);
  return std::fabs((got - want) / want);
}

// Units in the last place of an 80-bit value between got and want.
inline Real UlpDistance(Real got, Real want) {
  if (got == want) return 0;
  const Real ulp = std::ldexp(1.0L, std::ilogb(want) - 63);
  return std::fabs(got - want) / ulp;
}

// The last tape line.
inline std::string LastLine(const Calculator& c) {
  return c.GetTape().Count() ? c.GetTape().Line(c.GetTape().Count()) : "";
}

}  // namespace orvane::test
