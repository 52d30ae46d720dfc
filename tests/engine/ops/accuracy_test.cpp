// The Scientific keys against the mpmath fixture (reference/real_reference.txt): each
// result within 2 ulp of the exact value, where the key's algorithm allows it.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "ops_test_util.h"

namespace orvane::test {
namespace {

struct KeyOfName {
  KeyId key;
  int fn;
  int level;  // the stack level that holds the result
};

const std::map<std::string, KeyOfName>& Keys() {
  using K = KeyId;
  static const std::map<std::string, KeyOfName> keys = {
      {"sq", {K::B11, 0, 0}},     {"sqrt", {K::B12, 0, 0}},   {"pow", {K::B13, 0, 0}},
      {"root", {K::B14, 0, 0}},   {"exp", {K::B21, 0, 0}},    {"ln", {K::B22, 0, 0}},
      {"exp10", {K::B23, 0, 0}},  {"log", {K::B24, 0, 0}},    {"fact", {K::B31, 0, 0}},
      {"recip", {K::B32, 0, 0}},  {"pct", {K::B33, 0, 0}},    {"sin", {K::B11, 1, 0}},
      {"cos", {K::B12, 1, 0}},    {"tan", {K::B13, 1, 0}},    {"toC", {K::B14, 1, 0}},
      {"asin", {K::B21, 1, 0}},   {"acos", {K::B22, 1, 0}},   {"atan", {K::B23, 1, 0}},
      {"toF", {K::B24, 1, 0}},    {"ip", {K::B31, 1, 0}},     {"fp", {K::B32, 1, 0}},
      {"mod", {K::B33, 1, 0}},    {"sinh", {K::B11, 2, 0}},   {"cosh", {K::B12, 2, 0}},
      {"tanh", {K::B13, 2, 0}},   {"rectX", {K::B14, 2, 0}},  {"rectY", {K::B14, 2, 1}},
      {"asinh", {K::B21, 2, 0}},  {"acosh", {K::B22, 2, 0}},  {"atanh", {K::B23, 2, 0}},
      {"polarA", {K::B24, 2, 0}}, {"polarR", {K::B24, 2, 1}}, {"toRad", {K::B31, 2, 0}},
      {"toDeg", {K::B32, 2, 0}},  {"toGrad", {K::B33, 2, 0}}, {"hyp", {K::B34, 2, 0}},
  };
  return keys;
}

// The keys whose defined algorithm cannot reach 2 ulp, with the bound they do keep.
// The factorial multiplies n, n − 1, ... 2 in 80 bits, one rounding per factor.
const std::map<std::string, Real>& Looser() {
  // 34 ulp at worst over n = 1 .. 1754 on the grid.
  static const std::map<std::string, Real> looser = {{"fact", 40}};
  return looser;
}

Real Hex(const std::string& text) {
  return std::strtold(text.c_str(), nullptr);
}

AngleMode Angle(const std::string& name) {
  return name == "Deg" ? AngleMode::Deg : name == "Grad" ? AngleMode::Grad : AngleMode::Rad;
}

// |got − (hi + lo)| in ulps of hi.
Real Ulps(Real got, Real hi, Real lo) {
  if (hi == 0) return got == 0 ? 0 : INFINITY;
  if (!std::isfinite(got)) return INFINITY;
  const Real ulp = std::ldexp(1.0L, std::ilogb(hi) - 63);
  return std::fabs((got - hi) - lo) / ulp;
}

TEST(Accuracy, ScientificKeysAgainstTheReference) {
  std::ifstream in(ORVANE_TEST_DATA "/reference/real_reference.txt");
  ASSERT_TRUE(in) << "missing fixture";
  std::map<std::string, Real> worst;
  std::string line;
  int cases = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, angle, x, y, hi, lo;
    fields >> name >> angle >> x >> y >> hi >> lo;
    auto it = Keys().find(name);
    ASSERT_NE(it, Keys().end()) << line;
    FullCalculator calc;
    EditState(calc, [&](CalcState& s) {
      s.angle = Angle(angle);
      s.fn = it->second.fn;
      s.stack[0] = Hex(x);
      if (y != "-") s.stack[1] = Hex(y);
    });
    calc.Press(it->second.key);
    for (const Event& e : calc.TakeEvents())
      ASSERT_NE(e.kind, EventKind::Message) << line << ": " << e.text;
    const Real got = calc.State().stack[it->second.level];
    const Real err = Ulps(got, Hex(hi), Hex(lo));
    auto looser = Looser().find(name);
    const Real bound = looser == Looser().end() ? 2 : looser->second;
    EXPECT_LE(err, bound) << line << "\n got " << std::hexfloat << got;
    worst[name + " " + angle] = std::max(worst[name + " " + angle], err);
    ++cases;
  }
  EXPECT_GT(cases, 400);
  std::ostringstream report;
  for (const auto& [key, err] : worst) report << key << " " << static_cast<double>(err) << "\n";
  RecordProperty("worst_ulps", report.str());
  if (std::getenv("ORVANE_ACCURACY_REPORT")) std::cout << report.str();
}

}  // namespace
}  // namespace orvane::test
