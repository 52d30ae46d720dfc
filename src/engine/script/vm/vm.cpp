/*
 * Runs a compiled script program on a register machine. Run allocates one stack of Value slots,
 * places the main function's frame at its start and calls Execute, a computed-goto loop that
 * throws ScriptThrow for script raises, RunError for runtime faults, and std::bad_alloc. Before
 * any exception leaves Execute, it stores the faulting instruction in faultPc_, which Run uses to
 * find a source position. If a Try handler is open, Run unwinds frames_ and pending_ to the depths
 * the handler recorded, pushes the exception onto pending_ and re-enters Execute at the handler's
 * target. Calls push frames whose register windows follow the caller's, and managed slots are
 * reference counted throughout.
 */
#include "engine/script/vm/vm.h"

#include <cmath>
#include <cstring>

#include "engine/script/errors.h"
#include "engine/script/vm/vm_chain.h"
#include "engine/texts/fault_texts.h"

namespace orvane::script {

namespace {

// Class names that no `except` may catch: an interrupted run must end (kInterrupted),
// and Halt ends the program normally.
const char* const kHalt = "#halt";

// A `raise` of a script exception object travels as this.
struct ScriptThrow {
  // Carries one reference with the throw. Raise retains before throwing, and EndFin hands over the
  // reference it popped from pending_. Run then either moves the reference into pending_ or
  // releases it.
  ArrObj* obj;
};

// Raised for a nil or out-of-bounds array access in Element, and for a character position outside
// the string in ChAt and SetChr.
[[noreturn]] void RangeError() {
  ThrowRun("ERangeError", "Range check error");
}

// Reached only after Checked has seen a non-finite result. NaN maps to EInvalidOp, and an infinity
// of either sign maps to EOverflow.
[[noreturn, gnu::noinline]] void FloatFault(long double r) {
  if (std::isnan(r)) ThrowRun("EInvalidOp", texts::kInvalidFloatingOperation);
  ThrowRun("EOverflow", texts::kFloatingOverflow);
}

// r - r is 0 for every finite r and NaN otherwise: two x87 instructions, no call and no
// trip through memory.
inline long double Checked(long double r) {
  // Negating the comparison sends NaN, which compares false with everything, down the fault path.
  // For example, r = inf gives inf - inf = NaN, so the fault is raised.
  if (__builtin_expect(!(r - r == 0), 0)) FloatFault(r);
  return r;
}

// d >> 2 is a 1-based index into chainPositions, so d = 5 reads entry 0. The position is set on
// the error so that Run uses it in place of the instruction's own position.
[[noreturn, gnu::noinline]] void StoreOverflow(const Function* fn, int d) {
  RunError e("EOverflow", texts::kFloatingOverflow);
  SourcePos at = fn->chainPositions[(d >> 2) - 1];
  e.line = at.line;
  e.column = at.column;
  throw e;
}

// The low two bits of d choose the target: 1 rounds to double, and any other value reaching here
// rounds to float (for example, d = 6 gives 6 & 3 = 2). Checked has already rejected infinities,
// so an infinity here means the finite 80-bit value was too large for the variable's type.
[[gnu::noinline]] long double RoundToVariable(long double r, const Function* fn, int d) {
  if ((d & 3) == 1) {
    double t = static_cast<double>(r);
    if (__builtin_expect(std::isinf(t), 0)) StoreOverflow(fn, d);
    return t;
  }
  float t = static_cast<float>(r);
  if (__builtin_expect(std::isinf(t), 0)) StoreOverflow(fn, d);
  return t;
}

// The finite result r of an instruction with rounding d (see Instr::d) as its variable
// holds it: the instruction does the store's rounding, with no 80-bit value in between.
// Out of line, so the dispatch loop's other instructions keep their registers; inline
// (StoredHere) only in the multiply-add, the body of the commonest accumulating loops.
inline long double Stored(long double r, const Function* fn, int d) {
  // d == 0 means the destination holds the full long double, so no rounding or overflow check is
  // needed.
  if (__builtin_expect(d == 0, 1)) return r;
  return RoundToVariable(r, fn, d);
}
// Gives the same results as Stored, but the double case is rounded inline; the float case still
// goes through RoundToVariable.
inline long double StoredHere(long double r, const Function* fn, int d) {
  if (__builtin_expect(d == 0, 1)) return r;
  if ((d & 3) == 1) {
    double t = static_cast<double>(r);
    if (__builtin_expect(std::isinf(t), 0)) StoreOverflow(fn, d);
    return t;
  }
  return RoundToVariable(r, fn, d);
}

// The bounds check uses unsigned subtraction, so one comparison covers both ends. With low = 1 and
// length = 3, index 0 wraps to 2^64-1 and fails, while index 3 gives k = 2 and returns data[2].
inline Value* Element(const Value& arr, const Value& idx) {
  ArrObj* o = arr.a;
  if (!o) RangeError();
  uint64_t k = static_cast<uint64_t>(idx.i) - static_cast<uint64_t>(o->low);
  if (k >= static_cast<uint64_t>(o->length)) RangeError();
  return &o->data[k];
}

// Retain comes before Release, so assigning a slot the object it already holds cannot free that
// object between the two calls.
inline void SetRef(Value& dst, HeapObj* src) {
  Retain(src);
  Release(dst.h);
  dst.h = src;
}

// The sign of std::string::compare on the two texts is what SEq through SGe test, so strings order
// by byte values.
int CompareStr(const Value& a, const Value& b) {
  return Str(a).compare(Str(b));
}

// The copy of a record or static array passed by value as argument k. If it runs out of
// memory, the arguments already copied in are released, as no frame owns them yet.
ArrObj* CopyArgument(const Function* f, Value* nb, int k, const ArrObj* src) {
  // Only parameter slots 1..k have been written when parameter k fails, so only those are
  // released; later parameter slots are untouched.
  try {
    return CloneObject(src);
  } catch (...) {
    for (int j = 0; j < k; ++j) ReleaseSlot(nb[1 + j], f->paramModes[j]);
    throw;
  }
}

}  // namespace

// Every Vm starts its random generator from the same fixed seed.
Vm::Vm(const Program& program, const HostRegistry& host, VmIo io)
    : program_(program), host_(host), io_(std::move(io)), rng_(5489u) {}

// Releases the exception references still held in pending_.
Vm::~Vm() {
  for (Pending& e : pending_) Release(e.exc);
}

// dst := the name of the class of instance `obj` ('' for nil).
void Vm::SetClassName(Value& dst, const ArrObj* obj) const {
  // The name is created before dst is released, so if dst holds obj itself, obj stays valid while
  // its class id (field 0) is read.
  StrObj* name = obj ? NewString(program_.classes[obj->data[0].i].name) : nullptr;
  Release(dst.h);
  dst.s = name;
}

// Field 0 holds the message, field 1 the class id, and field 2 is left for Run to fill with the
// raise position. An unknown class name (id < 0) falls back to id 0. If creating the message
// fails, the new object is released before the rethrow.
ArrObj* Vm::MakeException(const std::string& cls, const std::string& msg) {
  ArrObj* e = NewObject(program_.exceptionLayout);
  try {
    e->data[0].s = NewString(msg);
  } catch (...) {
    Release(e);
    throw;
  }
  int id = ExceptionClassId(cls);
  e->data[1].i = id < 0 ? 0 : id;
  return e;
}

// Used when frames are dropped without Ret, which happens on unwinding to a handler and at the end
// of Run. Unlike Ret, it also releases a managed result in slot 0, because no caller will receive
// that result.
void Vm::ReleaseFrame(const Frame& f) {
  for (uint16_t r : f.fn->managed) {
    Release(f.base[r].h);
    f.base[r].h = nullptr;
  }
  if (f.fn->hasResult && f.fn->resultMode != SlotMode::Plain) {
    Release(f.base[0].h);
    f.base[0].h = nullptr;
  }
}

// Each pass of the loop runs Execute once. A normal return ends the run; a caught throw either
// ends it with an error outcome or resumes at the innermost handler.
RunOutcome Vm::Run() {
  RunOutcome out;
  // The enclosing run's number is returned and then restored by EndInstanceRun, so runs on one
  // thread can nest.
  uint64_t outerRun = BeginInstanceRun();
  const Function* main = program_.functions[0].get();
  stackSize_ = io_.stackSlots;
  stack_.reset(new Value[stackSize_]);
  frames_.reserve(kMaxCallDepth + 1);  // never reallocates while running
  // Only main's frame is zeroed here, because the call sequence zeroes each callee frame.
  // Constants are written over the zeroed slots afterwards.
  std::memset(static_cast<void*>(stack_.get()), 0, sizeof(Value) * main->frameSize);
  for (const auto& [r, v] : main->constants) stack_[r] = v;
  // Main has no return address; its frame base is the stack start, which Execute also uses as the
  // globals G.
  frames_.push_back({main, nullptr, stack_.get(), 0});
  BindHost();
  const Instr* pc = main->code.data();
  Value* base = stack_.get();
  for (;;) {
    ArrObj* thrown = nullptr;
    std::string cls, msg;
    const Instr* at = nullptr;
    SourcePos place;
    // Set only for std::bad_alloc; it makes the fault uncatchable.
    bool exhausted = false;
    try {
      Execute(pc, base);
      break;
    } catch (ScriptThrow& t) {
      thrown = t.obj;
      at = faultPc_;
    } catch (RunError& e) {
      cls = e.className;
      msg = e.what();
      at = faultPc_;
      place = {e.line, e.column};
    } catch (std::bad_alloc&) {
      // The machine itself is out of memory, below the budget: no handler could run.
      cls = "EOutOfMemory";
      msg = "Out of memory";
      at = faultPc_;
      exhausted = true;
    }
    // This test comes before any handler lookup, so no except block can intercept a Halt.
    if (cls == kHalt) break;
    const Function* fn = frames_.back().fn;
    // faultPc_ belongs to the function on top of frames_, because Execute records it before any
    // frame is popped. positions runs parallel to code, and an out-of-range index leaves a zero
    // position.
    size_t idx = static_cast<size_t>(at - fn->code.data());
    SourcePos where = idx < fn->positions.size() ? fn->positions[idx] : SourcePos{};
    // A RunError that carries its own line, such as StoreOverflow's chain position, overrides the
    // instruction's position.
    if (place.line) where = place;
    int funcIndex = 0;
    // This is a linear search; if fn is not found, the index stays 0.
    for (size_t k = 0; k < program_.functions.size(); ++k)
      if (program_.functions[k].get() == fn) funcIndex = static_cast<int>(k);
    // An exception keeps the place it was first raised as it travels through handlers.
    if (thrown && thrown->data[2].i == 0)
      thrown->data[2].i = (int64_t{funcIndex} << 40) | (int64_t{where.line} << 16) | where.column;
    // Interrupts and exhaustion of the machine's own memory skip handlers, and with no Try open
    // there is no handler to reach.
    bool catchable = cls != kInterrupted && !exhausted && !handlers_.empty();
    if (catchable && !thrown) {
      // If building the exception object fails, the fault is reported as uncatchable with the
      // original class and message.
      try {
        HeapReserve reserve;
        thrown = MakeException(cls, msg);
        thrown->data[2].i =
            (int64_t{funcIndex} << 40) | (int64_t{where.line} << 16) | where.column;
      } catch (...) {
        catchable = false;
      }
    }
    if (catchable) {
      try {
        // Reserving here ensures the push_back after unwinding cannot throw once frames have
        // already been released.
        pending_.reserve(pending_.size() + 1);
      } catch (std::bad_alloc&) {
        catchable = false;
      }
    }
    // For a script exception, the reported message, class and place come from the object itself,
    // so they describe where it was first raised, not where it escaped.
    if (!catchable) {
      out.ok = false;
      out.interrupted = cls == kInterrupted;
      out.line = where.line;
      out.column = where.column;
      out.routine = fn->name;
      out.routineIndex = funcIndex;
      if (thrown) {
        out.message = Str(thrown->data[0]);
        out.className = ClassName(thrown->data[1].i);
        int64_t p = thrown->data[2].i;
        out.routine = program_.functions[p >> 40]->name;
        out.routineIndex = static_cast<int>(p >> 40);
        out.line = static_cast<int>((p >> 16) & 0xFFFFFF);
        out.column = static_cast<int>(p & 0xFFFF);
        Release(thrown);
      } else {
        out.message = msg;
        // An interrupt is reported through the interrupted flag with an empty class name.
        out.className = cls == kInterrupted ? "" : cls;
      }
      break;
    }
    // The handler saved the frame count, its code target and the pending_ depth when its Try ran.
    Handler h = handlers_.back();
    handlers_.pop_back();
    // Frames entered since the Try are released like an unwound call, and pending entries opened
    // since then are dropped, so the state matches the moment of the Try.
    while (frames_.size() > h.frameDepth) {
      ReleaseFrame(frames_.back());
      frames_.pop_back();
    }
    while (pending_.size() > h.pendingDepth) {
      Release(pending_.back().exc);
      pending_.pop_back();
    }
    // Ownership of thrown passes to pending_, where GetExc reads it and EndFin or Raise rethrows
    // it.
    pending_.push_back({thrown, nullptr});
    pc = h.target;
    // Execute reloads fn from frames_.back(), so pc and base must both belong to the handler's
    // frame.
    base = frames_.back().base;
  }
  // Output is flushed and host bindings are undone before any frame is released. The main frame's
  // registers are released only here.
  Flush();
  UnbindHost();
  while (!frames_.empty()) {
    ReleaseFrame(frames_.back());
    frames_.pop_back();
  }
  for (ArrObj* a : hostArrays_) Release(a);
  hostArrays_.clear();
  for (Pending& e : pending_) Release(e.exc);
  pending_.clear();
  handlers_.clear();
  // This comes after every frame and pending reference is released, so the instances of this run
  // still listed are those kept alive only by one another.
  EndInstanceRun(outerRun);
  GiveBackFreedMemory();
  out.exitCode = exitCode;
  return out;
}

// Runs until main's Ret or Halt returns. R, fn and pc change on each call and Ret, while A, B and
// C name registers in the current window by operand fields.
void Vm::Execute(const Instr* pc, Value* base) {
  // The op value indexes this table directly, so its order must match ORVANE_SCRIPT_OPS.
  static void* const labels[] = {
#define ORVANE_OP_LABEL(name) &&L_##name,
      ORVANE_SCRIPT_OPS(ORVANE_OP_LABEL)
#undef ORVANE_OP_LABEL
  };
  // G is the main frame's base, so the globals are main's registers. stack_ is allocated once per
  // Run, so register addresses stay stable.
  Value* R = base;
  Value* const G = stack_.get();
  Value* const stackEnd = stack_.get() + stackSize_;
  const Function* fn = frames_.back().fn;
  const std::atomic<bool>* intr = io_.interrupt;
  // Holds the instruction being executed, so that the catch at the end can record it in faultPc_.
  const Instr* I = nullptr;
  // Inline at every backward jump and call: one load and a branch never taken (as an
  // out-of-line lambda it was a call on every pass of a loop).
#define ORVANE_POLL()                                                       \
  do {                                                                      \
    if (__builtin_expect(intr && intr->load(std::memory_order_relaxed), 0)) \
      ThrowRun(kInterrupted, "Program interrupted");                        \
  } while (0)

// pc is advanced before dispatch, so inside a handler it already points to the next instruction.
// Jumps overwrite it, and calls save it as the return address.
#define NEXT                               \
  do {                                     \
    I = pc++;                              \
    goto* labels[static_cast<int>(I->op)]; \
  } while (0)
#define CASE(name) L_##name:
#define A R[I->a]
#define B R[I->b]
#define C R[I->c]

  try {
    NEXT;

    CASE(Nop) NEXT;
    // Mov copies plain values with no counting, MovM counts references through SetRef, and Clone
    // uses AssignObject.
    CASE(Mov) A = B;
    NEXT;
    CASE(MovM) SetRef(A, B.h);
    NEXT;
    CASE(Clone) AssignObject(A, B);
    NEXT;
    // Globals are read and written by register number in main's frame.
    CASE(GetG) A = G[I->b];
    NEXT;
    CASE(GetGM) SetRef(A, G[I->b].h);
    NEXT;
    CASE(SetG) G[I->a] = B;
    NEXT;
    CASE(SetGM) SetRef(G[I->a], B.h);
    NEXT;
    CASE(SetGC) AssignObject(G[I->a], B);
    NEXT;
    // A register's address, or an address derived from one, stays valid only while the frame that
    // owns the register exists.
    CASE(AddrL) A.ref = &B;
    NEXT;
    // Adds c slots to an address already held in B; GetUp reads through the same offset.
    CASE(AddrUp) A.ref = B.ref + I->c;
    NEXT;
    CASE(GetUp) A = B.ref[I->c];
    NEXT;
    CASE(AddrG) A.ref = &G[I->b];
    NEXT;
    CASE(LdRef) A = *B.ref;
    NEXT;
    CASE(LdRefM) SetRef(A, B.ref->h);
    NEXT;
    CASE(StRef)* A.ref = B;
    NEXT;
    CASE(StRefM) SetRef(*A.ref, B.h);
    NEXT;
    CASE(StRefC) AssignObject(*A.ref, B);
    NEXT;
    // Every element access goes through Element, which checks for a nil array and the bounds.
    CASE(GetEl) A = *Element(B, C);
    NEXT;
    CASE(GetElM) SetRef(A, Element(B, C)->h);
    NEXT;
    CASE(SetEl) * Element(A, B) = C;
    NEXT;
    CASE(SetElM) SetRef(*Element(A, B), C.h);
    NEXT;
    CASE(SetElC) AssignObject(*Element(A, B), C);
    NEXT;
    CASE(ElAddr) A.ref = Element(B, C);
    NEXT;
    CASE(GetFld) A = B.a->data[I->c];
    NEXT;
    CASE(GetFldM) SetRef(A, B.a->data[I->c].h);
    NEXT;
    CASE(SetFld) A.a->data[I->c] = B;
    NEXT;
    CASE(SetFldM) SetRef(A.a->data[I->c], B.h);
    NEXT;
    CASE(SetFldC) AssignObject(A.a->data[I->c], B);
    NEXT;
    CASE(FldAddr) A.ref = &B.a->data[I->c];
    NEXT;

    // The arithmetic is done in unsigned, so overflow wraps in two's complement without undefined
    // behaviour: INT64_MAX + 1 gives INT64_MIN.
    CASE(Add) A.i = static_cast<int64_t>(static_cast<uint64_t>(B.i) + static_cast<uint64_t>(C.i));
    NEXT;
    CASE(Sub) A.i = static_cast<int64_t>(static_cast<uint64_t>(B.i) - static_cast<uint64_t>(C.i));
    NEXT;
    CASE(Mul) A.i = static_cast<int64_t>(static_cast<uint64_t>(B.i) * static_cast<uint64_t>(C.i));
    NEXT;
    // The 32-bit result is sign-extended back into i, so 0x7FFFFFFF + 1 gives -2147483648.
    CASE(Add32) A.i = static_cast<int32_t>(static_cast<uint32_t>(B.i) + static_cast<uint32_t>(C.i));
    NEXT;
    CASE(Sub32) A.i = static_cast<int32_t>(static_cast<uint32_t>(B.i) - static_cast<uint32_t>(C.i));
    NEXT;
    CASE(Mul32) A.i = static_cast<int32_t>(static_cast<uint32_t>(B.i) * static_cast<uint32_t>(C.i));
    NEXT;
    CASE(Div) {
      if (C.i == 0) ThrowRun("EDivByZero", texts::kDivisionByZero);
      // Dividing by -1 is done as an unsigned negation, so INT64_MIN / -1 wraps to INT64_MIN
      // instead of faulting in hardware division.
      if (C.i == -1)
        A.i = static_cast<int64_t>(0 - static_cast<uint64_t>(B.i));
      else
        A.i = B.i / C.i;
    }
    NEXT;
    CASE(Mod) {
      if (C.i == 0) ThrowRun("EDivByZero", texts::kDivisionByZero);
      // Any value modulo -1 is 0, and INT64_MIN % -1 would fault in hardware, so -1 is answered
      // directly.
      A.i = C.i == -1 ? 0 : B.i % C.i;
    }
    NEXT;
    CASE(Neg) A.i = static_cast<int64_t>(0 - static_cast<uint64_t>(B.i));
    NEXT;
    CASE(Neg32) A.i = static_cast<int32_t>(0 - static_cast<uint32_t>(B.i));
    NEXT;
    CASE(And) A.i = B.i & C.i;
    NEXT;
    CASE(Or) A.i = B.i | C.i;
    NEXT;
    CASE(Xor) A.i = B.i ^ C.i;
    NEXT;
    CASE(Not) A.i = ~B.i;
    NEXT;
    // Booleans are 0 or 1, so flipping the low bit negates them.
    CASE(NotB) A.i = B.i ^ 1;
    NEXT;
    // The count is masked to 0..63, so a shift by 65 shifts by 1.
    CASE(Shl) A.i = static_cast<int64_t>(static_cast<uint64_t>(B.i) << (C.i & 63));
    NEXT;
    CASE(Shr) A.i = static_cast<int64_t>(static_cast<uint64_t>(B.i) >> (C.i & 63));
    NEXT;
    // Shifts of 32-bit operands shift their 32-bit pattern, by the count modulo 32, as the
    // processor does; the result is read as an Integer (a Narrow follows for a Cardinal).
    CASE(Shl32)
    A.i = static_cast<int32_t>(static_cast<uint32_t>(B.i) << (C.i & 31));
    NEXT;
    CASE(Shr32)
    A.i = static_cast<int32_t>(static_cast<uint32_t>(B.i) >> (C.i & 31));
    NEXT;
    CASE(Narrow) A.i = Narrow(B.i, I->c);
    NEXT;
    // Adds B to A in place, wrapping like Add.
    CASE(Inc) A.i = static_cast<int64_t>(static_cast<uint64_t>(A.i) + static_cast<uint64_t>(B.i));
    NEXT;

    // Checked rejects a NaN or infinite result, then Stored rounds it to the variable's precision.
    // A result of 1e309 is finite in 80 bits, but with d selecting double it becomes infinity and
    // raises StoreOverflow.
    CASE(FAdd) A.e = Stored(Checked(B.e + C.e), fn, I->d);
    NEXT;
    CASE(FSub) A.e = Stored(Checked(B.e - C.e), fn, I->d);
    NEXT;
    CASE(FMul) A.e = Stored(Checked(B.e * C.e), fn, I->d);
    NEXT;
    // A zero divisor is caught before the division produces an infinity or NaN. 0/0 or NaN/0 gives
    // EInvalidOp, any other x/0 gives EZeroDivide, and a -0 divisor also compares equal to 0.
    CASE(FDiv) {
      if (C.e == 0) {
        if (B.e == 0 || std::isnan(B.e)) ThrowRun("EInvalidOp", texts::kInvalidFloatingOperation);
        ThrowRun("EZeroDivide", texts::kFloatingDivisionByZero);
      }
      A.e = Stored(Checked(B.e / C.e), fn, I->d);
    }
    NEXT;
    // No check is made, because negating a finite value leaves it finite.
    CASE(FNeg) A.e = -B.e;
    NEXT;
    // Fused forms: c packs two registers (low and high 16 bits) or names an integer register.
    CASE(FMulAdd)
    A.e = StoredHere(Checked(B.e + R[I->c & 0xFFFF].e * R[static_cast<uint32_t>(I->c) >> 16].e), fn,
                     I->d);
    NEXT;
    // c = 0x00070004 multiplies R[4] by R[7] and subtracts the product from B.
    CASE(FMulSub)
    A.e = Stored(Checked(B.e - R[I->c & 0xFFFF].e * R[static_cast<uint32_t>(I->c) >> 16].e), fn,
                 I->d);
    NEXT;
    // The integer operand converts to the 80-bit long double without rounding, because its 64-bit
    // mantissa holds any int64.
    CASE(FAddI) A.e = Stored(Checked(B.e + static_cast<long double>(C.i)), fn, I->d);
    NEXT;
    CASE(FSubI) A.e = Stored(Checked(B.e - static_cast<long double>(C.i)), fn, I->d);
    NEXT;
    CASE(FISub) A.e = Stored(Checked(static_cast<long double>(B.i) - C.e), fn, I->d);
    NEXT;
    CASE(FMulI) A.e = Stored(Checked(B.e * static_cast<long double>(C.i)), fn, I->d);
    NEXT;
    // An integer zero divisor follows the same rules as FDiv: 0/0 or NaN/0 is invalid, and
    // anything else is a zero division.
    CASE(FDivI) {
      if (C.i == 0) {
        if (B.e == 0 || std::isnan(B.e)) ThrowRun("EInvalidOp", texts::kInvalidFloatingOperation);
        ThrowRun("EZeroDivide", texts::kFloatingDivisionByZero);
      }
      A.e = Stored(Checked(B.e / static_cast<long double>(C.i)), fn, I->d);
    }
    NEXT;
    // The dividend is an integer and cannot be NaN, so only 0/0 is invalid.
    CASE(FIDiv) {
      if (C.e == 0) {
        if (B.i == 0) ThrowRun("EInvalidOp", texts::kInvalidFloatingOperation);
        ThrowRun("EZeroDivide", texts::kFloatingDivisionByZero);
      }
      A.e = Stored(Checked(static_cast<long double>(B.i) / C.e), fn, I->d);
    }
    NEXT;
    // No Checked is needed because an integer converts finitely, but Stored still rounds it; for
    // example, 2^53+1 stored to a double becomes 2^53.
    CASE(I2F) A.e = Stored(static_cast<long double>(B.i), fn, I->d);
    NEXT;
    // FChainLoop: the chain is the whole body of the for loop whose ForInc/ForDec follows;
    // b counts the mirror steps, which run once.
    CASE(FChain) A.e = RunChain(fn, *I, R, nullptr, intr);
    NEXT;
    // RunChain receives pc, which NEXT has already advanced to the loop's ForInc or ForDec.
    CASE(FChainLoop) {
      A.e = RunChain(fn, *I, R, pc, intr);
      ++pc;  // past the loop's ForInc/ForDec, which the chain did
    }
    NEXT;
    // c selects the target: 16 rounds to currency through ToCurrency, 4 to float, and anything
    // else to double. The overflow test fires only when a finite input becomes infinite, so an
    // infinite input passes through unchanged.
    CASE(Rnd) {
      if (I->c == 16) {
        long double x = B.e;
        if (!ToCurrency(x)) ThrowRun("EOverflow", texts::kFloatingOverflow);
        A.e = x;
      } else if (I->c == 4) {
        float f = static_cast<float>(B.e);
        if (std::isinf(f) && std::isfinite(B.e)) ThrowRun("EOverflow", texts::kFloatingOverflow);
        A.e = f;
      } else {
        double d = static_cast<double>(B.e);
        if (std::isinf(d) && std::isfinite(B.e)) ThrowRun("EOverflow", texts::kFloatingOverflow);
        A.e = d;
      }
    }
    NEXT;

    // Each comparison stores 0 or 1 in A.i.
    CASE(Eq) A.i = B.i == C.i;
    NEXT;
    CASE(Ne) A.i = B.i != C.i;
    NEXT;
    CASE(Lt) A.i = B.i < C.i;
    NEXT;
    CASE(Le) A.i = B.i <= C.i;
    NEXT;
    CASE(Gt) A.i = B.i > C.i;
    NEXT;
    CASE(Ge) A.i = B.i >= C.i;
    NEXT;
    // With a NaN operand, every floating comparison stores 0 except FNe, which stores 1.
    CASE(FEq) A.i = B.e == C.e;
    NEXT;
    CASE(FNe) A.i = B.e != C.e;
    NEXT;
    CASE(FLt) A.i = B.e < C.e;
    NEXT;
    CASE(FLe) A.i = B.e <= C.e;
    NEXT;
    CASE(FGt) A.i = B.e > C.e;
    NEXT;
    CASE(FGe) A.i = B.e >= C.e;
    NEXT;
    CASE(SEq) A.i = CompareStr(B, C) == 0;
    NEXT;
    CASE(SNe) A.i = CompareStr(B, C) != 0;
    NEXT;
    CASE(SLt) A.i = CompareStr(B, C) < 0;
    NEXT;
    CASE(SLe) A.i = CompareStr(B, C) <= 0;
    NEXT;
    CASE(SGt) A.i = CompareStr(B, C) > 0;
    NEXT;
    CASE(SGe) A.i = CompareStr(B, C) >= 0;
    NEXT;

    // Jump targets are absolute indices into the current function's code.
    CASE(Jmp) pc = fn->code.data() + I->c;
    NEXT;
    // Loop polls for an interrupt before jumping back.
    CASE(Loop) ORVANE_POLL();
    pc = fn->code.data() + I->c;
    NEXT;
    CASE(Jt) if (A.i) pc = fn->code.data() + I->c;
    NEXT;
    CASE(Jf) if (!A.i) pc = fn->code.data() + I->c;
    NEXT;
    CASE(JEq) if (A.i == B.i) pc = fn->code.data() + I->c;
    NEXT;
    CASE(JNe) if (A.i != B.i) pc = fn->code.data() + I->c;
    NEXT;
    CASE(JLt) if (A.i < B.i) pc = fn->code.data() + I->c;
    NEXT;
    CASE(JLe) if (A.i <= B.i) pc = fn->code.data() + I->c;
    NEXT;
    CASE(JGt) if (A.i > B.i) pc = fn->code.data() + I->c;
    NEXT;
    CASE(JGe) if (A.i >= B.i) pc = fn->code.data() + I->c;
    NEXT;
    // A is the counter and B the limit. The counter is incremented only while it is below the
    // limit, so it never passes the limit and cannot overflow at INT64_MAX. With A = 3 and B = 5,
    // A becomes 4 and the loop jumps; with A = 5, it falls through and A stays 5.
    CASE(ForInc)
    if (A.i < B.i) {
      ++A.i;
      ORVANE_POLL();
      pc = fn->code.data() + I->c;
    }
    NEXT;
    CASE(ForDec)
    if (A.i > B.i) {
      --A.i;
      ORVANE_POLL();
      pc = fn->code.data() + I->c;
    }
    NEXT;

// The call itself, shared by Call and CallV (a macro: a jump between the two handlers
// costs the recursive benchmark a tenth).
#define ORVANE_CALL(callee)                                                                   \
  {                                                                                           \
    const Function* f = callee;                                                               \
    Value* nb = R + fn->frameSize;                                                            \
    if (nb + f->frameSize > stackEnd || frames_.size() >= static_cast<size_t>(kMaxCallDepth)) \
      ThrowRun("EStackOverflow", "Stack overflow");                                           \
    /* Parameters are written below; the result and the locals start out zero. */             \
    nb[0].e = 0;                                                                              \
    nb[0].i = 0;                                                                              \
    int n = f->paramCount;                                                                    \
    std::memset(static_cast<void*>(nb + 1 + n), 0, sizeof(Value) * (f->frameSize - 1 - n));   \
    for (const auto& [r, v] : f->constants) nb[r] = v;                                        \
    const uint16_t* al = fn->argLists.data() + I->c + 2;                                      \
    if (f->plainParams) {                                                                     \
      for (int k = 0; k < n; ++k) nb[1 + k] = R[al[k]];                                       \
    } else {                                                                                  \
      for (int k = 0; k < n; ++k) {                                                           \
        const Value& src = R[al[k]];                                                          \
        switch (f->paramModes[k]) {                                                           \
          case SlotMode::Plain:                                                               \
            nb[1 + k] = src;                                                                  \
            break;                                                                            \
          case SlotMode::Ref:                                                                 \
            Retain(src.h);                                                                    \
            nb[1 + k].h = src.h;                                                              \
            break;                                                                            \
          case SlotMode::Value:                                                               \
            nb[1 + k].a = src.a ? CopyArgument(f, nb, k, src.a) : nullptr;                    \
            break;                                                                            \
        }                                                                                     \
      }                                                                                       \
    }                                                                                         \
    frames_.push_back({f, pc, nb, I->a});                                                     \
    ORVANE_POLL();                                                                            \
    R = nb;                                                                                   \
    fn = f;                                                                                   \
    pc = f->code.data();                                                                      \
  }
    // The argList at c starts with a two-entry header, so c + 2 is the first argument, which is
    // the receiver.
    CASE(CallV) {
      // A virtual method: the receiver's class names the function.
      const Value& self = R[fn->argLists[I->c + 2]];
      if (!self.a) ThrowRun("EAccessViolation", "Access violation: the object is nil");
      // The receiver's field 0 holds its class id, and b indexes that class's vtable. The special
      // entries are handled before any call.
      int target = program_.classes[self.a->data[0].i].vtable[I->b];
      // kNoCode makes the call do nothing, and A keeps its value.
      if (target == ClassInfo::kNoCode) NEXT;
      if (target == ClassInfo::kClassName) {  // TObject's ToString
        SetClassName(A, self.a);
        NEXT;
      }
      if (target == ClassInfo::kAbstract) ThrowRun("EAbstractError", "Abstract Error");
      ORVANE_CALL(program_.functions[target].get())
    }
    NEXT;
    // The callee's window starts right after the caller's frameSize registers. Plain parameters
    // are copied, Ref parameters retained, and Value parameters cloned. The frame records pc as
    // the return address and a as the destination register for Ret.
    CASE(Call) ORVANE_CALL(program_.functions[I->b].get()) NEXT;
    CASE(CallP) {
      // Through a procedural variable, which holds the routine's number.
      int64_t target = R[I->b].i;
      if (target <= 0 || target >= static_cast<int64_t>(program_.functions.size()))
        ThrowRun("EAccessViolation", "Access violation: the routine variable is nil");
      ORVANE_CALL(program_.functions[target].get())
    }
    NEXT;
#undef ORVANE_CALL
    CASE(Ret) {
      // The main block's registers are the program's variables: the host copies some of
      // them out after the run, so Run releases them, not this.
      if (frames_.size() == 1) return;
      // The frame is copied because pop_back below ends the life of the reference.
      Frame fr = frames_.back();
      for (uint16_t r : fn->managed) {
        Release(R[r].h);
        R[r].h = nullptr;
      }
      frames_.pop_back();
      const Frame& caller = frames_.back();
      if (fn->hasResult) {
        Value& dst = caller.base[fr.dst];
        // The callee's R[0] moves into the destination without a retain, so only the destination's
        // old managed value is released.
        if (fn->resultMode != SlotMode::Plain) Release(dst.h);
        dst = R[0];
      }
      pc = fr.retPc;
      R = caller.base;
      fn = caller.fn;
    }
    NEXT;
    // The argList header holds the count in al[0] and the result kind in al[1]: 0 stores plainly,
    // 1 releases A's old reference first, and 2 discards the result. Arguments are passed as
    // pointers, so the routine can write through them.
    CASE(CallB) {
      const uint16_t* al = fn->argLists.data() + I->c;
      int n = al[0];
      Value* args[64];
      if (n > 64) ThrowRun("Exception", "Too many arguments");
      for (int k = 0; k < n; ++k) args[k] = &R[al[2 + k]];
      Value result;
      result.e = 0;
      result.i = 0;
      program_.library[I->b](*this, result, args, n);
      if (al[1] != 2) {
        if (al[1] == 1) Release(A.h);
        A = result;
      }
    }
    NEXT;
    CASE(CallH) {
      const uint16_t* al = fn->argLists.data() + I->c;
      int n = al[0];
      Value* args[64];
      if (n > 64) ThrowRun("Exception", "Too many arguments");
      for (int k = 0; k < n; ++k) args[k] = &R[al[2 + k]];
      Value result;
      result.e = 0;
      result.i = 0;
      // A method call passes its object as the first argument.
      bool method = I->b >= 0x8000;
      void* self = method ? args[0]->p : nullptr;
      const HostFunction* target = nullptr;
      if (!method) {
        target = &host_.routines[I->b].call;
      } else {
        // Members of a class: its methods, then its property getters, then the setters.
        const HostClass& cls = host_.classes[(I->b >> 8) & 0x7F];
        size_t m = I->b & 0xFF, nm = cls.methods.size(), np = cls.properties.size();
        if (m < nm)
          target = &cls.methods[m].call;
        else if (m < nm + np)
          target = &cls.properties[m - nm].get;
        else
          target = &cls.properties[m - nm - np].set;
      }
      if (method && !self) ThrowRun("EAccessViolation", "Access violation: object not bound");
      // For a method, the receiver is removed from the arguments and passed separately as self.
      HostCall call(method ? args + 1 : args, method ? n - 1 : n, &result, self);
      // A RunError passes through unchanged. Any other std::exception becomes a script Exception
      // with its text, after any managed result the host already set is released.
      try {
        (*target)(call);
      } catch (RunError&) {
        throw;
      } catch (std::exception& e) {
        if (al[1] == 1) Release(result.h);
        ThrowRun("Exception", e.what());
      }
      if (al[1] != 2) {
        if (al[1] == 1) Release(A.h);
        A = result;
      }
    }
    NEXT;

    CASE(Concat) {
      const std::string& l = Str(B);
      const std::string& r = Str(C);
      if (l.size() + r.size() > kMaxStringLength) ThrowRun("EOutOfMemory", kStringTooLong);
      // The string is appended in place only when A is B's register and the only owner, and C is a
      // different register; otherwise r would alias the text being changed.
      if (I->a == I->b && A.s && A.s->rc == 1 && I->a != I->c) {
        AppendInPlace(A.s, r);
      } else if (r.empty()) {
        SetRef(A, B.h);
      } else if (l.empty()) {
        SetRef(A, C.h);
      } else {
        // The budget is checked before the joined text is built.
        RequireBudget(static_cast<int64_t>(l.size() + r.size()));
        std::string joined;
        joined.reserve(l.size() + r.size());
        joined = l;
        joined += r;
        StrObj* s = NewString(std::move(joined));
        Release(A.h);
        A.s = s;
      }
    }
    NEXT;
    // Only the low 8 bits of B become the character.
    CASE(Chr2S) {
      StrObj* s = NewString(std::string(1, static_cast<char>(B.i)));
      Release(A.h);
      A.s = s;
    }
    NEXT;
    // Positions are 1-based, so the valid range is 1 to the length.
    CASE(ChAt) {
      const std::string& s = Str(B);
      if (C.i < 1 || C.i > static_cast<int64_t>(s.size())) RangeError();
      A.i = static_cast<unsigned char>(s[C.i - 1]);
    }
    NEXT;
    // A holds the address of a string variable. A shared string is copied before the write so that
    // its other holders keep the old text.
    CASE(SetChr) {
      Value* slot = A.ref;
      StrObj* s = slot->s;
      if (!s || B.i < 1 || B.i > static_cast<int64_t>(s->text.size())) RangeError();
      if (s->rc > 1) {
        StrObj* copy = NewString(s->text);
        Release(s);
        slot->s = copy;
        s = copy;
      }
      s->text[B.i - 1] = static_cast<char>(C.i);
    }
    NEXT;
    // A nil string or array has length 0.
    CASE(SLen) A.i = B.s ? static_cast<int64_t>(B.s->text.size()) : 0;
    NEXT;
    CASE(ALen) A.i = B.a ? B.a->length : 0;
    NEXT;
    // The cell is tracked, so EndInstanceRun can break cycles through it.
    CASE(NewBox) {
      ArrObj* o = NewTracked(program_.layouts[I->c].get());
      Release(A.h);
      A.a = o;
    }
    NEXT;
    // Dispose: the cell's content goes now; the pointers to it stay and fail when used.
    CASE(FreeBox) {
      ArrObj* o = A.a;
      if (o) {
        if (o->length == 0) ThrowRun("EInvalidPointer", "Invalid pointer operation");
        ReleaseSlot(o->data[0], o->layout->elemMode);
        o->length = 0;
      }
    }
    NEXT;
    CASE(ChkCell) {
      if (!A.a) ThrowRun("EAccessViolation", "Access violation: the pointer is nil");
      if (A.a->length == 0)
        ThrowRun("EAccessViolation", "Access violation: the pointer's cell was disposed");
    }
    NEXT;
    // Only the shorter of the two lengths is copied, and a nil array on either side copies
    // nothing.
    CASE(ArrBack) {  // the elements of B into the static array A, from the first
      ArrObj *d = A.a, *s = B.a;
      int64_t n = d && s ? std::min(d->length, s->length) : 0;
      for (int64_t k = 0; k < n; ++k)
        CopySlot(d->data[k], s->data[k], d->layout->ModeAt(k), d->layout->LayoutAt(k));
    }
    NEXT;
    // The class's own exception layout is used when one exists; otherwise the generic layout is
    // used. The message string is shared and retained.
    CASE(NewExc) {  // B is the message, c the class
      size_t cls = static_cast<size_t>(I->c);
      const Layout* l = cls < program_.exceptionLayouts.size() && program_.exceptionLayouts[cls]
                            ? program_.exceptionLayouts[cls]
                            : program_.exceptionLayout;
      ArrObj* e = NewObject(l);
      e->data[0].s = B.s;
      Retain(B.h);
      e->data[1].i = I->c;
      Release(A.h);
      A.a = e;
    }
    NEXT;
    // At most 16 dimensions are read, and any beyond that are ignored.
    CASE(SetLenN) {  // A: the array's address, b dimensions in arglist c, d the layout
      int64_t dims[16];
      int count = std::min<int>(I->b, 16);
      for (int k = 0; k < count; ++k) dims[k] = R[fn->argLists[I->c + 2 + k]].i;
      ResizeNested(A.ref->a, program_.layouts[I->d].get(), dims, count);
    }
    NEXT;
    // Unlike NewBox and NewInst, this object is not put on the instance list.
    CASE(InitObj) {
      ArrObj* o = NewObject(program_.layouts[I->c].get());
      Release(A.h);
      A.a = o;
    }
    NEXT;

    // Saves the frame depth, handler target and pending_ depth that Run unwinds to.
    CASE(Try) handlers_.push_back({frames_.size(), fn->code.data() + I->c, pending_.size()});
    NEXT;
    // a = 0 leaves a try block normally by dropping its handler. a = 1 leaves an except block and
    // releases the handled exception. a = 2 enters a finally block with an empty pending entry, so
    // EndFin just continues. Other values store c as the place EndFin jumps to.
    CASE(EndTry)
    switch (I->a) {
      case 0:
        handlers_.pop_back();
        break;
      case 1:
        Release(pending_.back().exc);
        pending_.pop_back();
        break;
      case 2:
        handlers_.pop_back();
        pending_.push_back({nullptr, nullptr});
        break;
      default:  // leaving through a finally block, then on to c
        handlers_.pop_back();
        pending_.push_back({nullptr, fn->code.data() + I->c});
        break;
    }
    NEXT;
    // a = 0xFFFF re-raises the exception being handled. The retain gives the throw its own
    // reference, because pending_ keeps the one it holds.
    CASE(Raise) {
      ArrObj* e = I->a == 0xFFFF ? pending_.back().exc : A.a;
      if (!e) ThrowRun("EAccessViolation", "Access violation");
      Retain(e);
      throw ScriptThrow{e};
    }
    // The instance is tracked and stores class c in field 0, which CallV, IsCls and ClsName read.
    CASE(NewInst) {
      ArrObj* o = NewInstance(program_.classes[I->c].layout, I->c);
      Release(A.h);
      A.a = o;
    }
    NEXT;
    CASE(ChkNil) if (!A.a) ThrowRun("EAccessViolation", "Access violation: the object is nil");
    NEXT;
    // A nil object is never of any class, so the result is 0.
    CASE(IsCls) A.i = B.a && program_.IsClass(static_cast<int>(B.a->data[0].i), I->c);
    NEXT;
    CASE(AsCls) {
      if (B.a && !program_.IsClass(static_cast<int>(B.a->data[0].i), I->c))
        ThrowRun("EInvalidCast", "Invalid class typecast");
      SetRef(A, B.h);
    }
    NEXT;
    CASE(ClsName) SetClassName(A, B.a);
    NEXT;
    CASE(GetExc) SetRef(A, pending_.back().exc);
    NEXT;
    // Exceptions keep their class id in field 1, not in field 0 as instances do.
    CASE(IsExc) A.i = B.a && program_.IsA(static_cast<int>(B.a->data[1].i), I->c);
    NEXT;
    CASE(AsExc) {
      if (B.a && !program_.IsA(static_cast<int>(B.a->data[1].i), I->c))
        ThrowRun("EInvalidCast", "Invalid class typecast");
      SetRef(A, B.h);
    }
    NEXT;
    // An exception popped from pending_ is rethrown, passing its reference on with the throw.
    // Otherwise a stored target is jumped to, and an empty entry simply continues.
    CASE(EndFin) {
      Pending e = pending_.back();
      pending_.pop_back();
      if (e.exc) throw ScriptThrow{e.exc};
      if (e.jump) pc = e.jump;
    }
    NEXT;
    // Run treats this return as normal completion.
    CASE(Halt) return;
  } catch (...) {
    // Recorded for every exception leaving Execute, including those thrown by calls made from an
    // instruction.
    faultPc_ = I;
    throw;
  }

#undef ORVANE_POLL
#undef NEXT
#undef CASE
#undef A
#undef B
#undef C
}

}  // namespace orvane::script
