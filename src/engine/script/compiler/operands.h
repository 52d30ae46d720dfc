#pragma once
// The compiler's working state: the operands expressions produce, the places designators
// denote, and what it keeps of the routine being compiled (registers, loops, try blocks,
// labels).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/script/compiler/symbols.h"
#include "engine/script/front/lexer.h"
#include "engine/script/host.h"
#include "engine/script/vm/bytecode.h"

namespace orvane::script {

// A value produced by an expression: a constant or a register.
struct Operand {
  const Type* type = nullptr;
  bool isConst = false;
  ConstVal k;
  int reg = -1;
  bool temp = false;  // a fresh value the expression owns
  // A real computed (in Extended) from variables of which the widest has this many bytes;
  // 0 when only constants and integers went in. Chooses the Single or Double forms where
  // compiled Pascal would compute in that type: how Write shows it, IsZero's tolerance.
  int realBytes = 0;
  int RealBytes() const {
    if (realBytes) return realBytes;
    return type && type->kind == TK::Float && !isConst ? type->FloatCode() : 0;
  }
};

// Something a name and its selectors denote: a place that can be read and maybe written.
struct Desig {
  enum Kind { Local, Global, Ref, Elem, Field, StrChar, Value, HostProp, ClassProp } kind = Value;
  const Type* type = nullptr;
  int a = 0, b = 0;
  Operand val;                  // Value
  std::shared_ptr<Desig> base;  // StrChar: the string
  bool readOnly = false;
  SourcePos at;       // element access: the index, where a range error is reported
  int hostProp = -1;  // HostProp: index into the class's properties
  int hostObjReg = -1;
  const HostClass* hostClass = nullptr;
  const PropDef* prop = nullptr;  // ClassProp: the object is hostObjReg, an index b (or -1)
  bool self = false;              // a method's Self, whose members its own names hide
};

struct LoopLabels {
  std::vector<int> breaks, continues;
  size_t tryDepth;
};

// An open try construct, for the cleanup a break, continue or exit needs on its way out.
struct TryContext {
  enum Kind { ExceptBody, FinallyBody, ExceptHandler, FinallyBlock } kind;
  std::vector<int> toFinally;  // jumps to patch to the start of the finally block
  int id = 0;
};

// A label of `label` and `goto`: where it stands, the gotos waiting for it, and the try
// blocks around it (a goto may not enter or leave one).
struct LabelInfo {
  int at = -1;
  std::vector<int> jumps;
  std::vector<std::pair<int, int>> tries;
  Token firstGoto;
};

struct FuncState {
  Function* fn = nullptr;
  int level = 0;
  FuncState* parent = nullptr;
  int linkReg = -1;  // nested routines: the register holding the enclosing frame's address
  const Type* resultType = nullptr;
  std::vector<int> plainFree, managedFree;
  std::vector<std::pair<int, bool>> temps;  // live temps, newest last
  std::vector<int> exitJumps;
  std::vector<LoopLabels> loops;
  std::vector<TryContext> tries;
  std::map<std::pair<int, std::string>, int> constRegs;
  std::map<std::string, LabelInfo> labels;
};

}  // namespace orvane::script
