// Evaluation of compiled code: one loop over the units with a value stack that CheckCode
// has sized, so nothing is allocated and no push is bounds-checked.
#include <cmath>
#include <stdexcept>

#include "formula/arithmetic.h"
#include "formula/builtins.h"
#include "formula/code_units.h"
#include "formula/formula_codes.h"
#include "formula/quillon_state.h"

namespace orvane {

using namespace formula;

namespace {

double Logarithm(double a, double (*log)(double)) {
  if (a < 0.0) ThrowInvalid();
  if (a == 0.0) ThrowDivByZero();
  return log(a);
}

double Variadic(int function, const double* args, std::size_t n) {
  switch (function) {
    case kMax: {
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
      if (function == kAvg) sum /= static_cast<long double>(n);
      return Finite(static_cast<double>(sum));
    }
    case kSumOfSquares: {
      long double sum = 0.0L;
      for (std::size_t i = 0; i < n; ++i) sum += static_cast<long double>(args[i]) * args[i];
      return Finite(static_cast<double>(sum));
    }
    default: {  // the variances and deviations: squared deviations from the mean, since
                // power sums cancel catastrophically on close values
      long double mean = 0.0L;
      for (std::size_t i = 0; i < n; ++i) mean += args[i];
      mean /= static_cast<long double>(n);
      long double squares = 0.0L;
      for (std::size_t i = 0; i < n; ++i) {
        const long double d = args[i] - mean;
        squares += d * d;
      }
      const bool sample = function == kVariance || function == kStddev;
      const double divisor = sample ? static_cast<double>(n) - 1.0 : static_cast<double>(n);
      const double variance = Divide(Finite(static_cast<double>(squares)), divisor);
      return function == kStddev || function == kStddevp ? std::sqrt(variance) : variance;
    }
  }
}

}  // namespace

double TQuillonN::State::Run(const double* values, std::size_t count) {
  if (code.empty()) throw FormulaException(ErrorText(kSyntaxError));
  if (count < variableCount)
    throw std::invalid_argument("The formula has more variables than values were given");
  for (std::size_t i = 0; i < variableCount; ++i)
    if (!std::isfinite(values[i])) ThrowInvalid();
  if (valueStack.size() < maxDepth) valueStack.resize((maxDepth + 127) / 128 * 128);

  double* const bottom = valueStack.data();
  double* top = bottom;  // one past the top value
  const char16_t* p = code.data();
  const char16_t* const end = p + code.size();
  while (p < end) {
    switch (*p) {
      case kUnitNumber:
        *top++ = ReadNumber(p + 1);
        p += kNumberUnits;
        continue;
      case kUnitVariable:
        *top++ = values[p[1] & 0xFF];
        p += 2;
        continue;
      case kUnitAdd:
        --top;
        top[-1] = Finite(top[-1] + *top);
        break;
      case kUnitSub:
        --top;
        top[-1] = Finite(top[-1] - *top);
        break;
      case kUnitMul:
        --top;
        top[-1] = Finite(top[-1] * *top);
        break;
      case kUnitDiv:
        --top;
        top[-1] = Divide(top[-1], *top);
        break;
      case kUnitPow:
        --top;
        top[-1] = Power(top[-1], *top);
        break;
      case kUnitMod:
        --top;
        top[-1] = Modulo(top[-1], *top);
        break;
      case kUnitLess:
        --top;
        top[-1] = top[-1] < *top ? 1.0 : 0.0;
        break;
      case kUnitGreater:
        --top;
        top[-1] = top[-1] > *top ? 1.0 : 0.0;
        break;
      case kUnitEqual:
        --top;
        top[-1] = top[-1] == *top ? 1.0 : 0.0;
        break;
      case kUnitLessEqual:
        --top;
        top[-1] = top[-1] <= *top ? 1.0 : 0.0;
        break;
      case kUnitGreaterEqual:
        --top;
        top[-1] = top[-1] >= *top ? 1.0 : 0.0;
        break;
      case kUnitNotEqual:
        --top;
        top[-1] = top[-1] != *top ? 1.0 : 0.0;
        break;
      case kUnitAnd:
        --top;
        top[-1] = top[-1] != 0.0 && *top != 0.0 ? 1.0 : 0.0;
        break;
      case kUnitOr:
        --top;
        top[-1] = top[-1] != 0.0 || *top != 0.0 ? 1.0 : 0.0;
        break;
      case kUnitNegate:
        top[-1] = -top[-1];
        break;
      case kUnitTruth:
        top[-1] = top[-1] != 0.0 ? 1.0 : 0.0;
        break;

      case kSin:
        top[-1] = std::sin(top[-1]);
        ++p;
        break;
      case kCos:
        top[-1] = std::cos(top[-1]);
        ++p;
        break;
      case kTan:
        top[-1] = Finite(std::tan(top[-1]));
        ++p;
        break;
      case kLog:
        top[-1] = Logarithm(top[-1], std::log);
        ++p;
        break;
      case kLg:
        top[-1] = Logarithm(top[-1], std::log10);
        ++p;
        break;
      case kExp:
        top[-1] = Finite(std::exp(top[-1]));
        ++p;
        break;
      case kSqrt:
        if (top[-1] < 0.0) ThrowInvalid();
        top[-1] = std::sqrt(top[-1]);
        ++p;
        break;
      case kInt:
        top[-1] = std::trunc(top[-1]);
        ++p;
        break;
      case kFrac:
        top[-1] = top[-1] - std::trunc(top[-1]);
        ++p;
        break;
      case kAbs:
        top[-1] = std::fabs(top[-1]);
        ++p;
        break;
      case kAtan:
        top[-1] = std::atan(top[-1]);
        ++p;
        break;
      case kAsin:
        if (std::fabs(top[-1]) > 1.0) ThrowInvalid();
        top[-1] = std::asin(top[-1]);
        ++p;
        break;
      case kAcos:
        if (std::fabs(top[-1]) > 1.0) ThrowInvalid();
        top[-1] = std::acos(top[-1]);
        ++p;
        break;
      case kAsinh:
        top[-1] = std::asinh(top[-1]);
        ++p;
        break;
      case kAcosh:
        if (top[-1] < 1.0) ThrowInvalid();
        top[-1] = std::acosh(top[-1]);
        ++p;
        break;
      case kAtanh:
        if (std::fabs(top[-1]) > 1.0) ThrowInvalid();
        if (std::fabs(top[-1]) == 1.0) ThrowDivByZero();
        top[-1] = std::atanh(top[-1]);
        ++p;
        break;
      case kCosh:
        top[-1] = Finite(std::cosh(top[-1]));
        ++p;
        break;
      case kSinh:
        top[-1] = Finite(std::sinh(top[-1]));
        ++p;
        break;
      case kTanh:
        top[-1] = std::tanh(top[-1]);
        ++p;
        break;
      case kSign:
        top[-1] = top[-1] > 0.0 ? 1.0 : (top[-1] < 0.0 ? -1.0 : 0.0);
        ++p;
        break;
      case kRnd:
        *top++ = static_cast<double>(rng() >> 11) * 0x1.0p-53;
        ++p;
        break;
      case kIff:
        top -= 2;
        top[-1] = top[-1] != 0.0 ? top[0] : top[1];
        ++p;
        break;
      case kMax:
      case kMin:
      case kAvg:
      case kStddev:
      case kStddevp:
      case kSum:
      case kSumOfSquares:
      case kCount:
      case kVariance:
      case kVariancep: {
        const double c = top[-1];
        if (!(c >= 1.0 && c <= static_cast<double>(top - bottom - 1))) ThrowInvalid();
        const auto n = static_cast<std::size_t>(c);
        double* args = top - 1 - n;
        args[0] = Variadic(*p, args, n);
        top = args + 1;
        ++p;
        break;
      }
      case kUnitUserFunction: {
        const FTableItem& f = userFunctions[p[1] & 0xFF];
        const int arity = p[2] & 0xFF;
        double* args;
        int argc;
        if (arity == 255) {
          const double c = top[-1];
          if (!(c >= 1.0 && c <= static_cast<double>(top - bottom - 1))) ThrowInvalid();
          argc = static_cast<int>(c);
          args = top - 1 - argc;
        } else if (arity == 0) {
          *top++ = 0.0;
          argc = 0;
          args = top - 1;
        } else {
          argc = arity;
          args = top - argc;
        }
        args[0] = Finite(f.handler(args, argc));
        top = args + 1;
        p += 2;
        break;
      }
      default:
        break;
    }
    ++p;
  }
  return top[-1];
}

}  // namespace orvane
