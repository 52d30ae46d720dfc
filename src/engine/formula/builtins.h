#pragma once
// The built-in function table: code (index), upper-case name, arity (-1: any number).
#include <string_view>

namespace orvane::formula {

enum Builtin : int {
  kSin = 1,
  kCos,
  kTan,
  kLog,
  kLg,
  kExp,
  kSqrt,
  kInt,
  kFrac,
  kAbs,
  kAtan,
  kAsin,
  kAcos,
  kAsinh,
  kAcosh,
  kAtanh,
  kCosh,
  kSinh,
  kTanh,
  kSign,
  kRnd,
  kMax,
  kMin,
  kAvg,
  kStddev,
  kStddevp,
  kSum,
  kSumOfSquares,
  kCount,
  kVariance,
  kVariancep,
  kIff
};
constexpr int kBuiltinCount = 32;

struct BuiltinFunction {
  std::string_view name;
  int arity;
};

// Index 0 is unused so that the index is the code.
inline constexpr BuiltinFunction kBuiltins[kBuiltinCount + 1] = {
    {"", 0},          {"SIN", 1},        {"COS", 1},  {"TAN", 1},           {"LOG", 1},
    {"LG", 1},        {"EXP", 1},        {"SQRT", 1}, {"INT", 1},           {"FRAC", 1},
    {"ABS", 1},       {"ATAN", 1},       {"ASIN", 1}, {"ACOS", 1},          {"ASINH", 1},
    {"ACOSH", 1},     {"ATANH", 1},      {"COSH", 1}, {"SINH", 1},          {"TANH", 1},
    {"SIGN", 1},      {"RND", 0},        {"MAX", -1}, {"MIN", -1},          {"AVG", -1},
    {"STDDEV", -1},   {"STDDEVP", -1},   {"SUM", -1}, {"SUMOFSQUARES", -1}, {"COUNT", -1},
    {"VARIANCE", -1}, {"VARIANCEP", -1}, {"IFF", 3},
};

// The code of an upper-case function name, 0 when there is none.
inline int FindBuiltin(std::string_view upperName) {
  for (int code = 1; code <= kBuiltinCount; ++code)
    if (kBuiltins[code].name == upperName) return code;
  return 0;
}

}  // namespace orvane::formula
