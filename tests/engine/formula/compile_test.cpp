// The compiler: compiled units, precedence, lexical rules and every compile error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula_test_util.h"

using formula_test::ErrorOf;
using formula_test::One;
using formula_test::Units;
using orvane::StringArray;
using orvane::TQuillonN;

namespace {

// The single variable name most tests declare; it compiles to variable index 0.
const StringArray kX{"x"};

// Compiles with exactly one variable, x; an empty result is how a failed compile shows.
std::u16string CompileX(const std::string& formula) {
  TQuillonN q;
  return q.Compile(formula, 1, kX);
}

// Expected code is postfix: operands first, then the operator. For example "-2^2" becomes 2 2 ^
// then the negation, which evaluates to -4. The second argument of Fn is 1 for sin, 0 for rnd and
// 3 for iff. Calls that carry their argument count as a number just before the function, such as
// max and count, use -1.
TEST(Compile, CodeUnitsOfTheLayout) {
  struct Case {
    const char* formula;
    std::u16string code;
  };
  const std::vector<Case> cases = {
      // a call of any arity: arguments, the count as a number, the function, 0xFFFF
      {"max(x,2)", Units().Var(0).Num(2).Num(2).Fn(22, -1)},
      {"count(4,4,4)", Units().Num(4).Num(4).Num(4).Num(3).Fn(29, -1)},
      {"sin(x)", Units().Var(0).Fn(1, 1)},
      {"rnd()", Units().Fn(21, 0)},
      {"iff(x>0,1,2)", Units().Var(0).Num(0).Op('>').Num(1).Num(2).Fn(32, 3)},
      // left-associative power; power binds tighter than the prefix minus
      {"2^3^2", Units().Num(2).Num(3).Op('^').Num(2).Op('^')},
      {"-2^2", Units().Num(2).Num(2).Op('^').Op(251)},
      {"2^-1", Units().Num(2).Num(1).Op(251).Op('^')},
      {"2*-3", Units().Num(2).Num(3).Op(251).Op('*')},
      // the prefix minus binds tighter than * and /
      {"-x*2", Units().Var(0).Op(251).Num(2).Op('*')},
      {"-x+1", Units().Var(0).Op(251).Num(1).Op('+')},
      {"!x", Units().Var(0).Op('!')},
      {"1+2*3", Units().Num(1).Num(2).Num(3).Op('*').Op('+')},
      {"1-2-3", Units().Num(1).Num(2).Op('-').Num(3).Op('-')},
      {"8/4%3", Units().Num(8).Num(4).Op('/').Num(3).Op('%')},
      {"1+1=2", Units().Num(1).Num(1).Op('+').Num(2).Op('=')},
      {"1&2|3", Units().Num(1).Num(2).Op('&').Num(3).Op('|')},
      {"1+2&3", Units().Num(1).Num(2).Op('+').Num(3).Op('&')},
      {"x<=1", Units().Var(0).Num(1).Op(249)},
      {"x>=1", Units().Var(0).Num(1).Op(250)},
      {"x<>1", Units().Var(0).Num(1).Op(252)},
      {"x<1", Units().Var(0).Num(1).Op('<')},
      {"(1+2)*3", Units().Num(1).Num(2).Op('+').Num(3).Op('*')},
      {"+x", Units().Var(0)},
      {"--x", Units().Var(0).Op(251).Op(251)},
      {"sin(x+1)^2", Units().Var(0).Num(1).Op('+').Fn(1, 1).Num(2).Op('^')},
      {"max(1+2,-x)", Units().Num(1).Num(2).Op('+').Var(0).Op(251).Num(2).Fn(22, -1)},
      {"1.", Units().Num(1)},
      {"1.e2", Units().Num(100)},
      {"2E+3", Units().Num(2000)},
      {"25e-1", Units().Num(2.5)},
      {"1e-400", Units().Num(0)},  // below the smallest double: zero, not an error
      {"PI", Units().Num(3.141592653589793)},
      {"true+FALSE", Units().Num(1).Num(0).Op('+')},
  };
  // A failing case reports its formula.
  for (const Case& c : cases) EXPECT_EQ(CompileX(c.formula), c.code) << c.formula;
}

// Each side must also compile to non-empty code. Otherwise two failed compiles, both empty, would
// pass as equal.
TEST(Compile, SpellingsThatCompileAlike) {
  const std::vector<std::pair<const char*, const char*>> pairs = {
      {"SIN(X)", "sin(x)"},
      {"Sin(x)", "sin(x)"},
      {"ln(x)", "log(x)"},
      {"LN(x)", "log(x)"},
      {"{note} x+1", "x+1"},
      {"x {a}{b} } +1", "x+1"},
      {"\tx\r\n+ 1", "x+1"},
      {"x+1{unclosed comment", "x+1"},
      {"pI", "3.1415926535897932385"},
  };
  for (const auto& [a, b] : pairs) {
    EXPECT_FALSE(CompileX(a).empty()) << a;
    EXPECT_EQ(CompileX(a), CompileX(b)) << a;
  }
}

// Each error is checked three ways: the empty result, the code and text left on the object, and
// the message that Compute throws for the same text. Code 6 is checked separately below because it
// appears only with SetTestUsed.
TEST(Compile, EveryErrorCodeAndMessage) {
  struct Case {
    const char* formula;
    int code;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"x#2", 1, "Illegal character"},
      {".5", 1, "Illegal character"},
      {"x_1", 1, "Illegal character"},
      {"a", 2, "Unknown identifier"},
      {"sin(1,2)", 3, "\")\" expected"},
      {"(1+2", 3, "\")\" expected"},
      {"max(1,2", 3, "\")\" expected"},
      {"rnd(1)", 3, "\")\" expected"},
      {"sin x", 4, "\"(\" expected"},
      {"max", 4, "\"(\" expected"},
      {"", 5, "Syntax error"},
      {"{only a comment}", 5, "Syntax error"},
      {"1+", 5, "Syntax error"},
      {"2 3", 5, "Syntax error"},
      {"1)", 5, "Syntax error"},
      {"()", 5, "Syntax error"},
      {"++1", 5, "Syntax error"},
      {"1,5", 5, "Syntax error"},
      {"max()", 5, "Syntax error"},
      {"iff(1,2)", 7, "Not enough parameters"},
      {"iff(1", 7, "Not enough parameters"},
  };
  for (const Case& c : cases) {
    TQuillonN q;
    EXPECT_TRUE(q.Compile(c.formula, 1, kX).empty()) << c.formula;
    EXPECT_EQ(q.ErrorCode(), c.code) << c.formula;
    EXPECT_EQ(q.ErrorText(), c.message) << c.formula;
    EXPECT_EQ(ErrorOf([&] { q.Compute(c.formula, 1.0); }), c.message) << c.formula;
  }
  // With SetTestUsed, every declared variable must appear. "1" uses no x, and "y+1" leaves x
  // unused, so both fail with code 6. "x+y" uses both variables, and the text returns to "Ok".
  TQuillonN q;
  q.SetTestUsed(true);
  EXPECT_TRUE(q.Compile("1", 1, kX).empty());
  EXPECT_EQ(q.ErrorText(), "Variable not used");
  EXPECT_TRUE(q.Compile("y+1", 2, {"x", "y"}).empty());
  EXPECT_EQ(q.ErrorCode(), 6);
  EXPECT_FALSE(q.Compile("x+y", 2, {"x", "y"}).empty());
  EXPECT_EQ(q.ErrorText(), "Ok");
}

