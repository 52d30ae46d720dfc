// The derivative texts, their folding, and the mended power rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/formula/number_text.h"
#include "formula_test_util.h"

using formula_test::ErrorOf;
using orvane::TQuillonN;

namespace {

// Uses a fresh component for every call, with the single variable x, so no compiled code from an
// earlier case stays in it; returns the derivative text with respect to x.
std::string D(const std::string& formula) {
  TQuillonN q;
  return q.Derivative(formula, "x", "x");
}

// The expected texts are compared character for character, so any change to the parenthesizing,
// the folding of constants or the number format of the rules shows up here; for example x*x folds
// to 2*x, and 2*3 folds to a constant whose derivative is 0.
TEST(Derivative, TextsBuiltByTheRules) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"x", "1"},
      {"5", "0"},
      {"x^2", "2*x"},
      {"sin(x)", "cos(x)"},
      {"sin(x)*x^2", "(cos(x))*(x^2)+sin(x)*(2*x)"},
      {"3*x", "3"},
      {"x-(x+1)", "0"},
      {"x*x", "2*x"},
      {"x^3", "3*(x^2)"},
      {"x^0.5", "0.5*(x^(-0.5))"},
      {"x^x", "(x^x)*(log(x)+1)"},
      {"2^x", "(2^x)*(log(2))"},
      {"1/x", "(-1)/(x^2)"},
      {"-x", "(-1)"},
      {"cos(x)", "(-sin(x))"},
      {"tan(x)", "(1+tan(x)^2)"},
      {"ln(x)", "1/x"},
      {"lg(x)", "1/(x*log(10))"},
      {"exp(2*x)", "exp(2*x)*2"},
      {"sqrt(x)", "1/(2*sqrt(x))"},
      {"atan(x/2)", "0.5/(1+(x/2)^2)"},
      {"asin(x)", "1/sqrt(1-x^2)"},
      {"acos(x)", "(-1)/sqrt(1-x^2)"},
      {"acos(x^2+x)", "(-(2*x+1))/sqrt(1-(x^2+x)^2)"},
      {"asinh(x)", "1/sqrt(1+x^2)"},
      {"acosh(x)", "1/sqrt(x^2-1)"},
      {"atanh(x)", "1/(1-x^2)"},
      {"cosh(x)", "sinh(x)"},
      {"sinh(x)", "cosh(x)"},
      {"tanh(x)", "(1-tanh(x)^2)"},
      {"x*0.1", "0.1"},
      {"x*1e-6", "1E-6"},
      {"1e20*x", "1E20"},
      {"123456789012345678*x", "1.23456789012346E17"},
      {"pi*x", "3.14159265358979"},
      {"2*3", "0"},
      // a constant's derivative is "0", so a negative constant exponent keeps the
      // constant-exponent rule (no logarithm of a negative base)
      {"-2", "0"},
      {"x^-2", "((-2))*(x^((-2)-1))"},
      {"(x-3)^(-2)", "((-2))*((x-3)^((-2)-1))"},
      {"x^-1+1", "((-1))*(x^((-1)-1))"},
      {"x^(-(2))", "((-2))*(x^((-2)-1))"},
      {"1^x", "log(1)"},
      // du grouped on its own, not by u's Simple flag
      {"log(x^2+1)^((2*x)/(x^2+1))",
       "(log(x^2+1)^((2*x)/(x^2+1)))*(((2*(x^2+1)-((2*x)^2))/((x^2+1)^2))*log(log(x^2+1))+"
       "(((2*x)/(x^2+1))^2)/log(x^2+1))"},
  };
  for (const auto& [formula, derivative] : cases) EXPECT_EQ(D(formula), derivative) << formula;
}

