// Evaluation: one loop over the program with a value stack that CheckCode has sized, so
// nothing is allocated and no push is bounds-checked. The top value lives in `acc`, out of
// memory, so that a chain of operations does not wait on stores and reloads.
#include <cmath>
#include <stdexcept>

#include "engine/formula/arithmetic.h"
#include "engine/formula/program.h"
#include "engine/formula/quillon_state.h"

namespace orvane {

using namespace formula;

double TQuillonN::State::Run(const double* values, std::size_t count) {
  if (program.empty()) throw FormulaException(ErrorText(kSyntaxError));
  if (count < variableCount)
    throw std::invalid_argument("The formula has more variables than values were given");
  for (std::size_t i = 0; i < variableCount; ++i)
    if (!std::isfinite(values[i])) ThrowInvalid();
  // One slot more than the depth: the first push spills the empty accumulator.
  if (valueStack.size() < maxDepth + 1) valueStack.resize((maxDepth + 1 + 127) / 128 * 128);

  double* const bottom = valueStack.data();
  double* top = bottom;  // the values below the top one, above a spilled placeholder
  double acc = 0.0;      // the top value
  auto push = [&](double v) {
    *top++ = acc;
    acc = v;
  };
  auto pop = [&] { return *--top; };

  for (const Instr& in : program) {
    switch (in.op) {
      case Op::kConst:
        push(in.value);
        break;
      case Op::kVar:
        push(values[in.index]);
        break;

      case Op::kAdd:
        acc = Finite(pop() + acc);
        break;
      case Op::kSub:
        acc = Finite(pop() - acc);
        break;
      case Op::kMul:
        acc = Finite(pop() * acc);
        break;
      case Op::kDiv:
        acc = Divide(pop(), acc);
        break;
      case Op::kPow:
        acc = Power(pop(), acc);
        break;

      case Op::kAddC:
        acc = Finite(acc + in.value);
        break;
      case Op::kSubC:
        acc = Finite(acc - in.value);
        break;
      case Op::kMulC:
        acc = Finite(acc * in.value);
        break;
      case Op::kDivC:
        acc = Divide(acc, in.value);
        break;
      case Op::kPowC:
        acc = Power(acc, in.value);
        break;

      case Op::kAddV:
        acc = Finite(acc + values[in.index]);
        break;
      case Op::kSubV:
        acc = Finite(acc - values[in.index]);
        break;
      case Op::kMulV:
        acc = Finite(acc * values[in.index]);
        break;
      case Op::kDivV:
        acc = Divide(acc, values[in.index]);
        break;
      case Op::kPowV:
        acc = Power(acc, values[in.index]);
        break;

      case Op::kMod:
        acc = Modulo(pop(), acc);
        break;
      case Op::kLess:
        acc = pop() < acc ? 1.0 : 0.0;
        break;
      case Op::kGreater:
        acc = pop() > acc ? 1.0 : 0.0;
        break;
      case Op::kEqual:
        acc = pop() == acc ? 1.0 : 0.0;
        break;
      case Op::kLessEqual:
        acc = pop() <= acc ? 1.0 : 0.0;
        break;
      case Op::kGreaterEqual:
        acc = pop() >= acc ? 1.0 : 0.0;
        break;
      case Op::kNotEqual:
        acc = pop() != acc ? 1.0 : 0.0;
        break;
      case Op::kAnd:
        acc = pop() != 0.0 && acc != 0.0 ? 1.0 : 0.0;
        break;
      case Op::kOr:
        acc = (pop() != 0.0) | (acc != 0.0) ? 1.0 : 0.0;
        break;

      case Op::kSquare:
        acc = Finite(acc * acc);
        break;
      case Op::kPowInt:
        acc = PowerInt(acc, static_cast<std::int64_t>(in.value));
        break;

      case Op::kNeg:
        acc = -acc;
        break;
      case Op::kTruth:
        acc = acc != 0.0 ? 1.0 : 0.0;
        break;
      case Op::kFunction:
        acc = in.unary(acc);
        break;
      case Op::kIff: {
        const double b = acc, a = pop();
        acc = pop() != 0.0 ? a : b;
        break;
      }
      case Op::kRnd:
        push(static_cast<double>(rng() >> 11) * 0x1.0p-53);
        break;
      case Op::kVariadic:
      case Op::kUser: {
        const std::size_t n = in.index;
        if (n > static_cast<std::size_t>(top - bottom) || (n == 0 && in.op == Op::kVariadic))
          ThrowInvalid();
        if (n == 0) {  // a user function without arguments
          push(Finite(userFunctions[in.function].handler(top, 0)));
          break;
        }
        *top = acc;  // the arguments side by side, the last one on top
        const double* args = top - (n - 1);
        acc = in.op == Op::kVariadic
                  ? VariadicBuiltin(in.function, args, n)
                  : Finite(userFunctions[in.function].handler(args, static_cast<int>(n)));
        top -= n - 1;
        break;
      }
    }
  }
  return acc;
}

}  // namespace orvane
