// The Complex keys against the mpmath fixture (reference/complex_reference.txt) away
// from branch cuts and special points: right to double precision, principal branches.
#include <fstream>
#include <map>
#include <sstream>

#include "ops_test_util.h"

namespace orvane::test {
namespace {

// Pairs a key with the Fn level (fn) it is pressed at: one key id gives different functions per
// level, so B11 is sq at level 0, sin at level 1 and sinh at level 2.
struct KeyOfName {
  KeyId key;
  int fn;
};

// Maps the fixture's function names to their keys; a name not listed here fails the whole test at
// its line rather than being skipped.
const std::map<std::string, KeyOfName>& ComplexKeyNames() {
  using K = KeyId;
  static const std::map<std::string, KeyOfName> keys = {
      {"sq", {K::B11, 0}},    {"sqrt", {K::B12, 0}},   {"pow", {K::B13, 0}},
      {"root", {K::B14, 0}},  {"exp", {K::B21, 0}},    {"ln", {K::B22, 0}},
      {"exp10", {K::B23, 0}}, {"log", {K::B24, 0}},    {"recip", {K::B32, 0}},
      {"sin", {K::B11, 1}},   {"cos", {K::B12, 1}},    {"tan", {K::B13, 1}},
      {"asin", {K::B21, 1}},  {"acos", {K::B22, 1}},   {"atan", {K::B23, 1}},
      {"sec", {K::B31, 1}},   {"csc", {K::B32, 1}},    {"sech", {K::B33, 1}},
      {"csch", {K::B34, 1}},  {"sinh", {K::B11, 2}},   {"cosh", {K::B12, 2}},
      {"tanh", {K::B13, 2}},  {"radius", {K::B14, 2}}, {"asinh", {K::B21, 2}},
      {"acosh", {K::B22, 2}}, {"atanh", {K::B23, 2}},  {"theta", {K::B24, 2}},
      {"asec", {K::B31, 2}},  {"acsc", {K::B32, 2}},   {"asech", {K::B33, 2}},
      {"acsch", {K::B34, 2}},
  };
  return keys;
}

TEST(ComplexAccuracy, KeysAgainstTheReference) {
  std::ifstream in(ORVANE_TEST_DATA "/reference/complex_reference.txt");
  ASSERT_TRUE(in) << "missing fixture";
  std::string line;
  int cases = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, angle;
    double zr, zi, wr, wi, rr, ri;
    // Each fixture line holds the name, the angle unit, z as real and imaginary parts, w the same,
    // then the expected result's two parts.
    fields >> name >> angle >> zr >> zi >> wr >> wi >> rr >> ri;
    auto it = ComplexKeyNames().find(name);
    ASSERT_NE(it, ComplexKeyNames().end()) << line;
    FullCalculator calc;
    calc.Press(KeyId::B15);
    calc.Press(KeyId::BMode8);
    EditState(calc, [&](CalcState& s) {
      s.angle = angle == "Deg" ? AngleMode::Deg : angle == "Grad" ? AngleMode::Grad : AngleMode::Rad;
      s.fn = it->second.fn;
      // w goes to level 1 on every line, so two-operand keys such as pow and root find their
      // second operand there.
      s.complexStack[0] = {zr, zi};
      s.complexStack[1] = {wr, wi};
    });
    // Drops the events of the mode switch and the state edit, so the loop below sees only what the
    // tested key raised.
    calc.TakeEvents();
    calc.Press(it->second.key);
    for (const Event& e : calc.TakeEvents())
      ASSERT_NE(e.kind, EventKind::Message) << line << ": " << e.text;
    // For want = 3+4i the bound is 1E-14 × 5 + 1E-12 = 1.05E-12 on the distance between the two
    // complex values.
    const Complex got = calc.State().complexStack[0], want{rr, ri};
    // Parts within 1E-12 of zero are stored as 0: an absolute 1E-12 on top.
    EXPECT_LE(std::abs(got - want), 1E-14 * std::abs(want) + 1E-12)
        << line << "\n got " << got.real() << " " << got.imag();
    ++cases;
  }
  // Fails if the fixture is cut short: at most 400 counted lines fails.
  EXPECT_GT(cases, 400);
}

}  // namespace
}  // namespace orvane::test