// An empty argument list inside open parentheses used to compile to a call without its
// argument count, and the evaluation read below its stack.
TEST(Compile, EmptyArgumentListsFailEvenInsideParentheses) {
  // Each formula puts an empty argument list inside another open construct, so the failure must be
  // found at any depth, not only at the top level.
  for (const char* f :
       {"(max()", "sin(max()", "1+(count()", "((sum())", "max(min())", "iff(1,max(),2)"}) {
    TQuillonN q;
    EXPECT_TRUE(q.Compile(f, 1, kX).empty()) << f;
    EXPECT_EQ(q.ErrorText(), "Syntax error") << f;
  }
}

// Nesting is bounded so that a formula read back from the state file cannot overflow the
// native stack; long flat formulas are not nesting and stay fine.
TEST(Compile, DeepNestingIsAnErrorNotACrash) {
  // There are four shapes 5000 levels deep: balanced parentheses, unclosed parentheses, chained
  // prefix minus and nested sin calls. All are refused with the nesting message rather than
  // recursing.
  const int n = 5000;
  for (const std::string& f : {std::string(n, '(') + "1" + std::string(n, ')'), std::string(n, '('),
                               std::string(n, '-') + "1", [n] {
                                 std::string s;
                                 for (int i = 0; i < n; ++i) s += "sin(";
                                 return s + "x" + std::string(n, ')');
                               }()}) {
    TQuillonN q;
    EXPECT_TRUE(q.Compile(f, 1, kX).empty());
    EXPECT_EQ(q.ErrorText(), "Formula nested too deeply");
  }
  TQuillonN q;
  // 200 levels still compile, so the bound lies between 200 and 5000.
  EXPECT_EQ(q.Compute(std::string(200, '(') + "x" + std::string(200, ')'), 2.0), 2.0);
  std::string sum = "0";
  // 20000 flat terms are a long chain, not nesting; with x = 1 the sum is 20000.
  for (int i = 0; i < 20000; ++i) sum += "+x";
  EXPECT_EQ(q.Compute(sum, 1.0), 20000.0);
}

