#include "engine/script/vm/vm_chain.h"

#include <cmath>

#include "engine/script/errors.h"
#include "engine/texts/fault_texts.h"

namespace orvane::script {

namespace {

// The checks every float instruction makes (an overflow or invalid result, a division by
// zero) cost as much as the arithmetic. The chain runs without them and looks only at
// what each assignment stores and at every divisor: an overflow or NaN carries on to the
// store, and only a division can turn it back into a finite number. When a look finds
// something, the steps of that assignment run again with every check, which names the
// step that failed.

inline bool Finite(long double x) {
  return x - x == 0;
}

[[noreturn, gnu::noinline]] void Fault(RunError e, SourcePos at) {
  e.line = at.line;
  e.column = at.column;
  throw e;
}

[[noreturn]] void DivisionFault(long double dividend, SourcePos at) {
  if (dividend == 0 || std::isnan(dividend))
    Fault(RunError("EInvalidOp", texts::kInvalidFloatingOperation), at);
  Fault(RunError("EZeroDivide", texts::kFloatingDivisionByZero), at);
}

inline long double Checked(long double x, SourcePos at) {
  if (__builtin_expect(!Finite(x), 0)) {
    if (std::isnan(x)) Fault(RunError("EInvalidOp", texts::kInvalidFloatingOperation), at);
    Fault(RunError("EOverflow", texts::kFloatingOverflow), at);
  }
  return x;
}

// A value as a variable of type T holds it; a finite value too large for T overflows.
template <typename T>
long double Rounded(long double x, SourcePos at) {
  T t = static_cast<T>(x);
  if (std::isinf(t) && Finite(x)) Fault(RunError("EOverflow", texts::kFloatingOverflow), at);
  return t;
}

inline long double Apply(int op, long double x, long double y, SourcePos at) {
  switch (op) {
    case kChainAdd:
      return Checked(x + y, at);
    case kChainSub:
      return Checked(x - y, at);
    case kChainMul:
      return Checked(x * y, at);
    case kChainDiv:
      if (y == 0) DivisionFault(x, at);
      return Checked(x / y, at);
    case kChainRSub:
      return Checked(y - x, at);
    default:  // kChainRDivI
      if (x == 0) DivisionFault(y, at);
      return Checked(y / x, at);
  }
}

// The chain from step `segment` on with every check, reading mirrored variables from
// memory (which always holds them), and the rest of its loop. The unchecked run hands over
// to this at the start of the assignment in which it saw something amiss.
[[gnu::noinline]] long double RunChecked(const Function* fn, const Instr& in, Value* R,
                                         const Instr* loop, const std::atomic<bool>* interrupt,
                                         int segment) {
  static const int basicOf[] = {kChainAdd,  kChainSub,  kChainMul,   kChainDiv,
                                kChainRSub, kChainAdd,  kChainSub,   kChainMul,
                                kChainDiv,  kChainRSub, kChainRDivI, kChainRDivI};
  const ChainStep* const steps = fn->chainSteps.data() + in.c;
  const SourcePos* const places = fn->chainPositions.data() + in.c;
  // The assignment starts from the chain's first register (in a loop each pass starts
  // with a load), or from what the one before it stored.
  long double acc = loop ? 0 : R[in.b].e, aux = 0;
  if (segment > 0 && ChainStores(steps[segment - 1].op & ~(kChainSlot0 | kChainSlot1)))
    acc = R[steps[segment - 1].reg].e;
  for (int k = segment;;) {
    for (; k < in.d; ++k) {
      int op = steps[k].op & ~(kChainSlot0 | kChainSlot1);
      Value& v = R[steps[k].reg];
      SourcePos at = places[k];
      if (op < kChainLoadAux) {
        int basic = op & (kChainAux - 1);
        long double y = ChainReadsReal(basic) ? v.e : static_cast<long double>(v.i);
        long double& x = op < kChainAux ? acc : aux;
        x = Apply(basicOf[basic], x, y, at);
        continue;
      }
      switch (op) {
        case kChainLoadAux:
          aux = v.e;
          break;
        case kChainLoad:
          acc = v.e;
          break;
        case kChainStore:
          v.e = acc;
          break;
        case kChainStore8:
          acc = Rounded<double>(acc, at);
          v.e = acc;
          break;
        case kChainStore4:
          acc = Rounded<float>(acc, at);
          v.e = acc;
          break;
        case kChainAddAux:
        case kChainSubAux:
        case kChainMulAux:
        case kChainDivAux:
          acc = Apply(op - kChainAddAux, acc, aux, at);
          break;
        default:  // mirrors: memory is what this reads
          break;
      }
    }
    if (!loop) return acc;
    Value& v = R[loop->a];
    if (loop->op == Op::ForInc ? v.i >= R[loop->b].i : v.i <= R[loop->b].i) return acc;
    v.i += loop->op == Op::ForInc ? 1 : -1;
    if (interrupt && interrupt->load(std::memory_order_relaxed))
      ThrowRun(kInterrupted, "Program interrupted");
    k = in.b;
  }
}

}  // namespace

long double RunChain(const Function* fn, const Instr& in, Value* R, const Instr* loop,
                     const std::atomic<bool>* interrupt) {
  long double acc = loop ? 0 : R[in.b].e, aux = 0, m0 = 0, m1 = 0;
  const ChainStep* const steps = fn->chainSteps.data() + in.c;
  const int n = in.d;
  int k = 0;
  int segment = 0;  // where the assignment being computed starts
  for (;;) {
    for (; k < n; ++k) {
      const int reg = steps[k].reg;
      switch (steps[k].op) {
#define ORVANE_CHAIN_DIV(x, y)              \
  if (!(y != 0 && Finite(y))) goto checked; \
  x = x / y;
#define ORVANE_CHAIN_FLOAT(base, x, y)        \
  case base + kChainAdd:                      \
    x = x + (y);                              \
    break;                                    \
  case base + kChainSub:                      \
    x = x - (y);                              \
    break;                                    \
  case base + kChainMul:                      \
    x = x * (y);                              \
    break;                                    \
  case base + kChainDiv: {                    \
    long double d = y;                        \
    ORVANE_CHAIN_DIV(x, d)                    \
    break;                                    \
  }                                           \
  case base + kChainRSub:                     \
    x = (y)-x;                                \
    break;                                    \
  case base + kChainRDiv: {                   \
    long double d = x;                        \
    if (!(d != 0 && Finite(d))) goto checked; \
    x = (y) / d;                              \
    break;                                    \
  }
#define ORVANE_CHAIN_INT(base, x)                       \
  case base + kChainAddI:                               \
    x = x + static_cast<long double>(R[reg].i);         \
    break;                                              \
  case base + kChainSubI:                               \
    x = x - static_cast<long double>(R[reg].i);         \
    break;                                              \
  case base + kChainMulI:                               \
    x = x * static_cast<long double>(R[reg].i);         \
    break;                                              \
  case base + kChainDivI: {                             \
    long double d = static_cast<long double>(R[reg].i); \
    ORVANE_CHAIN_DIV(x, d)                              \
    break;                                              \
  }                                                     \
  case base + kChainRSubI:                              \
    x = static_cast<long double>(R[reg].i) - x;         \
    break;                                              \
  case base + kChainRDivI: {                            \
    long double d = x;                                  \
    if (!(d != 0 && Finite(d))) goto checked;           \
    x = static_cast<long double>(R[reg].i) / d;         \
    break;                                              \
  }
#define ORVANE_CHAIN_STORE(extra) \
  if (!Finite(acc)) goto checked; \
  R[reg].e = acc;                 \
  extra;                          \
  segment = k + 1;
// Rounded through a value of the type (a 64-bit or 32-bit store and load: forwarded at
// once, unlike an 80-bit one).
#define ORVANE_CHAIN_ROUND(T, extra)    \
  {                                     \
    T t = static_cast<T>(acc);          \
    long double rounded = t;            \
    if (!Finite(rounded)) goto checked; \
    acc = rounded;                      \
  }                                     \
  R[reg].e = acc;                       \
  extra;                                \
  segment = k + 1;
#define ORVANE_CHAIN_SLOT(slot, m)             \
  ORVANE_CHAIN_FLOAT(slot, acc, m)             \
  ORVANE_CHAIN_FLOAT(slot + kChainAux, aux, m) \
  case slot + kChainLoadAux:                   \
    aux = m;                                   \
    break;                                     \
  case slot + kChainLoad:                      \
    acc = m;                                   \
    break;                                     \
  case slot + kChainStore:                     \
    ORVANE_CHAIN_STORE(m = acc)                \
    break;                                     \
  case slot + kChainMirror:                    \
    m = R[reg].e;                              \
    break;                                     \
  case slot + kChainStore8:                    \
    ORVANE_CHAIN_ROUND(double, m = acc)        \
    break;                                     \
  case slot + kChainStore4:                    \
    ORVANE_CHAIN_ROUND(float, m = acc)         \
    break;
        ORVANE_CHAIN_FLOAT(0, acc, R[reg].e)
        ORVANE_CHAIN_INT(0, acc)
        ORVANE_CHAIN_FLOAT(kChainAux, aux, R[reg].e)
        ORVANE_CHAIN_INT(kChainAux, aux)
        ORVANE_CHAIN_SLOT(kChainSlot0, m0)
        ORVANE_CHAIN_SLOT(kChainSlot1, m1)
        case kChainLoadAux:
          aux = R[reg].e;
          break;
        case kChainLoad:
          acc = R[reg].e;
          break;
        case kChainStore:
          ORVANE_CHAIN_STORE((void)0)
          break;
        case kChainStore8:
          ORVANE_CHAIN_ROUND(double, (void)0)
          break;
        case kChainStore4:
          ORVANE_CHAIN_ROUND(float, (void)0)
          break;
        case kChainAddAux:
          acc = acc + aux;
          break;
        case kChainSubAux:
          acc = acc - aux;
          break;
        case kChainMulAux:
          acc = acc * aux;
          break;
        case kChainDivAux: {
          ORVANE_CHAIN_DIV(acc, aux)
          break;
        }
        default:  // the compiler makes no other step
          __builtin_unreachable();
#undef ORVANE_CHAIN_DIV
#undef ORVANE_CHAIN_FLOAT
#undef ORVANE_CHAIN_INT
#undef ORVANE_CHAIN_STORE
#undef ORVANE_CHAIN_ROUND
#undef ORVANE_CHAIN_SLOT
      }
    }
    if (!Finite(acc)) goto checked;
    if (!loop) return acc;
    Value& v = R[loop->a];
    if (loop->op == Op::ForInc ? v.i >= R[loop->b].i : v.i <= R[loop->b].i) return acc;
    v.i += loop->op == Op::ForInc ? 1 : -1;
    if (interrupt && interrupt->load(std::memory_order_relaxed)) goto interrupted;
    k = segment = in.b;
  }
  // No call inside the loop above, not even on a path never taken: a call empties the
  // FPU's registers, and the compiler then keeps the chain's values in memory throughout.
checked:
  return RunChecked(fn, in, R, loop, interrupt, segment);
interrupted:
  ThrowRun(kInterrupted, "Program interrupted");
}

}  // namespace orvane::script
