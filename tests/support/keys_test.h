#pragma once
// A test fixture: a fresh calculator driven by lines of keys, with what it showed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/drive.h"

namespace orvane::test {

class KeysTest : public ::testing::Test {
 protected:
  FullCalculator calc;
  Seen seen;
  void Keys(const std::string& line) { Drive(calc, line, &seen); }
  const CalcState& S() const { return calc.State(); }
  std::string Caption(KeyId k) const { return calc.Face(k).caption; }
  std::string Hint(KeyId k) const { return calc.Face(k).hint; }
  // The events of the keys pressed since the last call.
  std::vector<Event> TakeSeen() {
    std::vector<Event> out;
    out.swap(seen.events);
    seen.messages.clear();
    return out;
  }
};

}  // namespace orvane::test