// A literal that does not convert fails the way the conversion reports it; one beyond the
// double range fails alike instead of becoming infinity.
TEST(Compile, NumberLiteralsThatDoNotConvert) {
  // Compile both throws FormulaNumberError and leaves "Syntax error" as its error text. Compute
  // instead reports the conversion's own message, shown below.
  for (const char* f : {"1E", "2e+", "1e400", "x+1.8e308", "2exp(x)"}) {
    TQuillonN q;
    EXPECT_THROW(q.Compile(f, 1, kX), orvane::FormulaNumberError) << f;
    EXPECT_EQ(q.ErrorText(), "Syntax error") << f;
  }
  TQuillonN q;
  EXPECT_EQ(ErrorOf([&] { q.Compute("1E", 0.0); }), "'1E' is not a valid number");
  EXPECT_EQ(ErrorOf([&] { q.Compute("1e400", 0.0); }), "'1e400' is out of range");
  // The largest finite double and the smallest subnormal convert exactly, so the range check sits
  // at the double's own limits.
  EXPECT_EQ(q.Compute("1.7976931348623157e308", 0.0), 1.7976931348623157e308);
  EXPECT_EQ(q.Compute("5e-324", 0.0), 5e-324);
}

// By default X and x name the same variable. Once case sensitivity is on, Ab and ab become
// distinct variables, 0 and 1.
TEST(Compile, CaseSensitivity) {
  TQuillonN q;
  EXPECT_FALSE(q.Compile("X+x", 1, kX).empty());
  q.SetCaseSensitive(true);
  EXPECT_TRUE(q.Compile("X", 1, kX).empty());
  EXPECT_EQ(q.ErrorText(), "Unknown identifier");
  // functions and constants are matched in upper case regardless
  EXPECT_FALSE(q.Compile("SIN(x)+Pi+Ln(x)", 1, kX).empty());
  EXPECT_FALSE(q.Compile("Ab+ab", 2, {"Ab", "ab"}).empty());
  EXPECT_EQ(q.Code(), Units().Var(0).Var(1).Op('+').code);
}

// Used reports, per variable index, whether the last good compile referenced it; here a is
// declared but unused.
TEST(Compile, VariablesAndUsedFlags) {
  TQuillonN q;
  EXPECT_EQ(q.Compile("b*2", 2, {"a", "b"}), Units().Var(1).Num(2).Op('*').code);
  EXPECT_FALSE(q.Used(0));
  EXPECT_TRUE(q.Used(1));
  // n = 0 declares no variable
  EXPECT_TRUE(q.Compile("a", 0, {"a"}).empty());
  EXPECT_EQ(q.ErrorText(), "Unknown identifier");
  EXPECT_TRUE(q.Variables().empty());
  // a failed compile keeps the last good code
  EXPECT_EQ(q.Code(), Units().Var(1).Num(2).Op('*').code);
}

