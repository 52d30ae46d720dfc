/*
 * PlainEval keeps a plain vector stack and dispatches on each unit. A 254 unit is a nine-unit
 * literal, a 253 unit a two-unit variable, and builtins and iff take one extra unit; every other
 * unit is a one-unit operator. It relies on compiled, well-formed code for the stack depth. An
 * arithmetic error ends the walk with ok false and that error's kind, while rnd ends it with ok
 * false and the default kind.
 */
#pragma once
// The straightforward walk over the code units, with the engine's own arithmetic: what
// the evaluator's decoded, fused and folded program must reproduce bit for bit.
#include <optional>
#include <string>
#include <vector>

#include "engine/formula/arithmetic.h"
#include "engine/formula/builtins.h"
#include "engine/formula/code_units.h"
#include "engine/formula/program.h"

namespace formula_test {

struct PlainResult {
  bool ok = false;
  double value = 0;
  orvane::FormulaArithmeticError::Kind kind{};
};

inline PlainResult PlainEval(const std::u16string& code, double x) {
  using namespace orvane::formula;
  PlainResult result;
  std::vector<double> st;
  try {
    for (std::size_t i = 0; i < code.size();) {
      const char16_t unit = code[i];
      if (unit == 254) {
        st.push_back(ReadNumber(&code[i + 1]));
        // Nine units: the 254 marker, four units of the double's bits and four trailing zero
        // units.
        i += 9;
      } else if (unit == 253) {
        st.push_back(x);
        i += 2;
      } else if (unit == kRnd) {
        return result;  // not comparable
      } else if (unit == kIff) {
        const double b = st.back();
        st.pop_back();
        const double a = st.back();
        st.pop_back();
        // The else value b is on top and the then value a below it; the condition under both is
        // replaced by one of them.
        st.back() = st.back() != 0.0 ? a : b;
        i += 2;
      } else if (unit >= 1 && unit <= kBuiltinCount) {
        if (const UnaryFunction f = UnaryBuiltin(unit)) {
          st.back() = f(st.back());
        } else {
          // A variadic builtin finds its argument count on top, above the n arguments. With 3
          // arguments over one earlier value c, the stack [c, a1, a2, a3, 3] pops to size 4,
          // resizes to 2 and ends as [c, v].
          const auto n = static_cast<std::size_t>(st.back());
          st.pop_back();
          const double v = VariadicBuiltin(unit, &st[st.size() - n], n);
          st.resize(st.size() - n + 1);
          st.back() = v;
        }
        i += 2;
      } else if (unit == 251) {
        st.back() = -st.back();
        ++i;
      } else if (unit == 33) {
        // Unit 33 turns any nonzero value into 1.0 and zero into 0.0.
        st.back() = st.back() != 0.0 ? 1.0 : 0.0;
        ++i;
      } else {
        const double b = st.back();
        st.pop_back();
        st.back() = BinaryOp(unit, st.back(), b);
        ++i;
      }
    }
  } catch (const orvane::FormulaArithmeticError& e) {
    result.kind = e.kind();
    return result;
  }
  result.ok = true;
  result.value = st.back();
  return result;
}

}  // namespace formula_test
