/*
 * Translates postfix code units into the Instr list that the evaluator runs, and defines the
 * checked scalar built-ins it uses. BuildProgram reads each unit once, pushing one instruction per
 * operand or operator. Trailing kConst instructions serve as the operands of the next operator, so
 * a sub-formula of numbers alone is computed in advance with the same UnaryBuiltin, BinaryOp or
 * VariadicBuiltin functions. Fold leaves the program unchanged when that computation throws
 * FormulaArithmeticError, so the error still appears at evaluation. A constant or variable right
 * operand of + - * / ^ is fused into its operator instead of taking its own instruction.
 */
#include "engine/formula/program.h"

#include <cmath>

#include "engine/formula/arithmetic.h"
#include "engine/formula/builtins.h"
#include "engine/formula/code_units.h"
#include "engine/formula/formula_codes.h"

namespace orvane::formula {

namespace {

// Domain checks come before the library call: a negative argument is an invalid operation, and
// zero is reported as division by zero because the logarithm has a pole there.
double Logarithm(double a) {
  if (a < 0.0) ThrowInvalid();
  if (a == 0.0) ThrowDivByZero();
  return std::log(a);
}
double Log10(double a) {
  if (a < 0.0) ThrowInvalid();
  if (a == 0.0) ThrowDivByZero();
  return std::log10(a);
}
double Sin(double a) {
  return std::sin(a);
}
double Cos(double a) {
  return std::cos(a);
}
double Tan(double a) {
  // Tan, Exp, Cosh and Sinh can grow without bound on finite input, so their results pass through
  // Finite.
  return Finite(std::tan(a));
}
double Exp(double a) {
  return Finite(std::exp(a));
}
double Sqrt(double a) {
  if (a < 0.0) ThrowInvalid();
  return std::sqrt(a);
}
double Int(double a) {
  return std::trunc(a);
}
double Frac(double a) {
  return a - std::trunc(a);
}
double Abs(double a) {
  return std::fabs(a);
}
double Atan(double a) {
  return std::atan(a);
}
double Asin(double a) {
  if (std::fabs(a) > 1.0) ThrowInvalid();
  return std::asin(a);
}
double Acos(double a) {
  if (std::fabs(a) > 1.0) ThrowInvalid();
  return std::acos(a);
}
double Asinh(double a) {
  return std::asinh(a);
}
double Acosh(double a) {
  if (a < 1.0) ThrowInvalid();
  return std::acosh(a);
}
// Beyond ±1 the argument is outside the domain, and exactly ±1 is a pole, reported as division by
// zero.
double Atanh(double a) {
  if (std::fabs(a) > 1.0) ThrowInvalid();
  if (std::fabs(a) == 1.0) ThrowDivByZero();
  return std::atanh(a);
}
double Cosh(double a) {
  return Finite(std::cosh(a));
}
double Sinh(double a) {
  return Finite(std::sinh(a));
}
double Tanh(double a) {
  return std::tanh(a);
}
double Sign(double a) {
  // Both zeros give 0, and so does NaN, since both comparisons are false for it.
  return a > 0.0 ? 1.0 : (a < 0.0 ? -1.0 : 0.0);
}

// Only these five operators have fused constant (C) and variable (V) rows in Op. Mod and the
// comparisons always use the stack form.
bool IsArithmetic(char16_t unit) {
  return unit == kUnitAdd || unit == kUnitSub || unit == kUnitMul || unit == kUnitDiv ||
         unit == kUnitPow;
}

// Any unit not listed maps to kOr, so callers pass only binary operator units.
Op StackOp(char16_t unit) {
  switch (unit) {
    case kUnitAdd:
      return Op::kAdd;
    case kUnitSub:
      return Op::kSub;
    case kUnitMul:
      return Op::kMul;
    case kUnitDiv:
      return Op::kDiv;
    case kUnitPow:
      return Op::kPow;
    case kUnitMod:
      return Op::kMod;
    case kUnitLess:
      return Op::kLess;
    case kUnitGreater:
      return Op::kGreater;
    case kUnitEqual:
      return Op::kEqual;
    case kUnitLessEqual:
      return Op::kLessEqual;
    case kUnitGreaterEqual:
      return Op::kGreaterEqual;
    case kUnitNotEqual:
      return Op::kNotEqual;
    case kUnitAnd:
      return Op::kAnd;
    default:
      return Op::kOr;
  }
}

// The fused form: the stack form shifted to its constant or variable row.
Op Fused(Op stackOp, Op row) {
  // This relies on Op listing kAdd..kPow, kAddC..kPowC and kAddV..kPowV in the same order. For
  // example, kMul (4) on the kAddC row (7) gives 4 + 7 - 2 = 9, which is kMulC.
  return static_cast<Op>(static_cast<int>(stackOp) + static_cast<int>(row) -
                         static_cast<int>(Op::kAdd));
}

bool AllConst(const std::vector<Instr>& program, std::size_t n) {
  // With n = 0 the loop has nothing to check and the result is true.
  if (program.size() < n) return false;
  for (std::size_t i = program.size() - n; i < program.size(); ++i)
    if (program[i].op != Op::kConst) return false;
  return true;
}

// Replaces the last n constants by the result of `compute`, unless it fails: a failing
// sub-formula must fail at every evaluation, as it would without the folding.
template <class F>
bool Fold(std::vector<Instr>& program, std::size_t n, F&& compute) {
  double result;
  try {
    result = compute(&program[program.size() - n]);
  } catch (const FormulaArithmeticError&) {
    return false;
  }
  // The n operand instructions are replaced by one constant holding the result.
  program.resize(program.size() - n);
  program.push_back({Op::kConst, 0, 0, result});
  return true;
}

}  // namespace

UnaryFunction UnaryBuiltin(int code) {
  // The table is indexed by the code itself, with slot 0 empty. Codes outside 1..kSign give
  // nullptr.
  static constexpr UnaryFunction kTable[] = {nullptr, Sin,   Cos,   Tan,  Logarithm, Log10, Exp,
                                             Sqrt,    Int,   Frac,  Abs,  Atan,      Asin,  Acos,
                                             Asinh,   Acosh, Atanh, Cosh, Sinh,      Tanh,  Sign};
  return code >= 1 && code <= kSign ? kTable[code] : nullptr;
}

double BinaryOp(char16_t unit, double a, double b) {
  switch (unit) {
    case kUnitAdd:
      return Finite(a + b);
    case kUnitSub:
      return Finite(a - b);
    case kUnitMul:
      return Finite(a * b);
    case kUnitDiv:
      return Divide(a, b);
    case kUnitPow:
      return Power(a, b);
    case kUnitMod:
      return Modulo(a, b);
    case kUnitLess:
      // Comparisons and logic give 1.0 or 0.0. And/Or treat any nonzero operand as true, and every
      // unit not listed before the default is handled as Or.
      return a < b ? 1.0 : 0.0;
    case kUnitGreater:
      return a > b ? 1.0 : 0.0;
    case kUnitEqual:
      return a == b ? 1.0 : 0.0;
    case kUnitLessEqual:
      return a <= b ? 1.0 : 0.0;
    case kUnitGreaterEqual:
      return a >= b ? 1.0 : 0.0;
    case kUnitNotEqual:
      return a != b ? 1.0 : 0.0;
    case kUnitAnd:
      return a != 0.0 && b != 0.0 ? 1.0 : 0.0;
    default:
      return a != 0.0 || b != 0.0 ? 1.0 : 0.0;
  }
}

double VariadicBuiltin(int code, const double* args, std::size_t n) {
  switch (code) {
    case kMax: {
      // Max and Min read args[0], so they need n >= 1. Count returns n without reading any
      // argument.
      double m = args[0];
      for (std::size_t i = 1; i < n; ++i) m = args[i] > m ? args[i] : m;
      return m;
    }
    case kMin: {
      double m = args[0];
      for (std::size_t i = 1; i < n; ++i) m = args[i] < m ? args[i] : m;
      return m;
    }
    case kCount:
      return static_cast<double>(n);
    case kSum:
    case kAvg: {
      // Extended sums: no spurious overflow for a mean of large values.
      long double sum = 0.0L;
      for (std::size_t i = 0; i < n; ++i) sum += args[i];
      if (code == kAvg) sum /= static_cast<long double>(n);
      return Finite(static_cast<double>(sum));
    }
    case kSumOfSquares: {
      long double sum = 0.0L;
      for (std::size_t i = 0; i < n; ++i) sum += static_cast<long double>(args[i]) * args[i];
      return Finite(static_cast<double>(sum));
    }
    default: {
      // Variances from squared deviations about the mean: power sums cancel
      // catastrophically on close values.
      long double mean = 0.0L;
      for (std::size_t i = 0; i < n; ++i) mean += args[i];
      mean /= static_cast<long double>(n);
      long double squares = 0.0L;
      for (std::size_t i = 0; i < n; ++i) {
        const long double d = args[i] - mean;
        squares += d * d;
      }
      // Sample forms divide by n - 1 and population forms divide by n. For 1, 2, 3 the mean is 2
      // and the squares sum to 2, so the sample variance is 1 and the population variance is 2/3.
      // With a single value the sample divisor is 0 and goes through Divide like any division.
      const bool sample = code == kVariance || code == kStddev;
      const double divisor = sample ? static_cast<double>(n) - 1.0 : static_cast<double>(n);
      const double variance = Divide(Finite(static_cast<double>(squares)), divisor);
      return code == kStddev || code == kStddevp ? std::sqrt(variance) : variance;
    }
  }
}

std::vector<Instr> BuildProgram(const std::u16string& code) {
  std::vector<Instr> program;
  // Most instructions take one or more units, so half the unit count is only a first capacity
  // guess.
  program.reserve(code.size() / 2 + 1);
  const char16_t* p = code.data();
  const char16_t* const end = p + code.size();
  while (p < end) {
    const char16_t unit = *p;
    if (unit == kUnitNumber) {
      // A number spans kNumberUnits units: the marker, then the payload that ReadNumber decodes.
      program.push_back({Op::kConst, 0, 0, ReadNumber(p + 1)});
      p += kNumberUnits;
      continue;
    }
    if (unit == kUnitVariable) {
      // The variable index is the low byte of the unit after the marker.
      program.push_back({Op::kVar, 0, static_cast<std::uint32_t>(p[1] & 0xFF), 0.0});
      p += 2;
      continue;
    }
    if (unit == kUnitUserFunction) {
      // The unit after the marker holds the function number and the next holds its arity. Arity
      // 255 means the preceding constant instruction holds the argument count, and that constant
      // is removed.
      const int arity = p[2] & 0xFF;
      std::uint32_t argc = static_cast<std::uint32_t>(arity);
      if (arity == 255) {
        argc = static_cast<std::uint32_t>(program.back().value);
        program.pop_back();
      }
      program.push_back({Op::kUser, static_cast<std::uint8_t>(p[1] & 0xFF), argc, 0.0});
      p += 3;
      continue;
    }
    // Built-in codes take two units, which is why p advances by 2 below.
    if (unit >= 1 && unit <= kBuiltinCount) {
      if (unit == kRnd) {
        // RND is never folded, so each evaluation draws a new number.
        program.push_back({Op::kRnd, 0, 0, 0.0});
      } else if (unit == kIff) {
        // IIF folds only when the condition and both branches are constant. It keeps the second
        // value when the condition is nonzero, and the third otherwise.
        if (!(AllConst(program, 3) && Fold(program, 3, [](const Instr* a) {
                return a[0].value != 0.0 ? a[1].value : a[2].value;
              })))
          program.push_back({Op::kIff, 0, 0, 0.0});
      } else if (const UnaryFunction f = UnaryBuiltin(unit)) {
        if (!(AllConst(program, 1) &&
              Fold(program, 1, [f](const Instr* a) { return f(a[0].value); }))) {
          program.push_back({Op::kFunction, static_cast<std::uint8_t>(unit), 0, 0.0});
          program.back().unary = f;
        }
      } else {
        // The instruction before a variadic call is its argument count. It is popped before the
        // arguments are checked and folded.
        const auto n = static_cast<std::size_t>(program.back().value);
        program.pop_back();  // the count
        if (!(AllConst(program, n) && Fold(program, n, [unit, n](const Instr* a) {
                std::vector<double> args(n);
                for (std::size_t i = 0; i < n; ++i) args[i] = a[i].value;
                return VariadicBuiltin(unit, args.data(), n);
              })))
          program.push_back(
              {Op::kVariadic, static_cast<std::uint8_t>(unit), static_cast<std::uint32_t>(n), 0.0});
      }
      p += 2;
      continue;
    }
    if (unit == kUnitNegate || unit == kUnitTruth) {
      // Negation and truth fold in place on a constant. Truth maps any nonzero value to 1.
      if (AllConst(program, 1)) {
        double& v = program.back().value;
        v = unit == kUnitNegate ? -v : (v != 0.0 ? 1.0 : 0.0);
      } else {
        program.push_back({unit == kUnitNegate ? Op::kNeg : Op::kTruth, 0, 0, 0.0});
      }
      ++p;
      continue;
    }
    // a binary operator
    if (AllConst(program, 2) && Fold(program, 2, [unit](const Instr* a) {
          return BinaryOp(unit, a[0].value, a[1].value);
        })) {
    } else if (IsArithmetic(unit) && program.back().op == Op::kConst) {
      Instr& right = program.back();
      right.op = Fused(StackOp(unit), Op::kAddC);
      // A whole exponent within int range becomes kPowInt, and exactly 2 becomes kSquare. So x^3
      // runs as kPowInt with value 3, while x^0.5 stays kPowC.
      if (unit == kUnitPow && right.value == std::trunc(right.value) &&
          std::fabs(right.value) <= 2147483647.0)
        right.op = right.value == 2.0 ? Op::kSquare : Op::kPowInt;
    } else if (IsArithmetic(unit) && program.back().op == Op::kVar) {
      // A variable right operand keeps its index field and only switches to the V row.
      program.back().op = Fused(StackOp(unit), Op::kAddV);
    } else {
      program.push_back({StackOp(unit), 0, 0, 0.0});
    }
    ++p;
  }
  return program;
}

}  // namespace orvane::formula