// Constant names match without regard to case: HALF finds Half, and G clashes with g. The built-in
// pi clashes as well.
TEST(Compile, Constants) {
  TQuillonN q;
  q.AddConstant("g", "9.81");
  q.AddConstant("Half", "(1/2)");
  EXPECT_DOUBLE_EQ(q.Compute("g*2", 0.0), 19.62);
  EXPECT_EQ(q.Compute("HALF*4", 0.0), 2.0);
  EXPECT_EQ(ErrorOf([&] { q.AddConstant("pi", "3"); }), "Constant already defined");
  EXPECT_EQ(ErrorOf([&] { q.AddConstant("G", "3"); }), "Constant already defined");
  // a constant that names itself would splice forever
  q.AddConstant("loop", "loop+1");
  q.AddConstant("self", "self");
  q.AddConstant("ping", "pong");
  q.AddConstant("pong", "ping");
  for (const char* f : {"loop", "self", "ping", "x+pong"}) {
    EXPECT_TRUE(q.Compile(f, 1, kX).empty()) << f;
    EXPECT_EQ(q.ErrorText(), "Syntax error") << f;
  }
  // many ordinary constants in one formula stay fine
  std::string many = "0";
  // 2000 uses of the same constant are repetition, not a cycle, so they still compile.
  for (int i = 0; i < 2000; ++i) many += "+pi";
  EXPECT_NEAR(q.Compute(many, 0.0), 2000 * 3.141592653589793, 1e-9);
}

// Spaces around names are trimmed. Empty names, names starting with a digit, names of functions or
// constants, separators other than a comma, and underscores all throw the same message.
TEST(Compile, SplitVarList) {
  TQuillonN q;
  EXPECT_EQ(q.SplitVarList(""), StringArray{});
  EXPECT_EQ(q.SplitVarList("x"), StringArray{"x"});
  EXPECT_EQ(q.SplitVarList("Xa,y2"), (StringArray{"Xa", "y2"}));
  EXPECT_EQ(q.SplitVarList(" x , y "), (StringArray{"x", "y"}));
  for (const char* bad : {"x,", ",x", "x,,y", "1x", "pi", "Ln", "sin", "x y", "x;y", "x_1"})
    EXPECT_EQ(ErrorOf([&] { q.SplitVarList(bad); }), "Wrong variables list") << bad;
}

// Unlike Compile, CompileVarList throws the error text instead of returning empty code.
TEST(Compile, CompileVarListRaisesTheErrorText) {
  TQuillonN q;
  EXPECT_EQ(q.CompileVarList("x*y", "x,y"), Units().Var(0).Var(1).Op('*').code);
  EXPECT_EQ(ErrorOf([&] { q.CompileVarList("x*z", "x,y"); }), "Unknown identifier");
  EXPECT_EQ(ErrorOf([&] { q.CompileVarList("x", "x,"); }), "Wrong variables list");
}

// Compute reuses the code of the same text; settings, names and constants still count.
TEST(Compile, RepeatedComputeGivesTheSameResultsAndMessages) {
  // Compute reuses compiled code when the text is the same. Each pair of calls here keeps the text
  // fixed and changes one input: the names, case sensitivity, the used-variable test or the
  // constants. The outcome must follow that change rather than the cached code.
  TQuillonN q;
  EXPECT_EQ(q.Compute("x*2", 3.0), 6.0);
  EXPECT_EQ(q.Compute("x*2", 4.0), 8.0);
  EXPECT_EQ(ErrorOf([&] { q.Compute("y*2", 1, One(1.0), {"x"}); }), "Unknown identifier");
  // The same "y*2" succeeds with y declared (5 × 2 = 10), then fails again once the names go back
  // to x.
  EXPECT_EQ(q.Compute("y*2", 1, One(5.0), {"y"}), 10.0);
  EXPECT_EQ(ErrorOf([&] { q.Compute("y*2", 1, One(5.0), {"x"}); }), "Unknown identifier");
  EXPECT_EQ(q.ErrorCode(), 2);
  EXPECT_EQ(q.Compute("1", 1.0), 1.0);
  q.SetTestUsed(true);
  EXPECT_EQ(ErrorOf([&] { q.Compute("1", 1.0); }), "Variable not used");
  q.SetTestUsed(false);
  EXPECT_EQ(q.Compute("X", 2.0), 2.0);
  q.SetCaseSensitive(true);
  EXPECT_EQ(ErrorOf([&] { q.Compute("X", 2.0); }), "Unknown identifier");
  q.SetCaseSensitive(false);
  EXPECT_EQ(ErrorOf([&] { q.Compute("k", 2.0); }), "Unknown identifier");
  q.AddConstant("k", "7");
  EXPECT_EQ(q.Compute("k", 2.0), 7.0);
  // A successful compute resets the error code to 0.
  EXPECT_EQ(q.ErrorCode(), 0);
}

}  // namespace
