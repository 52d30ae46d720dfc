// Derivative texts against central differences of the original formula.
//
// Both the formula and its derivative text are evaluated in long double from their
// compiled code. With h = 1e-6 * max(1, |x|) the central difference has a truncation error
// of about h^2/6 * |f'''| (~1e-13 for the smooth, moderate formulas and points used) and a
// rounding error of about 1e-19 * |f| / h (~1e-13 * |f|). The derivative texts carry
// constants rounded to 15 digits (relative 5e-16 each). A tolerance of 1e-7 relative to
// 1 + |f'| + |f| is thus five orders above the expected error, while a wrong rule or a
// misplaced parenthesis is off by order one. Points where the two step sizes h and 2h
// disagree (a kink, a pole, an ill-conditioned point) are skipped in the random part.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "formula_test_util.h"
#include "reference_eval.h"

using formula_test::ReferenceEval;
using orvane::TQuillonN;

namespace {

struct Check {
  bool defined = false;     // the formula and its neighbourhood are defined
  bool derivative = false;  // the derivative text is defined there
  long double fd = 0, d = 0, f = 0;
  bool stable = false;  // the two step sizes agree
};

Check CheckAt(const std::u16string& fCode, const std::u16string& dCode, long double x) {
  Check c;
  const long double h = 1e-6L * std::max(1.0L, std::fabs(x));
  const auto f = ReferenceEval(fCode, x);
  const auto fp = ReferenceEval(fCode, x + h), fm = ReferenceEval(fCode, x - h);
  const auto fp2 = ReferenceEval(fCode, x + 2 * h), fm2 = ReferenceEval(fCode, x - 2 * h);
  if (!f || !fp || !fm || !fp2 || !fm2) return c;
  c.defined = true;
  c.f = *f;
  c.fd = (*fp - *fm) / (2 * h);
  const long double fd2 = (*fp2 - *fm2) / (4 * h);
  c.stable = std::fabs(c.fd - fd2) <= 1e-9L * (1 + std::fabs(c.fd) + std::fabs(c.f));
  const auto d = ReferenceEval(dCode, x);
  if (!d) return c;
  c.derivative = true;
  c.d = *d;
  return c;
}

bool Agrees(const Check& c) {
  return std::fabs(c.d - c.fd) <= 1e-7L * (1 + std::fabs(c.fd) + std::fabs(c.f));
}

TEST(CrossCheck, DerivativesOfTypicalFormulas) {
  struct Case {
    const char* formula;
    std::vector<double> points;
  };
  const std::vector<double> anywhere = {-2.5, -1.1, -0.3, 0.2, 0.7, 1.9, 3.3};
  const std::vector<double> positive = {0.15, 0.6, 1.3, 2.2, 4.5};
  const std::vector<double> unit = {-0.8, -0.35, 0.1, 0.45, 0.9};
  const std::vector<Case> cases = {
      {"sin(x)*x^2", anywhere},
      {"exp(-x^2/2)/sqrt(2*pi)", anywhere},
      {"x^3-2*x^2+x-7", anywhere},
      {"1/(1+x^2)", anywhere},
      {"(x-3)^(-2)", anywhere},
      {"x^-2", anywhere},
      {"x^-1+1", anywhere},
      {"-x^2", anywhere},
      {"-(x+1)*-(x-1)", anywhere},
      {"2^x", anywhere},
      {"x*2^-x", anywhere},
      {"tan(x/3)", anywhere},
      {"cos(x)^3", anywhere},
      {"sin(cos(x))*cos(sin(x))", anywhere},
      {"exp(sin(x))/(2+cos(x))", anywhere},
      {"atan(x/2)", anywhere},
      {"asinh(x)*x", anywhere},
      {"cosh(x)-sinh(2*x)", anywhere},
      {"tanh(x)^2", anywhere},
      {"sqrt(x^2+1)", anywhere},
      {"(x^2+1)^(1/3)", anywhere},
      {"x/(x^2+1)-x^2/(x+5)", anywhere},
      {"log(x^2+1)^((2*x)/(x^2+1))", {0.3, 0.9, 1.7, 2.5}},
      {"x^x", positive},
      {"x^sin(x)", positive},
      {"ln(x)*x", positive},
      {"lg(x)/x", positive},
      {"sqrt(x)", positive},
      {"x^0.5-x^-0.5", positive},
      {"log(log(x+2))", positive},
      {"acosh(x+1)", positive},
      {"asin(x)", unit},
      {"acos(x^2+x)", {-0.9, -0.5, 0.2, 0.5}},
      {"atanh(x)", unit},
      {"acos(x)/asin(x/2)", {0.1, 0.45, 0.9}},
      {"pi*x^2/4", anywhere},
      {"1e-3*x^4+1e3*x", anywhere},
  };
  int checked = 0;
  for (const Case& c : cases) {
    TQuillonN q;
    const std::string d = q.Derivative(c.formula, "x", "x");
    const std::u16string fCode = q.Code();
    TQuillonN dq;
    const std::u16string dCode = dq.CompileVarList(d, "x");
    for (double x : c.points) {
      const Check r = CheckAt(fCode, dCode, x);
      ASSERT_TRUE(r.defined) << c.formula << " at " << x;
      ASSERT_TRUE(r.derivative) << c.formula << " -> " << d << " at " << x;
      EXPECT_TRUE(Agrees(r)) << c.formula << " -> " << d << " at " << x << ": " << (double)r.d
                             << " vs " << (double)r.fd;
      // the engine's own double evaluation of the text agrees as well
      EXPECT_NEAR(dq.Compute(d, x), static_cast<double>(r.fd),
                  1e-6 * (1 + std::fabs(static_cast<double>(r.fd))))
          << c.formula << " at " << x;
      ++checked;
    }
  }
  EXPECT_GT(checked, 150);
}

// Random formulas over the differentiable operators and functions.
class FormulaGenerator {
 public:
  explicit FormulaGenerator(unsigned seed) : rng_(seed) {}

