#pragma once
// The evaluator's form of compiled code: the code units decoded once into instructions,
// with operands that are numbers or variables fused into their operator, and sub-formulas
// of numbers alone computed in advance when they compute without error. Evaluating the
// program gives the same results and errors, in the same order, as walking the units.
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::formula {

struct FTableItem;

enum class Op : std::uint8_t {
  kConst,
  kVar,
  kAdd,
  kSub,
  kMul,
  kDiv,
  kPow,  // both operands on the stack
  kAddC,
  kSubC,
  kMulC,
  kDivC,
  kPowC,  // right operand `value`
  kAddV,
  kSubV,
  kMulV,
  kDivV,
  kPowV,  // right operand variable `index`
  kMod,
  kLess,
  kGreater,
  kEqual,
  kLessEqual,
  kGreaterEqual,
  kNotEqual,
  kAnd,
  kOr,
  kSquare,  // x^2 with the number 2
  kPowInt,  // x^n with a whole number n (`value`), |n| <= 2147483647
  kNeg,
  kTruth,
  kFunction,  // `function` of one argument
  kVariadic,  // `function` of `index` arguments
  kIff,
  kRnd,
  kUser,  // user function `function` with `index` arguments
};

using UnaryFunction = double (*)(double);

struct Instr {
  Op op;
  std::uint8_t function = 0;
  std::uint32_t index = 0;
  union {
    double value = 0.0;
    UnaryFunction unary;  // kFunction
  };
};

// The checked one-argument built-in of a code (1..20 but RND), nullptr for others.
UnaryFunction UnaryBuiltin(int code);
double BinaryOp(char16_t unit, double a, double b);
double VariadicBuiltin(int code, const double* args, std::size_t n);

// Translates code that CheckCode accepted.
std::vector<Instr> BuildProgram(const std::u16string& code);

}  // namespace orvane::formula
