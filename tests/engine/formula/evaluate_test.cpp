// Evaluation: values, the arithmetic errors, and the mended power and variance rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formula_test_util.h"

using formula_test::ErrorOf;
using formula_test::One;
using orvane::FormulaArithmeticError;
using orvane::TQuillonN;
using Kind = orvane::FormulaArithmeticError::Kind;

namespace {

// Each case gets a fresh component, and EXPECT_DOUBLE_EQ allows a few units in the last place.
TEST(Evaluate, Values) {
  struct Case {
    const char* formula;
    double x;
    double expected;
  };
  // Some cases fix parsing rules: 2^3^2 = 64 means ^ groups from the left, as (2^3)^2, and -2^2 =
  // -4 means the power is taken before the sign. % truncates both operands to whole numbers and
  // keeps the sign of the left one, so 7.9%2.1 is 7%2 = 1 and -7%3 is -1. int truncates toward
  // zero and frac keeps the sign, so -2 + -0.7 = -2.7. avg of two 1e308 stays finite though their
  // sum overflows. variance divides by n-1 (5/3), variancep by n (1.25).
  const std::vector<Case> cases = {
      {"2^3^2", 0, 64},
      {"2^0.5", 0, std::sqrt(2.0)},
      {"(-8)^3", 0, -512},
      {"(-2)^-3", 0, -0.125},
      {"0^0", 0, 1},
      {"x^0", -7, 1},
      {"0^0.5", 0, 0},
      {"-2^2", 0, -4},
      {"2*-3", 0, -6},
      {"-x*2", 3, -6},
      {"1+1=2", 0, 1},
      {"PI", 0, 3.141592653589793},
      {"7%3", 0, 1},
      {"-7%3", 0, -1},
      {"7.9%2.1", 0, 1},
      {"-9223372036854775808%-1", 0, 0},
      {"!0", 0, 0},
      {"!5", 0, 1},
      {"!-0.5", 0, 1},
      {"1<2", 0, 1},
      {"2<>2", 0, 0},
      {"2<=2", 0, 1},
      {"1>=2", 0, 0},
      {"3>2", 0, 1},
      {"1&0", 0, 0},
      {"2&3", 0, 1},
      {"0|0", 0, 0},
      {"0|7", 0, 1},
      {"iff(x>0, 1, 2)", 3, 1},
      {"iff(x>0, 1, 2)", -3, 2},
      {"max(3,7,5)", 0, 7},
      {"min(3,7,5)", 0, 3},
      {"max(x)", -2, -2},
      {"avg(1,2,3,4)", 0, 2.5},
      {"avg(1e308,1e308)", 0, 1e308},
      {"sum(1,2,3,4)", 0, 10},
      {"sumofsquares(1,2,3)", 0, 14},
      {"variance(1,2,3,4)", 0, 5.0 / 3.0},
      {"variancep(1,2,3,4)", 0, 1.25},
      {"stddev(2,4)", 0, std::sqrt(2.0)},
      {"stddevp(2,4)", 0, 1},
      {"count(9,9)", 0, 2},
      {"sin(x)*x^2", 2, std::sin(2.0) * 4},
      {"ln(exp(2))", 0, 2},
      {"lg(1000)", 0, 3},
      {"int(-2.7)+frac(-2.7)", 0, -2.7},
      {"int(-2.7)", 0, -2},
      {"abs(-3)+sign(-4)+sign(0)", 0, 2},
      {"atan(1)*4", 0, 3.141592653589793},
      {"asin(1)+acos(1)", 0, std::asin(1.0)},
      {"asinh(1)", 0, std::asinh(1.0)},
      {"acosh(1)", 0, 0},
      {"atanh(0.5)", 0, std::atanh(0.5)},
      {"cosh(1)-sinh(1)", 0, std::cosh(1.0) - std::sinh(1.0)},
      {"tanh(1)", 0, std::tanh(1.0)},
      {"tan(1)", 0, std::tan(1.0)},
      {"sqrt(16)", 0, 4},
      {"cos(0)", 0, 1},
      // tiny results of negative whole powers are no overflow
      {"10^-309", 0, std::pow(10.0, -309.0)},
      {"2^-1074", 0, 4.9406564584124654e-324},
      {"2^-1100", 0, 0},
      {"0.5^1100", 0, 0},
      {"(-10)^-309", 0, -std::pow(10.0, -309.0)},
      {"x^-1+1", -1, 0},
  };
  for (const Case& c : cases) {
    TQuillonN q;
    EXPECT_DOUBLE_EQ(q.Compute(c.formula, c.x), c.expected) << c.formula << " at " << c.x;
  }
}

TEST(Evaluate, ArithmeticErrors) {
  struct Case {
    const char* formula;
    double x;
    Kind kind;
  };
  // 0^-0.5 counts as a division by zero, as does any negative exponent of zero; 7%0.5 truncates
  // the divisor to 0, and 1e19 lies past the whole-number range of %. variance of a single value
  // has n-1 = 0. 1/1e-310 overflows because the divisor is subnormal.
  const std::vector<Case> cases = {
      {"log(0)", 0, Kind::DivisionByZero},
      {"lg(0)", 0, Kind::DivisionByZero},
      {"1/0", 0, Kind::DivisionByZero},
      {"1/x", 0, Kind::DivisionByZero},
      {"0/0", 0, Kind::InvalidOperation},
      {"0^-1", 0, Kind::DivisionByZero},
      // zero to a negative power is a division by zero, like 1/sqrt(x) at 0
      {"0^-0.5", 0, Kind::DivisionByZero},
      {"x^-0.5", 0, Kind::DivisionByZero},
      {"0^(-3000000000)", 0, Kind::DivisionByZero},
      {"7%0", 0, Kind::DivisionByZero},
      {"7%0.5", 0, Kind::DivisionByZero},
      {"1e19%2", 0, Kind::InvalidOperation},
      {"atanh(1)", 0, Kind::DivisionByZero},
      {"sqrt(-1)", 0, Kind::InvalidOperation},
      {"log(-1)", 0, Kind::InvalidOperation},
      {"asin(1.5)", 0, Kind::InvalidOperation},
      {"acos(-1.01)", 0, Kind::InvalidOperation},
      {"acosh(0.5)", 0, Kind::InvalidOperation},
      {"atanh(2)", 0, Kind::InvalidOperation},
      {"(-8)^(1/3)", 0, Kind::InvalidOperation},
      {"variance(5)", 0, Kind::InvalidOperation},
      {"exp(1000)", 0, Kind::Overflow},
      {"10^309", 0, Kind::Overflow},
      {"0.1^-400", 0, Kind::Overflow},
      {"cosh(1000)", 0, Kind::Overflow},
      {"sinh(-1000)", 0, Kind::Overflow},
      {"1e308*10", 0, Kind::Overflow},
      {"-1e308-1e308", 0, Kind::Overflow},
      {"1/1e-310", 0, Kind::Overflow},
      {"sum(1e308,1e308)", 0, Kind::Overflow},
      {"sumofsquares(1e200)", 0, Kind::Overflow},
      // an infinity that a later step would hide still fails
      {"1/exp(1000)", 0, Kind::Overflow},
      {"0*exp(1000)", 0, Kind::Overflow},
  };
  // A case passes only by throwing FormulaArithmeticError of the listed kind; any returned value
  // is reported with its formula.
  for (const Case& c : cases) {
    TQuillonN q;
    try {
      const double v = q.Compute(c.formula, c.x);
      ADD_FAILURE() << c.formula << " gave " << v;
    } catch (const FormulaArithmeticError& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.formula;
    }
  }
  TQuillonN q;
  // The message for each kind: DivisionByZero reads Division by zero, InvalidOperation reads Data
  // Error, Overflow reads Overflow.
  EXPECT_EQ(ErrorOf([&] { q.Compute("1/0", 0); }), "Division by zero");
  EXPECT_EQ(ErrorOf([&] { q.Compute("sqrt(-1)", 0); }), "Data Error");
  EXPECT_EQ(ErrorOf([&] { q.Compute("exp(1000)", 0); }), "Overflow");
  // a value that is no number is no operand
  EXPECT_EQ(ErrorOf([&] { q.Compute("x*0", NAN); }), "Data Error");
  // An infinite input fails even where the formula does not use x.
  EXPECT_EQ(ErrorOf([&] { q.Compute("1", INFINITY); }), "Data Error");
}

// Summing squared deviations from the mean keeps close values apart; power sums gave a
// negative variance here.
TEST(Evaluate, VarianceOfCloseValues) {
  TQuillonN q;
  const double a = 1e7, b = 1e7 + 0.1;
  const double mean = (a + b) / 2;
  // The two values lie 0.05 from their mean, so the sum of squared deviations is about 0.005; with
  // n-1 = 1 that is the sample variance, and variancep halves it.
  const double exact = ((a - mean) * (a - mean) + (b - mean) * (b - mean));
  EXPECT_NEAR(q.Compute("variance(1e7,1e7+0.1)", 0), exact, 1e-15);
  EXPECT_NEAR(q.Compute("variancep(1e7,1e7+0.1)", 0), exact / 2, 1e-15);
  EXPECT_NEAR(q.Compute("stddev(1e7,1e7+0.1)", 0), std::sqrt(exact), 1e-12);
  // Deviations from the mean 1e9+2 are -1, 0 and 1, summing to 2 when squared: 2/3 for the
  // population, 2/2 = 1 for the sample.
  EXPECT_NEAR(q.Compute("stddevp(1e9+1,1e9+2,1e9+3)", 0), std::sqrt(2.0 / 3.0), 1e-12);
  EXPECT_NEAR(q.Compute("variance(1e9+1,1e9+2,1e9+3)", 0), 1.0, 1e-12);
}

TEST(Evaluate, RandomNumbersStayInTheUnitInterval) {
  TQuillonN q;
  double low = 1, high = 0;
  // With 2000 uniform draws, missing either end band of width 0.01 has a chance of about 0.99^2000
  // ≈ 2e-9.
  for (int i = 0; i < 2000; ++i) {
    const double r = q.Compute("rnd()", 0);
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    low = std::min(low, r);
    high = std::max(high, r);
  }
  EXPECT_LT(low, 0.01);
  EXPECT_GT(high, 0.99);
  // rnd()*0 is 0 for any draw in [0,1), so the sum is x.
  EXPECT_GE(q.Compute("rnd()*0+x", 5), 5);
}

TEST(Evaluate, ExecuteAfterCompileWithSeveralVariables) {
  TQuillonN q;
  // Variables take their values by position in the list: a, b, c.
  q.CompileVarList("a*10+b-c", "a,b,c");
  const double values[] = {1, 2, 3};
  // 1*10 + 2 - 3 = 9.
  EXPECT_EQ(q.Execute(std::span<const double>(values)), 9);
  orvane::TCalcArray items(3);
  items[0].value = 2;
  items[1].value = 0;
  items[2].value = 1;
  // TCalcArray items carry their value in .value: 2*10 + 0 - 1 = 19.
  EXPECT_EQ(q.Execute(items), 19);
  // fewer values than variables is the caller's mistake, reported, not read past
  EXPECT_THROW(q.Execute(One(1)), std::invalid_argument);
  // a failed evaluation leaves the component ready for the next one
  q.CompileVarList("1/x", "x");
  // Dividing by the value 0 throws; the next call on the same code still runs, giving 1/4.
  EXPECT_THROW(q.Execute(One(0)), FormulaArithmeticError);
  EXPECT_EQ(q.Execute(One(4)), 0.25);
}

TEST(Evaluate, CopiesAreIndependent) {
  TQuillonN a;
  a.AddConstant("k", "2");
  a.CompileVarList("x*k", "x");
  // b starts as a copy of a with the constant k = 2; recompiling b leaves a's code intact, so a
  // gives 5*2 = 10 and b gives 5+2 = 7.
  TQuillonN b = a;
  b.CompileVarList("x+k", "x");
  EXPECT_EQ(a.Execute(One(5)), 10);
  EXPECT_EQ(b.Execute(One(5)), 7);
  // c takes b's code by move (1+2 = 3), and assigning c to a replaces a's code as well.
  TQuillonN c(std::move(b));
  EXPECT_EQ(c.Execute(One(1)), 3);
  a = c;
  EXPECT_EQ(a.Execute(One(1)), 3);
}

TEST(Evaluate, LongVariadicCallsAndDeepStacks) {
  TQuillonN q;
  std::string f = "sum(";
  // Builds sum(1,...,1000), a call with 1000 arguments; 1000*1001/2 = 500500.
  for (int i = 1; i <= 1000; ++i) f += std::to_string(i) + (i < 1000 ? "," : ")");
  EXPECT_EQ(q.Compute(f, 0), 500500);
  // right-nested operands need a deep value stack
  std::string g;
  // 200 copies of 1+( around x, then 200 closing parentheses: 200 ones plus x = 201 at x = 1.
  for (int i = 0; i < 200; ++i) g += "1+(";
  g += "x" + std::string(200, ')');
  EXPECT_EQ(q.Compute(g, 1), 201);
}

}  // namespace

