#pragma once
// A calculator in Custom mode with a recording host, whose programs a test writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/drive.h"
#include "support/recording_host.h"

namespace orvane::test {

class ProgramsTest : public ::testing::Test {
 protected:
  RecordingHost host;
  FullCalculator calc{host};
  Seen seen;
  void SetUp() override { Keys("B15 BMode5"); }
  void Keys(const std::string& line) { Drive(calc, line, &seen); }
  const CalcState& S() const { return calc.State(); }
  Programs& P() { return calc.UserPrograms(); }
  std::string Caption(KeyId k) const { return calc.Face(k).caption; }
  // Program n holds `source` (one line per "\n").
  void Write(int n, const std::string& source, const std::string& caption = "") {
    P().Store(n, caption, SplitLines(source));
  }
  void Stack(Real x, Real y, Real z, Real t) {
    EditState(calc, [&](CalcState& s) { s.stack = {x, y, z, t}; });
  }
};

}  // namespace orvane::test