TEST(Derivative, MendedPowerRulesEvaluateEverywhere) {
  TQuillonN q;
  // d(x^-2) = -2/x^3 holds for negative x too, so the tracer finds the root of x^-1+1
  for (double x : {-3.0, -1.0, -0.5, 0.5, 2.0})
    EXPECT_NEAR(q.Compute(D("x^-2"), x), -2 / (x * x * x), 1e-12) << x;
  // At x = -1 the text gives (-1)*(-1)^(-2) = -1, which needs a whole power of a negative base.
  EXPECT_NEAR(q.Compute(D("x^-1+1"), -1.0), -1.0, 1e-15);
  // At x = 1 the base x-3 is -2, so the text gives (-2)*(-2)^(-3) = (-2)/(-8) = 0.25.
  EXPECT_NEAR(q.Compute(D("(x-3)^(-2)"), 1.0), -2 / std::pow(-2.0, 3), 1e-15);
  // true value -0.0620 (the ungrouped text gave 0.546)
  const double x = 0.3;
  // u is the base and v the exponent of the formula; du and dv are their hand derivatives, dv by
  // the quotient rule (2*(x^2+1) - 2x*2x)/(x^2+1)^2.
  const double u = std::log(x * x + 1), v = 2 * x / (x * x + 1);
  const double du = 2 * x / (x * x + 1),
               dv = (2 * (x * x + 1) - 4 * x * x) / std::pow(x * x + 1, 2);
  // The derivative of u^v is u^v*(dv*ln(u) + v*du/u); at x = 0.3, u ≈ 0.0862, v ≈ 0.550, u^v ≈
  // 0.259 and the bracket ≈ -3.755 + 3.517, giving about -0.0620.
  const double exact = std::pow(u, v) * (dv * std::log(u) + v * du / u);
  EXPECT_NEAR(q.Compute(D("log(x^2+1)^((2*x)/(x^2+1))"), x), exact, 1e-12);
  // Pins the hand formula to its known value, so the reference and the derivative text can't agree
  // by sharing a mistake.
  EXPECT_NEAR(exact, -0.0620, 5e-5);
}

TEST(Derivative, VariablesByExactName) {
  TQuillonN q;
  // With the list x,y, the derivative of x*y by y is the folded text x, not a raw product-rule
  // sum.
  EXPECT_EQ(q.Derivative("x*y", "x,y", "y"), "x");
  EXPECT_EQ(q.Derivative("x*y", "x,y", "x"), "y");
  EXPECT_EQ(q.Derivative("x+y", "x,y", "y"), "1");
  // declared names are written as declared; the variable is compared with letter case
  EXPECT_EQ(q.Derivative("X^2", "x", "x"), "2*x");
  // X is not the declared x when names are compared with case, so the formula holds no such
  // variable and its derivative is 0.
  EXPECT_EQ(q.Derivative("x^2", "x", "X"), "0");
  // This is the last formula differentiated on q, so its code is the one read next: variable 0
  // (Xa), the number 2, then the operator, in postfix order.
  EXPECT_EQ(q.Derivative("Xa*2", "Xa", "Xa"), "2");
  // Derivative leaves the code of the formula it differentiated
  EXPECT_EQ(q.Code(), formula_test::Units().Var(0).Num(2).Op('*').code);
}

// Functions and operators with no derivative rule fail with the same message, also when nested in
// a differentiable function as in sin(abs(x)); syntax and name errors keep their own messages.
TEST(Derivative, Failures) {
  for (const char* f : {"abs(x)", "int(x)", "frac(x)", "sign(x)", "rnd()", "max(x,1)", "iff(x,1,2)",
                        "!x", "x%2", "x>1", "x=1", "x&1", "sin(abs(x))"}) {
    EXPECT_EQ(ErrorOf([&] { D(f); }), "Can't differentiate") << f;
  }
  EXPECT_EQ(ErrorOf([&] { D("sin(x"); }), "\")\" expected");
  EXPECT_EQ(ErrorOf([&] { D("y"); }), "Unknown identifier");
  TQuillonN q;
  // A trailing comma leaves an empty name in the variable list.
  EXPECT_EQ(ErrorOf([&] { q.Derivative("x", "x,", "x"); }), "Wrong variables list");
  // the folded quotient 0/0 of the derivative of x/0
  EXPECT_THROW(D("x/0"), orvane::FormulaArithmeticError);
}

