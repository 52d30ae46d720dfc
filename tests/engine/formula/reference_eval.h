/*
 * ReferenceEval walks compiled code on a long double stack. It rebuilds literals from four 16-bit
 * units, lowest first, pushes x for variables and applies units 1 to 32 to the top of the stack.
 * All other units pop two operands. Domain checks return nullopt before the math call, and after
 * every unit a non-finite top also gives nullopt, so overflow counts as undefined. Units outside
 * the handled cases give nullopt rather than a value.
 */
#pragma once
// A plain long double evaluator of compiled formula code, independent of the engine's own
// evaluator, for checking derivatives against finite differences. Supports the units that
// derivatives use; anything undefined gives nullopt.
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace formula_test {

inline std::optional<long double> ReferenceEval(const std::u16string& code, long double x) {
  std::vector<long double> st;
  auto pop = [&] {
    const long double v = st.back();
    st.pop_back();
    return v;
  };
  for (std::size_t i = 0; i < code.size();) {
    const int unit = code[i];
    if (unit == 254) {
      std::uint64_t bits = 0;
      // The bits are read as a double, as stored, and only then widened to long double on the
      // push.
      for (int k = 0; k < 4; ++k) bits |= std::uint64_t{code[i + 1 + k]} << (16 * k);
      st.push_back(std::bit_cast<double>(bits));
      i += 9;
      continue;
    }
    if (unit == 253) {
      st.push_back(x);
      i += 2;
      continue;
    }
    // Units 8, 9, 10 and 20 to 32 reach the default case and give nullopt.
    if (unit >= 1 && unit <= 32) {
      long double& a = st.back();
      switch (unit) {
        case 1:
          a = std::sin(a);
          break;
        case 2:
          a = std::cos(a);
          break;
        case 3:
          a = std::tan(a);
          break;
        case 4:
          if (a <= 0) return std::nullopt;
          a = std::log(a);
          break;
        case 5:
          if (a <= 0) return std::nullopt;
          a = std::log10(a);
          break;
        case 6:
          a = std::exp(a);
          break;
        case 7:
          if (a < 0) return std::nullopt;
          a = std::sqrt(a);
          break;
        case 11:
          a = std::atan(a);
          break;
        case 12:
          if (std::fabs(a) > 1) return std::nullopt;
          a = std::asin(a);
          break;
        case 13:
          if (std::fabs(a) > 1) return std::nullopt;
          a = std::acos(a);
          break;
        case 14:
          a = std::asinh(a);
          break;
        case 15:
          if (a < 1) return std::nullopt;
          a = std::acosh(a);
          break;
        case 16:
          if (std::fabs(a) >= 1) return std::nullopt;
          a = std::atanh(a);
          break;
        case 17:
          a = std::cosh(a);
          break;
        case 18:
          a = std::sinh(a);
          break;
        case 19:
          a = std::tanh(a);
          break;
        default:
          return std::nullopt;
      }
      i += 2;
    } else if (unit == 251) {
      st.back() = -st.back();
      ++i;
    } else {
      const long double b = pop();
      long double& a = st.back();
      switch (unit) {
        case '+':
          a += b;
          break;
        case '-':
          a -= b;
          break;
        case '*':
          a *= b;
          break;
        case '/':
          if (b == 0) return std::nullopt;
          a /= b;
          break;
        case '^':
          // An integral exponent within the int range allows a negative base: (-2)^3 gives -8,
          // while 0^-1 is undefined. A non-integral exponent needs a nonnegative base, so (-2)^0.5
          // gives nullopt, and 0 to a positive power gives 0 directly.
          if (b == std::trunc(b) && std::fabs(b) <= 2147483647.0L) {
            if (a == 0 && b < 0) return std::nullopt;
            a = std::pow(a, b);
          } else if (a < 0 || (a == 0 && b < 0)) {
            return std::nullopt;
          } else {
            a = a == 0 ? 0 : std::pow(a, b);
          }
          break;
        default:
          return std::nullopt;
      }
      ++i;
    }
    // This check runs after every unit, not only at the end, so an intermediate overflow such as
    // exp(1e6) fails at once even if later steps would bring it back.
    if (!std::isfinite(st.back())) return std::nullopt;
  }
  return st.back();
}

}  // namespace formula_test
