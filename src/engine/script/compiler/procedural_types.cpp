// Procedural types: `type TFunc = function(x: Extended): Extended;`, variables and
// parameters of such types, `f := Sq` or `@Sq`, and calls through them. What numeric code
// needs to hand a function to an integrator or a root finder.
#include "engine/script/compiler/compiler.h"

namespace orvane::script {

// procedure(...) / function(...): T, the keyword being the current token.
const Type* Compiler::ParseProcType(const std::string& name) {
  bool isFunction = Is(Tok::KwFunction);
  ++p_;
  auto sig = ParseSignatureRest(isFunction, true);
  if (Is(Tok::KwOf)) Fail("Method pointers ('of object') are not supported");
  Type* t = NewType(TK::Proc, name);
  t->procSig = sig;
  return t;
}

// A routine named where a procedural value is expected (or after @).
Operand Compiler::RoutineValue(Symbol& s, const Token& at) {
  if (s.kind != SymKind::Routine) FailAt(at, "Only routines of the program can be used as values");
  if (!s.userOverloads.empty()) FailAt(at, "An overloaded routine cannot be used as a value");
  if (s.level >= 2) FailAt(at, "A local routine cannot be used as a value");
  Type* t = NewType(TK::Proc, "");
  t->procSig = s.sig;
  ConstVal index;
  index.i = s.func;
  Operand o;
  o.type = t;
  o.reg = ConstReg(tInt64_, index);
  return o;
}

// f(args) through a procedural variable or parameter.
Desig Compiler::CallProcVar(const Desig& d, const Token& at) {
  const Signature& sig = *d.type->procSig;
  int target = Materialize(Load(d));
  size_t backs = writebacks_.size();
  std::vector<int> regs = Arguments(sig, at);
  SetPos(at);
  Desig n;
  n.kind = Desig::Value;
  n.val.type = sig.result ? sig.result : tVoid_;
  n.val.reg = sig.result ? Temp(n.val.type) : 0;
  n.val.temp = true;
  n.type = n.val.type;
  int guard = GuardWritebacks(backs);
  Emit(Op::CallP, n.val.reg, target, ArgList(regs));
  EmitWritebacks(backs, guard);
  return n;
}

}  // namespace orvane::script
