// Evaluation: one loop over the program with a value stack that CheckCode has sized, so
// nothing is allocated and no push is bounds-checked.
#include <cmath>
#include <stdexcept>

#include "formula/arithmetic.h"
#include "formula/program.h"
#include "formula/quillon_state.h"

namespace orvane {

using namespace formula;

double TQuillonN::State::Run(const double* values, std::size_t count) {
  if (program.empty()) throw FormulaException(ErrorText(kSyntaxError));
  if (count < variableCount)
    throw std::invalid_argument("The formula has more variables than values were given");
  for (std::size_t i = 0; i < variableCount; ++i)
    if (!std::isfinite(values[i])) ThrowInvalid();
  if (valueStack.size() < maxDepth) valueStack.resize((maxDepth + 127) / 128 * 128);

  double* const bottom = valueStack.data();
  double* top = bottom;  // one past the top value
  for (const Instr& in : program) {
    switch (in.op) {
      case Op::kConst:
        *top++ = in.value;
        break;
      case Op::kVar:
        *top++ = values[in.index];
        break;

      case Op::kAdd:
        --top;
        top[-1] = Finite(top[-1] + *top);
        break;
      case Op::kSub:
        --top;
        top[-1] = Finite(top[-1] - *top);
        break;
      case Op::kMul:
        --top;
        top[-1] = Finite(top[-1] * *top);
        break;
      case Op::kDiv:
        --top;
        top[-1] = Divide(top[-1], *top);
        break;
      case Op::kPow:
        --top;
        top[-1] = Power(top[-1], *top);
        break;

      case Op::kAddC:
        top[-1] = Finite(top[-1] + in.value);
        break;
      case Op::kSubC:
        top[-1] = Finite(top[-1] - in.value);
        break;
      case Op::kMulC:
        top[-1] = Finite(top[-1] * in.value);
        break;
      case Op::kDivC:
        top[-1] = Divide(top[-1], in.value);
        break;
      case Op::kPowC:
        top[-1] = Power(top[-1], in.value);
        break;

      case Op::kAddV:
        top[-1] = Finite(top[-1] + values[in.index]);
        break;
      case Op::kSubV:
        top[-1] = Finite(top[-1] - values[in.index]);
        break;
      case Op::kMulV:
        top[-1] = Finite(top[-1] * values[in.index]);
        break;
      case Op::kDivV:
        top[-1] = Divide(top[-1], values[in.index]);
        break;
      case Op::kPowV:
        top[-1] = Power(top[-1], values[in.index]);
        break;

      case Op::kMod:
        --top;
        top[-1] = Modulo(top[-1], *top);
        break;
      case Op::kLess:
        --top;
        top[-1] = top[-1] < *top ? 1.0 : 0.0;
        break;
      case Op::kGreater:
        --top;
        top[-1] = top[-1] > *top ? 1.0 : 0.0;
        break;
      case Op::kEqual:
        --top;
        top[-1] = top[-1] == *top ? 1.0 : 0.0;
        break;
      case Op::kLessEqual:
        --top;
        top[-1] = top[-1] <= *top ? 1.0 : 0.0;
        break;
      case Op::kGreaterEqual:
        --top;
        top[-1] = top[-1] >= *top ? 1.0 : 0.0;
        break;
      case Op::kNotEqual:
        --top;
        top[-1] = top[-1] != *top ? 1.0 : 0.0;
        break;
      case Op::kAnd:
        --top;
        top[-1] = top[-1] != 0.0 && *top != 0.0 ? 1.0 : 0.0;
        break;
      case Op::kOr:
        --top;
        top[-1] = top[-1] != 0.0 || *top != 0.0 ? 1.0 : 0.0;
        break;

      case Op::kSquare:
        top[-1] = Finite(top[-1] * top[-1]);
        break;
      case Op::kPowInt:
        top[-1] = PowerInt(top[-1], static_cast<std::int64_t>(in.value));
        break;

      case Op::kNeg:
        top[-1] = -top[-1];
        break;
      case Op::kTruth:
        top[-1] = top[-1] != 0.0 ? 1.0 : 0.0;
        break;
      case Op::kFunction:
        top[-1] = in.unary(top[-1]);
        break;
      case Op::kIff:
        top -= 2;
        top[-1] = top[-1] != 0.0 ? top[0] : top[1];
        break;
      case Op::kRnd:
        *top++ = static_cast<double>(rng() >> 11) * 0x1.0p-53;
        break;
      case Op::kVariadic: {
        if (in.index < 1 || in.index > static_cast<std::size_t>(top - bottom)) ThrowInvalid();
        double* args = top - in.index;
        args[0] = VariadicBuiltin(in.function, args, in.index);
        top = args + 1;
        break;
      }
      case Op::kUser: {
        const FTableItem& f = userFunctions[in.function];
        if (in.index == 0) {
          *top = Finite(f.handler(top, 0));
          ++top;
          break;
        }
        if (in.index > static_cast<std::size_t>(top - bottom)) ThrowInvalid();
        double* args = top - in.index;
        args[0] = Finite(f.handler(args, static_cast<int>(in.index)));
        top = args + 1;
        break;
      }
    }
  }
  return top[-1];
}

}  // namespace orvane
