// Bounded randomized input (fixed seed) through Compile, evaluation and Derivative: arbitrary
// bytes, token soups and mutated formulas must give a value or one of the engine's errors,
// never a crash, a hang, an infinity or a text the compiler refuses.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/formula/quillon.h"
#include "plain_eval.h"

using orvane::TQuillonN;

namespace {

// Fuzzer keeps one seeded mt19937, so the same seed replays the same inputs. It also holds two
// engines that differ only in the constants added to weird_. compiled_ and derived_ count formulas
// that got past Compile and past Derivative, summed over both engines, and the test reads them at
// the end.
class Fuzzer {
 public:
  explicit Fuzzer(unsigned seed) : rng_(seed) {
    // The constant "loop" is defined in terms of itself, so any formula naming it must end in an
    // error or a value rather than recursing without end.
    weird_.AddConstant("loop", "loop*2");
    weird_.AddConstant("half", "(1/2)");
    weird_.SetTestUsed(true);
  }

  std::string RandomBytes() {
    // The length is 0 to 40 inclusive, so the empty string is tried too. The bytes cover 0 to 255,
    // including NUL and non-ASCII values.
    std::string s(static_cast<std::size_t>(Uniform(0, 40)), '\0');
    for (char& c : s) c = static_cast<char>(Uniform(0, 255));
    return s;
  }

  std::string TokenSoup() {
    // Repeated entries ("x" three times, "(", ")" and "-" twice) are drawn more often. Malformed
    // or extreme numbers such as "1E", "1e400", "1e-320" and "2147483648" probe the number reader.
    static const std::vector<std::string> tokens = {
        "x",       "x",        "x",          "(",
        "(",       ")",        ")",          ",",
        "+",       "-",        "-",          "*",
        "/",       "^",        "%",          "!",
        "<",       ">",        "=",          "<=",
        ">=",      "<>",       "&",          "|",
        "1",       "2.5",      "1e3",        "0",
        "0.",      "3E-2",     "pi",         "ln(",
        "sin(",    "cos(",     "tan(",       "exp(",
        "sqrt(",   "log(",     "lg(",        "atanh(",
        "acosh(",  "asin(",    "max(",       "min(",
        "avg(",    "sum(",     "count(",     "variance(",
        "stddev(", "stddevp(", "variancep(", "sumofsquares(",
        "iff(",    "int(",     "frac(",      "abs(",
        "sign(",   "rnd()",    "rnd(",       "{c}",
        "{",       "}",        " ",          "TRUE",
        "false",   "half",     "loop",       "1e308",
        "1e-320",  "1E",       "1e400",      "y",
        "#",       ".5",       "\t",         "1000000",
        "-(",      "^-",       "2147483648"};
    std::string s;
    // Zero to 30 tokens are joined with no separator, so neighbours can fuse into new tokens, for
    // example "1" followed by "e3".
    const int n = Uniform(0, 30);
    for (int i = 0; i < n; ++i)
      s += tokens[static_cast<std::size_t>(Uniform(0, static_cast<int>(tokens.size()) - 1))];
    return s;
  }

  std::string Mutate(std::string s) {
    static const std::string alphabet = "x()+-*/^,.eE0123456789 {}!<>=%&|sinaxl";
    const int edits = Uniform(1, 3);
    for (int i = 0; i < edits; ++i) {
      // pos may equal s.size(), which lets an insertion append at the end. Deletion and
      // replacement skip that position, so on an empty string only an insertion changes anything.
      const auto pos = static_cast<std::size_t>(Uniform(0, static_cast<int>(s.size())));
      const char c =
          alphabet[static_cast<std::size_t>(Uniform(0, static_cast<int>(alphabet.size()) - 1))];
      // Case 0 inserts, case 1 deletes and the default case replaces; each edit draws a fresh
      // position and character.
      switch (Uniform(0, 2)) {
        case 0:
          s.insert(pos, 1, c);
          break;
        case 1:
          if (pos < s.size()) s.erase(pos, 1);
          break;
        default:
          if (pos < s.size()) s[pos] = c;
          break;
      }
    }
    return s;
  }

