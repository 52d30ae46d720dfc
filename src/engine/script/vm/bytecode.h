#pragma once
// The compiled form of a program: typed three-address instructions over the registers
// of a frame. A register never changes between plain and counted contents within one
// routine, which is what lets a return or an exception release exactly what it owns.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/script/value.h"

namespace orvane::script {

// clang-format off
#define ORVANE_SCRIPT_OPS(X)                                                                   \
  X(Nop) X(Mov) X(MovM) X(Clone) X(GetG) X(GetGM) X(SetG) X(SetGM) X(SetGC) X(AddrL) X(AddrG)  \
  X(LdRef) X(LdRefM) X(StRef) X(StRefM) X(StRefC) X(GetEl) X(GetElM) X(SetEl) X(SetElM)        \
  X(SetElC) X(ElAddr) X(GetFld) X(GetFldM) X(SetFld) X(SetFldM) X(SetFldC) X(FldAddr) X(Add)   \
  X(Sub) X(Mul) X(Add32) X(Sub32) X(Mul32) X(Div) X(Mod) X(Neg) X(Neg32) X(And) X(Or) X(Xor)   \
  X(Not) X(NotB) X(Shl) X(Shr) X(Narrow) X(Inc) X(FAdd) X(FSub) X(FMul) X(FDiv) X(FNeg)        \
  X(I2F) X(Rnd) X(Eq) X(Ne) X(Lt) X(Le) X(Gt) X(Ge) X(FEq) X(FNe) X(FLt) X(FLe) X(FGt) X(FGe)  \
  X(SEq) X(SNe) X(SLt) X(SLe) X(SGt) X(SGe) X(Jmp) X(Loop) X(Jt) X(Jf) X(JEq) X(JNe) X(JLt)    \
  X(JLe) X(JGt) X(JGe) X(ForInc) X(ForDec) X(Call) X(Ret) X(CallB) X(CallH) X(Concat)          \
  X(Chr2S) X(ChAt) X(SetChr) X(SLen) X(ALen) X(InitObj) X(Try) X(EndTry) X(Raise) X(GetExc)    \
  X(IsExc) X(EndFin) X(Halt) X(FMulAdd) X(FMulSub) X(FAddI) X(FSubI) X(FISub) X(FMulI)         \
  X(FDivI) X(FIDiv) X(AddrUp) X(GetUp) X(FChain) X(FChainLoop) X(NewInst) X(CallV) X(ChkNil)   \
  X(IsCls) X(AsCls) X(ClsName) X(NewBox) X(FreeBox) X(ChkCell) X(CallP) X(ArrBack) X(NewExc)   \
  X(SetLenN) X(Shl32) X(Shr32) X(AsExc)
// clang-format on

enum class Op : uint16_t {
#define ORVANE_OP_ENUM(name) name,
  ORVANE_SCRIPT_OPS(ORVANE_OP_ENUM)
#undef ORVANE_OP_ENUM
      Count
};

struct Instr {
  Op op;
  uint16_t a = 0, b = 0;
  // FChain: the step count. A float instruction that stores straight to a Double or
  // Single variable: 1 or 2 in the low two bits, the rest one more than the index of the
  // assignment's place in the function's chainPositions (0 for an Extended result).
  uint16_t d = 0;
  int32_t c = 0;
};
static_assert(sizeof(Instr) == 12);

// One step of an FChain instruction. A chain keeps its values in the FPU: the result, an
// auxiliary for a right operand that is an expression itself (`s - i / 8`), and up to two
// slots mirroring variables the chain stores, so that consecutive assignments (`x := x +
// h; s := s + x`) and a for loop over them never read back through memory what they wrote.
// Basic ops: acc := acc <op> register, or register <op> acc for the reversed forms; the I
// forms read an integer register. The same ops from kChainAux on work on the auxiliary.
// kChainStore8 and kChainStore4 store acc rounded to a Double or Single variable and go on
// with the rounded value, as the variable does: a Double assignment is one chain with no
// rounding instruction after it.
// kChainSlot0/1 added to a float op, kChainLoadAux, kChainLoad or a store: the register is
// the one that slot mirrors (read from the slot; stored to both).
enum ChainOp : uint8_t {
  kChainAdd,
  kChainSub,
  kChainMul,
  kChainDiv,
  kChainRSub,
  kChainAddI,
  kChainSubI,
  kChainMulI,
  kChainDivI,
  kChainRSubI,
  kChainRDivI,
  kChainRDiv,
  kChainAux = 16,      // + a basic op: the op on the auxiliary
  kChainLoadAux = 32,  // aux := register
  kChainAddAux,
  kChainSubAux,
  kChainMulAux,
  kChainDivAux,  // acc := acc <op> aux
  kChainStore,   // register := acc
  kChainLoad,    // acc := register: the next assignment starts
  kChainMirror,  // + a slot: the slot := register, before the chain proper
  kChainStore8,  // register := acc := acc rounded to a Double
  kChainStore4,  // register := acc := acc rounded to a Single
  kChainSlot0 = 64,
  kChainSlot1 = 128,
};
inline bool ChainStores(int op) {
  return op == kChainStore || op == kChainStore8 || op == kChainStore4;
}
// A basic op that reads its register as a real.
inline bool ChainReadsReal(int basic) {
  return basic <= kChainRSub || basic == kChainRDiv;
}
struct ChainStep {
  uint8_t op;
  uint16_t reg;
};

struct SourcePos {
  int line = 0, column = 0;
};

// A compiled routine. Register 0 holds a function's result, parameters follow.
struct Function {
  std::string name;
  int frameSize = 1;
  int paramCount = 0;
  std::vector<SlotMode> paramModes;  // how each argument is copied in (var: Plain address)
  std::vector<const Layout*> paramLayouts;
  SlotMode resultMode = SlotMode::Plain;
  bool hasResult = false;
  bool plainParams = true;  // every argument is copied as is
  std::vector<Instr> code;
  std::vector<SourcePos> positions;  // one per instruction
  std::vector<uint16_t> managed;     // counted registers other than the result
  std::vector<uint16_t> argLists;    // for calls: count, then the argument registers
  std::vector<std::pair<uint16_t, Value>> constants;  // plain constants, loaded per call
  std::vector<ChainStep> chainSteps;                  // FChain: c indexes, d counts
  std::vector<SourcePos> chainPositions;              // one per step, where it faults
  bool defined = false;
};

// Exception classes the language knows; a class's parent is the class it derives from.
struct ExceptionClass {
  std::string name;
  int parent;
};
const std::vector<ExceptionClass>& ExceptionClasses();
int ExceptionClassId(const std::string& name);  // -1 when unknown
bool ExceptionIs(int cls, int ancestor);

// A global register the host fills before each run.
struct HostBinding {
  enum Kind { Cell, Array, Copy, Object } kind;
  int reg;
  int index;  // into the registry's variables or objects
  const Layout* layout = nullptr;
  SlotMode mode = SlotMode::Plain;
};

// A class of the program's own (TObject is class 0). Its table names the function of
// each virtual method: kNoCode for TObject's empty destructor, kClassName for its ToString
// (the class's name), kAbstract for an abstract method.
struct ClassInfo {
  static constexpr int kNoCode = -2, kAbstract = -1, kClassName = -3;
  std::string name;
  int parent = -1;
  std::vector<int> vtable;
  const Layout* layout = nullptr;
};

class Vm;
// A library routine as CallB calls it: the addresses of its argument registers (a `var`
// argument's register holds the variable's address) and where its result goes.
using BuiltinFn = void (*)(Vm& vm, Value& dst, Value* const* args, int n);

struct Program {
  // The library routines CallB's b operand indexes (runtime/library.h's table, which the
  // compiler hands over: the VM itself knows no routine by name).
  const BuiltinFn* library = nullptr;
  std::vector<std::unique_ptr<Function>> functions;
  std::vector<HostBinding> hostBindings;  // functions[0] is the main block
  std::vector<std::unique_ptr<Layout>> layouts;
  std::vector<StrObj*> stringConstants;  // kept alive for the program's lifetime
  std::vector<std::unique_ptr<std::vector<std::string>>> enumNames;  // for writing enumerations
  const Layout* exceptionLayout = nullptr;
  // Exception classes with fields of their own have a longer layout, by class.
  std::vector<const Layout*> exceptionLayouts;
  // The built-in exception classes followed by the program's own (`class(Exception)`).
  std::vector<ExceptionClass> exceptionClasses = ExceptionClasses();
  bool IsA(int cls, int ancestor) const {
    while (cls >= 0 && cls < static_cast<int>(exceptionClasses.size())) {
      if (cls == ancestor) return true;
      cls = exceptionClasses[cls].parent;
    }
    return false;
  }
  std::vector<ClassInfo> classes;
  bool IsClass(int cls, int ancestor) const {
    for (; cls >= 0; cls = classes[cls].parent)
      if (cls == ancestor) return true;
    return false;
  }
  int globalCount = 0;
  ~Program();
};

}  // namespace orvane::script
