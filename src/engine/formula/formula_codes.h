#pragma once
// Code units of the compiled formula code and of the compiler's tokens.
#include <cstdint>

namespace orvane::formula {

// Units 1..32 are the built-in functions (builtins.h); these are the others.
constexpr char16_t kUnitTruth = 33;  // prefix "!"
constexpr char16_t kUnitMod = 37;
constexpr char16_t kUnitAnd = 38;
constexpr char16_t kUnitMul = 42;
constexpr char16_t kUnitAdd = 43;
constexpr char16_t kUnitSub = 45;
constexpr char16_t kUnitDiv = 47;
constexpr char16_t kUnitLess = 60;
constexpr char16_t kUnitEqual = 61;
constexpr char16_t kUnitGreater = 62;
constexpr char16_t kUnitPow = 94;
constexpr char16_t kUnitOr = 124;
constexpr char16_t kUnitUserFunction = 248;
constexpr char16_t kUnitLessEqual = 249;
constexpr char16_t kUnitGreaterEqual = 250;
constexpr char16_t kUnitNegate = 251;
constexpr char16_t kUnitNotEqual = 252;
constexpr char16_t kUnitVariable = 253;
constexpr char16_t kUnitNumber = 254;
constexpr char16_t kAnyArity = 0xFFFF;  // arity unit of a function of any number of arguments
constexpr int kNumberUnits = 9;         // 254, four units of the double, four zero units

// Tokens besides the unit codes above and the characters ( ) , of the text.
constexpr int kTokenEnd = 0;
constexpr int kTokenError = 255;
constexpr int kTokenOpen = '(';
constexpr int kTokenClose = ')';
constexpr int kTokenComma = ',';

constexpr bool IsBinaryOperator(int token) {
  switch (token) {
    case kUnitMod:
    case kUnitAnd:
    case kUnitMul:
    case kUnitAdd:
    case kUnitSub:
    case kUnitDiv:
    case kUnitLess:
    case kUnitEqual:
    case kUnitGreater:
    case kUnitPow:
    case kUnitOr:
    case kUnitLessEqual:
    case kUnitGreaterEqual:
    case kUnitNotEqual:
      return true;
    default:
      return false;
  }
}

}  // namespace orvane::formula