  void Run(const std::string& formula) {
    static const orvane::StringArray kX{"x"};
    // Each formula goes through both engines in turn, and a refusal by one engine does not stop
    // the other from being tried.
    for (TQuillonN* q : {&plain_, &weird_}) {
      std::u16string code;
      try {
        code = q->Compile(formula, 1, kX);
      } catch (const orvane::FormulaNumberError&) {
        continue;
      }
      // An empty code must come with a nonzero ErrorCode, and a nonempty code must come with zero.
      // A disagreement in either direction fails the test.
      if (code.empty()) {
        ASSERT_NE(q->ErrorCode(), 0) << Show(formula);
        continue;
      }
      ASSERT_EQ(q->ErrorCode(), 0) << Show(formula);
      ++compiled_;
      for (double x : {-2.5, 0.0, 0.5, 3.0, 1e10}) {
        // rnd() draws differently each time (unit 21; any unit 21 in the code skips)
        const bool random = code.find(char16_t{21}) != std::u16string::npos;
        // The reference walk runs on the same code and the same x before Execute. Its result is
        // only consulted when the code has no rnd unit.
        const formula_test::PlainResult plain = formula_test::PlainEval(code, x);
        try {
          const double v = q->Execute(std::span<const double>(&x, 1));
          ASSERT_TRUE(std::isfinite(v)) << Show(formula);
          if (!random) {
            ASSERT_TRUE(plain.ok) << Show(formula) << " at " << x;
            // The values are compared as raw bits, so even a 0.0 against -0.0 difference between
            // the engine and the plain walk fails.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(plain.value))
                << Show(formula) << " at " << x;
          }
        } catch (const orvane::FormulaArithmeticError& e) {
          if (!random) {
            ASSERT_FALSE(plain.ok) << Show(formula) << " at " << x;
            // When the engine raises an arithmetic error, the plain walk must also have failed,
            // and with the same error kind.
            ASSERT_EQ(e.kind(), plain.kind) << Show(formula) << " at " << x;
          }
        }
      }
      std::string d;
      try {
        // A FormulaException or FormulaArithmeticError from Derivative means the formula is not
        // differentiable. The continue moves on to the next engine, not the next x.
        d = q->Derivative(formula, "x", "x");
      } catch (const orvane::FormulaException&) {
        continue;
      } catch (const orvane::FormulaArithmeticError&) {
        continue;
      }
      ++derived_;
      // A fresh engine with no added constants must accept the derivative text. So a derivative of
      // a formula using weird_'s constants has to stand on its own.
      TQuillonN check;
      ASSERT_FALSE(check.Compile(d, 1, kX).empty()) << Show(formula) << " -> " << d;
      for (double x : {-1.5, 0.25, 2.0}) {
        try {
          // Arithmetic errors while computing the derivative are tolerated; only a non-finite
          // result fails.
          ASSERT_TRUE(std::isfinite(check.Compute(d, x)));
        } catch (const orvane::FormulaArithmeticError&) {
        }
      }
    }
  }

  // uniform_int_distribution includes both ends, so Uniform(0, 2) yields 0, 1 or 2.
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  int compiled_ = 0, derived_ = 0;

 private:
  // Bytes outside printable ASCII are written as \x followed by the decimal code, so a tab shows
  // as \x9 and the failing input can be read in the log.
  static std::string Show(const std::string& s) {
    std::string out;
    for (unsigned char c : s)
      out +=
          (c >= 32 && c < 127) ? std::string(1, static_cast<char>(c)) : "\\x" + std::to_string(c);
    return "'" + out + "'";
  }
  std::mt19937 rng_;
  TQuillonN plain_, weird_;
};

TEST(Fuzz, CompileEvaluateDerive) {
  // The fixed seed 4242 makes all 30000 inputs the same on every run, so a failure can be
  // reproduced.
  Fuzzer fuzz(4242);
  const std::vector<std::string> seeds = {"sin(x)*x^2",
                                          "exp(-x^2/2)/sqrt(2*pi)",
                                          "max(x,2)+iff(x>0,ln(x),0)",
                                          "x^-2+(x-3)^(-2)",
                                          "log(x^2+1)^((2*x)/(x^2+1))",
                                          "variance(x,1,2)",
                                          "acos(x^2+x)",
                                          "1/(1+x^2)",
                                          "x%3"};
  // Each round feeds three inputs: raw bytes, a token soup and a one-to-three-edit mutation of a
  // seed formula.
  for (int i = 0; i < 10000; ++i) {
    fuzz.Run(fuzz.RandomBytes());
    fuzz.Run(fuzz.TokenSoup());
    fuzz.Run(fuzz.Mutate(
        seeds[static_cast<std::size_t>(fuzz.Uniform(0, static_cast<int>(seeds.size()) - 1))]));
    // An ASSERT inside Run only returns from Run, so this check is what stops the loop after the
    // first fatal failure.
    if (HasFatalFailure()) return;
  }
  // the input reached past the compiler often enough to mean something
  EXPECT_GT(fuzz.compiled_, 1600);
  EXPECT_GT(fuzz.derived_, 800);
}

}  // namespace