namespace {

// Constant parts of a formula are computed once at compile time; a part that fails must
// still fail every evaluation, and compiling must still succeed.
TEST(Evaluate, ConstantPartsStillFailAtEvaluation) {
  // Each formula has a constant part that fails, including the branch iff does not choose and the
  // operand 1/0 that max would discard; compiling must still return code, and every Execute must
  // throw.
  for (const char* f : {"1/0+x", "x+ln(0)", "iff(1,2,ln(0))", "iff(x,2,sqrt(-1))", "max(1,1/0)",
                        "x*0^-1", "exp(1000)*0+x", "x+variance(3)"}) {
    TQuillonN q;
    ASSERT_FALSE(q.Compile(f, 1, {"x"}).empty()) << f;
    EXPECT_THROW(q.Execute(One(1.0)), FormulaArithmeticError) << f;
  }
  TQuillonN q;
  // Folded constant parts give the same values as computed ones: sqrt(2*pi), 3*2 + 4 = 10, -(4) +
  // 1/4 = -3.75, and 0 + 0 = 0 from !0 and !(x-x).
  EXPECT_EQ(q.Compute("sqrt(2*pi)*x", 1.0), std::sqrt(2 * 3.141592653589793));
  EXPECT_EQ(q.Compute("max(1,2,3)*x+min(4,5)", 2.0), 10.0);
  EXPECT_EQ(q.Compute("-(2^2)+x^-2", 2.0), -3.75);
  EXPECT_EQ(q.Compute("!0+!(x-x)", 2.0), 0.0);
  // rnd() is drawn afresh at every evaluation
  q.CompileVarList("rnd()+0*x", "x");
  // Two runs of the same code give different values, so rnd() is not folded into a constant.
  EXPECT_NE(q.Execute(One(0)), q.Execute(One(0)));
}

// Whole powers by repeated squaring, as x*x*..., whatever form the exponent takes.
TEST(Evaluate, WholePowersMatchProducts) {
  // EXPECT_EQ checks bit-equal results, so the power must come from the same multiplications as
  // the product, also when the exponent is the folded constant 1+1 or the value of a variable.
  TQuillonN q;
  for (double x : {1.1, -2.3, 0.7, 1e-3, 12345.678}) {
    EXPECT_EQ(q.Compute("x^2", x), x * x);
    EXPECT_EQ(q.Compute("x^(1+1)", x), x * x);
    EXPECT_EQ(q.Compute("x^3", x), x * (x * x));
    EXPECT_EQ(q.Compute("x^-1", x), 1 / x);
    // Compute with a variable count, a value array and the names; x2 holds 2, so the exponent is
    // known only at evaluation.
    EXPECT_EQ(q.Compute("x^x2", 2,
                        [&] {
                          orvane::TCalcArray v(2);
                          v[0].value = x;
                          v[1].value = 2;
                          return v;
                        }(),
                        {"x", "x2"}),
              x * x);
  }
}

}  // namespace