// Combine joins two operand texts with an operator and folds them: numbers are computed and
// formatted, zero and one are absorbed, and equal operands become a square, a doubling, 0 or 1.
// keepRight and keepLeft let that operand stand without parentheses, as the 0-(x+1) case shows:
// with keepRight set it comes out as (-x+1).
TEST(Derivative, CombineFolds) {
  struct Case {
    const char* left;
    char op;
    const char* right;
    bool keepRight, keepLeft;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"2", '+', "3", false, false, "5"},
      {"2", '-', "3", false, false, "-1"},
      {"2", '*', "0.5", false, false, "1"},
      {"1", '/', "3", false, false, "0.333333333333333"},
      {"2", '^', "-2", false, false, "0.25"},
      {"-0", '*', "x", false, false, "0"},
      {"0", '*', "x", false, false, "0"},
      {"1", '*', "x+1", false, false, "x+1"},
      {"0", '+', "x", false, false, "x"},
      {"0", '-', "x+1", false, false, "(-(x+1))"},
      {"0", '-', "x+1", true, false, "(-x+1)"},
      {"0", '/', "x", false, false, "0"},
      {"0", '^', "x", false, false, "0"},
      {"1", '^', "x", false, false, "1"},
      {"x", '*', "0", false, false, "0"},
      {"x", '*', "1", false, false, "x"},
      {"x", '+', "0", false, false, "x"},
      {"x", '-', "0", false, false, "x"},
      {"x", '/', "1", false, false, "x"},
      {"x", '^', "0", false, false, "1"},
      {"x", '^', "1", false, false, "x"},
      {"a+b", '*', "a+b", false, false, "(a+b)^2"},
      {"a+b", '*', "a+b", false, true, "a+b^2"},
      {"a*b", '+', "a*b", false, false, "2*(a*b)"},
      {"a", '-', "a", false, false, "0"},
      {"a", '/', "a", false, false, "1"},
      {"a", '+', "b-c", false, false, "a+b-c"},
      {"a", '-', "b-c", false, false, "a-(b-c)"},
      {"a", '-', "b-c", true, false, "a-b-c"},
      {"a+b", '*', "c", false, false, "(a+b)*c"},
      {"f(a)", '/', "g(b)", true, true, "f(a)/g(b)"},
      {"2", '*', "x", false, false, "2*x"},
      {"1E-6", '*', "x", false, false, "(1E-6)*x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TQuillonN::Combine(c.left, c.op, c.right, c.keepRight, c.keepLeft), c.expected)
        << c.left << c.op << c.right;
  // Folding a division by the number 0 fails as the evaluator does: x/0 with Division by zero, 0/0
  // with Data Error.
  EXPECT_EQ(ErrorOf([] { TQuillonN::Combine("x", '/', "0", false, false); }), "Division by zero");
  EXPECT_EQ(ErrorOf([] { TQuillonN::Combine("0", '/', "0", false, false); }), "Data Error");
  // Parenthesize wraps a text unless the flag marks it as needing no parentheses; a lone name such
  // as x2 is not wrapped even with the flag false.
  EXPECT_EQ(TQuillonN::Parenthesize("sin(x)", false), "(sin(x))");
  EXPECT_EQ(TQuillonN::Parenthesize("sin(x)", true), "sin(x)");
  EXPECT_EQ(TQuillonN::Parenthesize("x2", false), "x2");
}

// FormatNumber writes at most 15 significant digits with trailing zeros dropped and -0 as 0;
// values smaller in size than 1e-5, and from 1E15 up, use E notation, so 999999999999999.9 rounds
// up to 1E15.
TEST(Derivative, NumberTexts) {
  using orvane::formula::FormatNumber;
  const std::vector<std::pair<double, const char*>> cases = {
      {2, "2"},
      {0.5, "0.5"},
      {3.141592653589793, "3.14159265358979"},
      {-0.25, "-0.25"},
      {-0.0, "0"},
      {100, "100"},
      {2.0 / 3.0, "0.666666666666667"},
      {1e-6, "1E-6"},
      {-1.5e-7, "-1.5E-7"},
      {1e-5, "0.00001"},
      {1.25e-5, "0.0000125"},
      {1.5e20, "1.5E20"},
      {123456789012345, "123456789012345"},
      {1234567890123456, "1.23456789012346E15"},
      {999999999999999.9, "1E15"},
      {1.7976931348623157e308, "1.79769313486232E308"},
      {5e-324, "4.94065645841247E-324"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatNumber(value), text) << value;
}

}  // namespace

namespace {

// The derivative of a long product grows with the square of its length; past a bound it
// fails with a message instead of running for minutes.
TEST(Derivative, OverlongDerivativeFailsQuickly) {
  // Starts from x and appends *x 100 times, a product of 101 factors.
  std::string product = "x";
  for (int i = 0; i < 100; ++i) product += "*x";
  TQuillonN q;
  // The derivative is 101*x^100, about 101 * 2.7048 ≈ 273.2 at x = 1.01.
  EXPECT_NEAR(q.Compute(q.Derivative(product, "x", "x"), 1.01), 101 * std::pow(1.01, 100),
              1e-9);
  // With 2101 factors the derivative text passes the length bound, so Derivative must throw
  // instead of building it.
  for (int i = 0; i < 2000; ++i) product += "*x";
  EXPECT_EQ(ErrorOf([&] { q.Derivative(product, "x", "x"); }), "Derivative too long");
}

}  // namespace