  std::string Next(int depth) {
    const int pick = Uniform(0, 99);
    if (depth == 0 || pick < 25) return Leaf();
    if (pick < 60) {
      static const char* ops[] = {"+", "-", "*", "/", "^"};
      const std::string op = ops[Uniform(0, 4)];
      const std::string right = op == "^" && Uniform(0, 2) > 0 ? SmallExponent() : Next(depth - 1);
      const std::string left = Next(depth - 1);
      return Uniform(0, 1) ? "(" + left + op + right + ")" : left + op + right;
    }
    if (pick < 70) return "-" + Wrap(Next(depth - 1));
    static const char* functions[] = {"sin",   "cos",  "tan",  "ln",   "lg",    "exp",
                                      "sqrt",  "atan", "asin", "acos", "asinh", "acosh",
                                      "atanh", "cosh", "sinh", "tanh"};
    return std::string(functions[Uniform(0, 15)]) + "(" + Next(depth - 1) + ")";
  }

 private:
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::string Leaf() {
    static const char* leaves[] = {"x", "x", "x", "2", "3", "0.5", "1.5", "pi", "10", "0.1"};
    return leaves[Uniform(0, 9)];
  }
  std::string SmallExponent() {
    static const char* exps[] = {"2", "3", "-1", "-2", "0.5", "(-0.5)", "(1/3)", "-(2)"};
    return exps[Uniform(0, 7)];
  }
  static std::string Wrap(const std::string& s) { return "(" + s + ")"; }
  std::mt19937 rng_;
};

TEST(CrossCheck, DerivativesOfRandomFormulas) {
  FormulaGenerator gen(20261212);
  std::mt19937 pointRng(7);
  std::uniform_real_distribution<double> pointDist(-3.0, 3.0);
  int compared = 0, failures = 0;
  for (int n = 0; n < 2000; ++n) {
    const std::string formula = gen.Next(4);
    TQuillonN q;
    std::string d;
    try {
      d = q.Derivative(formula, "x", "x");
    } catch (const orvane::FormulaArithmeticError&) {
      continue;  // a folded constant sub-formula that is undefined, such as ln(0.1-0.1)
    }
    const std::u16string fCode = q.Code();
    TQuillonN dq;
    const std::u16string dCode = dq.CompileVarList(d, "x");
    for (int k = 0; k < 4; ++k) {
      const double x = pointDist(pointRng);
      const Check r = CheckAt(fCode, dCode, x);
      if (!r.defined || !r.stable || std::fabs(r.f) > 1e8L || std::fabs(r.fd) > 1e8L) continue;
      try {
        q.Compute(formula, x);  // points the engine finds undefined are not plotted
      } catch (const orvane::FormulaArithmeticError&) {
        continue;
      }
      ++compared;
      if (!r.derivative || !Agrees(r)) {
        if (++failures <= 5)
          ADD_FAILURE() << formula << " -> " << d << " at " << x << ": "
                        << (r.derivative ? std::to_string((double)r.d) : "undefined") << " vs "
                        << (double)r.fd;
      }
    }
  }
  EXPECT_EQ(failures, 0);
  EXPECT_GT(compared, 2000);
}

}  // namespace
