#pragma once
// Helpers shared by the formula tests.
#include <bit>
#include <cstdint>
#include <string>

#include "engine/formula/quillon.h"

namespace formula_test {

// Builds expected compiled code: Units().Num(2).Var(0).Op(43).
struct Units {
  std::u16string code;
  Units& Num(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    code += char16_t{254};
    for (int i = 0; i < 4; ++i) code += static_cast<char16_t>((bits >> (16 * i)) & 0xFFFF);
    code.append(4, u'\0');
    return *this;
  }
  Units& Var(int index) {
    code += char16_t{253};
    code += static_cast<char16_t>(index);
    return *this;
  }
  Units& Op(int unit) {
    code += static_cast<char16_t>(unit);
    return *this;
  }
  Units& Fn(int function, int arity) {
    code += static_cast<char16_t>(function);
    code += arity < 0 ? char16_t{0xFFFF} : static_cast<char16_t>(arity);
    return *this;
  }
  operator std::u16string() const { return code; }
};

inline orvane::TCalcArray One(double value) {
  orvane::TCalcArray values(1);
  values[0].value = value;
  return values;
}

// The error message that a call raises, or "" when it raises none.
template <class F>
std::string ErrorOf(F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace formula_test
