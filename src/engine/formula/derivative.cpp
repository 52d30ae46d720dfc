// The symbolic derivative: the compiled code is walked once, building for each sub-formula
// its text and the text of its derivative, folded by Combine.
#include <string_view>

#include "engine/formula/arithmetic.h"
#include "engine/formula/builtins.h"
#include "engine/formula/code_units.h"
#include "engine/formula/formula_codes.h"
#include "engine/formula/number_text.h"
#include "engine/formula/quillon_state.h"
#include "engine/texts/fault_texts.h"

namespace orvane {

using namespace formula;

namespace {

// Message thrown for any unit without a derivative rule: builtins DifferentiateFunction has no
// case for, user-function calls, comparisons and the other units Differentiate does not list.
constexpr char kCannotDifferentiate[] = "Can't differentiate";

// Grouping is needed when the text holds an operator or a parenthesis, so "x" stays bare while
// "x+1" and "sin(x)" would be wrapped; a true `keep` turns the test off.
bool NeedsParentheses(const std::string& text, bool keep) {
  return !keep && text.find_first_of("(+-*/^") != std::string::npos;
}

// Derivative texts grow with the square of the formula for some shapes; building each in
// one buffer keeps the copying down.
void AppendParenthesized(std::string& out, const std::string& text, bool keep) {
  if (NeedsParentheses(text, keep)) {
    out += '(';
    out += text;
    out += ')';
  } else {
    out += text;
  }
}

}  // namespace

// The same test as AppendParenthesized, returning the text on its own for callers that build a new
// string.
std::string TQuillonN::Parenthesize(const std::string& text, bool keep) {
  if (!NeedsParentheses(text, keep)) return text;
  return "(" + text + ")";
}

// Builds left op right as text, simplifying numeric and equal operands so that derivatives do not
// keep terms like 0*x or x*1. keepLeft and keepRight stop a side from being wrapped; callers pass
// an operand's simple flag, or true for text already enclosed in parentheses or a call.
std::string TQuillonN::Combine(const std::string& left, char op, const std::string& right,
                               bool keepRight, bool keepLeft) {
  double l = 0.0, r = 0.0;
  const bool leftNumber = ParseNumberText(left, l);
  const bool rightNumber = ParseNumberText(right, r);
  // Both numbers: fold through the same Finite, Divide and Power helpers that evaluation uses, so
  // "2" * "3" gives the text of 6.
  if (leftNumber && rightNumber) {
    switch (op) {
      case '+':
        return FormatNumber(Finite(l + r));
      case '-':
        return FormatNumber(Finite(l - r));
      case '*':
        return FormatNumber(Finite(l * r));
      case '/':
        return FormatNumber(Divide(l, r));
      default:
        return FormatNumber(Power(l, r));
    }
  }
  if (leftNumber) {
    switch (op) {
      case '*':
        if (l == 0.0) return "0";
        if (l == 1.0) return right;
        break;
      case '+':
        if (l == 0.0) return right;
        break;
      case '-':
        // Traced: Combine("0", '-', "a+b") gives "(-(a+b))".
        if (l == 0.0) return "(-" + Parenthesize(right, keepRight) + ")";
        break;
      case '/':
        if (l == 0.0) return "0";
        break;
      case '^':
        if (l == 0.0) return "0";
        if (l == 1.0) return "1";
        break;
    }
  } else if (rightNumber) {
    switch (op) {
      case '*':
        if (r == 0.0) return "0";
        if (r == 1.0) return left;
        break;
      case '+':
      case '-':
        if (r == 0.0) return left;
        break;
      case '/':
        if (r == 0.0) throw FormulaException(texts::kDivisionByZero);
        if (r == 1.0) return left;
        break;
      case '^':
        if (r == 0.0) return "1";
        if (r == 1.0) return left;
        break;
    }
  } else if (left == right) {
    switch (op) {
      case '*':
        return Parenthesize(left, keepLeft) + "^2";
      case '+':
        return "2*" + Parenthesize(left, keepLeft);
      case '-':
        return "0";
      case '/':
        return "1";
    }
  }
  // The five extra characters cover the operator and two pairs of parentheses. + wraps neither
  // side, - only the right one, and the rest wrap each side that needs it: Combine("x+1", '*',
  // "y", false, false) gives "(x+1)*y".
  std::string out;
  out.reserve(left.size() + right.size() + 5);
  if (op == '+') {
    out += left;
    out += '+';
    out += right;
  } else if (op == '-') {
    out += left;
    out += '-';
    AppendParenthesized(out, right, keepRight);
  } else {
    AppendParenthesized(out, left, keepLeft);
    out += op;
    AppendParenthesized(out, right, keepRight);
  }
  return out;
}

namespace {

using Item = TDiffStackItem;

// Indexed by the builtin's code unit; used to write the differentiated call back as text.
std::string_view LowerName(int function) {
  static constexpr std::string_view kNames[kBuiltinCount + 1] = {
      "",    "sin",  "cos",  "tan",  "log",   "lg",    "exp",   "sqrt", "int",  "frac",
      "abs", "atan", "asin", "acos", "asinh", "acosh", "atanh", "cosh", "sinh", "tanh"};
  return kNames[function];
}

// The derivative of a function call on the top entry; false when it has no rule.
bool DifferentiateFunction(int function, Item& item) {
  using Q = TQuillonN;
  const std::string& u = item.expr;
  const std::string& du = item.deriv;
  // u grouped for use before ^2: "x+1" gives "(x+1)^2" in the denominators below.
  const std::string pu = Q::Parenthesize(u, false);
  std::string deriv;
  // Each case is the chain rule f'(u)*du. For sin with u = "x^2" and du = "2*x", the call stays
  // bare and du is wrapped, giving "cos(x^2)*(2*x)"; du = "1" leaves the call alone and du = "0"
  // gives "0".
  switch (function) {
    case kSin:
      deriv = Q::Combine("cos(" + u + ")", '*', du, false, true);
      break;
    case kCos:
      deriv = Q::Combine("(-sin(" + u + "))", '*', du, false, true);
      break;
    case kTan:
      deriv = Q::Combine("(1+tan(" + u + ")^2)", '*', du, false, true);
      break;
    case kLog:
      deriv = Q::Combine(du, '/', u, false, false);
      break;
    case kLg:
      deriv = Q::Combine(du, '/', pu + "*log(10)", false, false);
      break;
    case kExp:
      deriv = Q::Combine("exp(" + u + ")", '*', du, false, true);
      break;
    case kSqrt:
      deriv = Q::Combine(du, '/', "2*sqrt(" + u + ")", false, false);
      break;
    case kAtan:
      deriv = Q::Combine(du, '/', "(1+" + pu + "^2)", true, false);
      break;
    case kAsin:
      deriv = Q::Combine(du, '/', "sqrt(1-" + pu + "^2)", true, false);
      break;
    case kAcos:
      deriv =
          Q::Combine("-" + Q::Parenthesize(du, false), '/', "sqrt(1-" + pu + "^2)", true, false);
      break;
    case kAsinh:
      deriv = Q::Combine(du, '/', "sqrt(1+" + pu + "^2)", true, false);
      break;
    case kAcosh:
      deriv = Q::Combine(du, '/', "sqrt(" + pu + "^2-1)", true, false);
      break;
    case kAtanh:
      deriv = Q::Combine(du, '/', "(1-" + pu + "^2)", true, false);
      break;
    case kCosh:
      deriv = Q::Combine("sinh(" + u + ")", '*', du, false, true);
      break;
    case kSinh:
      deriv = Q::Combine("cosh(" + u + ")", '*', du, false, true);
      break;
    case kTanh:
      deriv = Q::Combine("(1-tanh(" + u + ")^2)", '*', du, false, true);
      break;
    // int, frac, abs and other builtins have no rule; the caller turns false into an exception.
    default:
      return false;
  }
  item.expr = std::string(LowerName(function)) + "(" + u + ")";
  item.deriv = std::move(deriv);
  // A call is simple, so it stays bare when it becomes an operand.
  item.simple = true;
  return true;
}

// Replaces the left entry with left op right and its derivative; the simple flags of both sides
// become keep flags, so numbers, variables and calls stay bare.
void DifferentiateBinary(char16_t unit, Item& left, const Item& right) {
  using Q = TQuillonN;
  const std::string& u = left.expr;
  const std::string& du = left.deriv;
  const std::string& v = right.expr;
  const std::string& dv = right.deriv;
  const bool su = left.simple, sv = right.simple;
  std::string expr, deriv;
  switch (unit) {
    case kUnitAdd:
      expr = Q::Combine(u, '+', v, sv, su);
      deriv = Q::Combine(du, '+', dv, false, false);
      break;
    case kUnitSub:
      expr = Q::Combine(u, '-', v, sv, su);
      deriv = Q::Combine(du, '-', dv, false, false);
      break;
    // Product rule du*v + u*dv; the quotient rule below is (du*v - u*dv)/v^2.
    case kUnitMul: {
      const std::string a = Q::Combine(du, '*', v, sv, false);
      const std::string b = Q::Combine(u, '*', dv, false, su);
      deriv = Q::Combine(a, '+', b, false, false);
      expr = Q::Combine(u, '*', v, sv, su);
      break;
    }
    case kUnitDiv: {
      const std::string a = Q::Combine(du, '*', v, sv, false);
      const std::string b = Q::Combine(u, '*', dv, false, su);
      const std::string n = Q::Combine(a, '-', b, false, false);
      const std::string q = Q::Combine(v, '^', "2", false, sv);
      deriv = Q::Combine(n, '/', q, false, false);
      expr = Q::Combine(u, '/', v, sv, su);
      break;
    }
    default: {  // power
      // Variable exponent: u^v*(dv*log(u) + du*v/u). The test needs the derivatives of constants
      // to be exactly the text "0", which Differentiate keeps through negation.
      if (dv != "0") {
        // du is grouped on its own merits, as in the product rule: it is not u.
        const std::string a = Q::Combine(du, '*', v, sv, false);
        const std::string b = Q::Combine(a, '/', u, su, false);
        const std::string c = Q::Combine(dv, '*', "log(" + u + ")", true, false);
        const std::string s = Q::Combine(c, '+', b, false, false);
        const std::string w = Q::Combine(u, '^', v, sv, su);
        deriv = Q::Combine(w, '*', s, false, false);
      } else {
        // Constant exponent: v*u^(v-1)*du. For x^3 with du = "1": m folds to 2, w = "x^2", t =
        // "3*(x^2)", and the factor "1" returns t unchanged.
        const std::string m = Q::Combine(v, '-', "1", false, false);
        const std::string w = Q::Combine(u, '^', m, false, su);
        const std::string t = Q::Combine(v, '*', w, false, sv);
        deriv = Q::Combine(t, '*', du, false, false);
      }
      expr = Q::Combine(u, '^', v, sv, su);
      break;
    }
  }
  left.expr = std::move(expr);
  left.deriv = std::move(deriv);
  left.simple = false;
}

}  // namespace

// Walks the postfix code with diffStack holding, for each pending operand, its text, its
// derivative with respect to `variable` and whether it is simple. code is only set after CheckCode
// accepts it, so each operator finds its operands and one entry remains at the end.
std::string TQuillonN::State::Differentiate(const std::string& variable) {
  diffStack.clear();
  const char16_t* p = code.data();
  const char16_t* const end = p + code.size();
  while (p < end) {
    const char16_t unit = *p;
    if (unit == kUnitNumber) {
      diffStack.push_back({FormatNumber(ReadNumber(p + 1)), "0", true});
      p += kNumberUnits;
    } else if (unit == kUnitVariable) {
      // The low byte of the second unit indexes variables; names compare with `variable` exactly,
      // case included.
      const std::string& name = variables[p[1] & 0xFF];
      diffStack.push_back({name, name == variable ? "1" : "0", true});
      p += 2;
    } else if (unit >= 1 && unit <= kBuiltinCount) {
      // The unit is the builtin's code; the arity unit after it is skipped.
      if (diffStack.empty() || !DifferentiateFunction(unit, diffStack.back()))
        throw FormulaException(kCannotDifferentiate);
      p += 2;
    } else if (unit == kUnitNegate) {
      Item& item = diffStack.back();
      item.expr = "(-" + Parenthesize(item.expr, item.simple) + ")";
      // The derivative of a constant stays "0", so that a negative constant exponent
      // keeps the constant-exponent rule.
      if (item.deriv != "0") item.deriv = "(-" + Parenthesize(item.deriv, false) + ")";
      item.simple = false;
      ++p;
    } else if (unit == kUnitAdd || unit == kUnitSub || unit == kUnitMul || unit == kUnitDiv ||
               unit == kUnitPow) {
      // The right operand is popped; the left one below it is replaced in place.
      Item right = std::move(diffStack.back());
      diffStack.pop_back();
      DifferentiateBinary(unit, diffStack.back(), right);
      ++p;
    } else {
      throw FormulaException(kCannotDifferentiate);
    }
    // Some shapes (long products) give derivative texts quadratic in the formula's length.
    if (diffStack.back().deriv.size() > kMaxDerivativeLength)
      throw FormulaException("Derivative too long");
  }
  return diffStack.back().deriv;
}

}  // namespace orvane
