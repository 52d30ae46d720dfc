// What a program does with its classes: members reached through an object or the class,
// method calls (virtual ones through the class table), construction, inherited calls,
// properties, Free, is and as, and the operators a record declares.
#include "engine/script/ascii.h"
#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

// A class operator is kept under a name no call can spell.
std::string Compiler::OperatorKey(const std::string& name) {
  return "operator:" + LowerAscii(name);
}

// The class operator of a record among the operand types that takes operands of these
// types, or null.
const MethodDef* Compiler::RecordOperator(const std::string& name,
                                          const std::vector<const Type*>& operands) const {
  for (const Type* t : operands) {
    if (t->kind != TK::Record || !t->classDef) continue;
    for (const MethodDef* m : FindMethods(t, OperatorKey(name))) {
      const auto& ps = m->sig->params;  // Self first
      bool fits = ps.size() == operands.size() + 1 && m->sig->result;
      for (size_t k = 0; fits && k < operands.size(); ++k)
        fits = Assignable(ps[k + 1].type, operands[k]) ||
               ImplicitOperator(ps[k + 1].type, operands[k]) != nullptr;
      if (fits) return m;
    }
  }
  return nullptr;
}

// The class operator Implicit that converts `from` to `to`, or null.
const MethodDef* Compiler::ImplicitOperator(const Type* to, const Type* from) const {
  if (SameType(to, from)) return nullptr;
  for (const Type* owner : {to, from}) {
    if (owner->kind != TK::Record || !owner->classDef) continue;
    for (const MethodDef* m : FindMethods(owner, OperatorKey("Implicit")))
      if (m->sig->params.size() == 2 && SameType(m->sig->result, to) &&
          Assignable(m->sig->params[1].type, from))
        return m;
  }
  return nullptr;
}

// Calls class operator m on the operands.
Operand Compiler::CallOperator(const MethodDef* m, std::vector<Operand> operands,
                               const Token& at, int hint) {
  std::vector<int> regs{ConstReg(tString_, ConstVal{})};  // no Self
  for (size_t k = 0; k < operands.size(); ++k)
    regs.push_back(Materialize(Coerce(operands[k], m->sig->params[k + 1].type, at)));
  SetPos(at);
  Operand o;
  o.type = m->sig->result;
  o.reg = Dest(o.type, hint);
  o.temp = true;
  Emit(Op::Call, o.reg, m->func, ArgList(regs));
  return o;
}

// obj.Name: a field, a property, a method call, Free or ClassName. The name is the
// current token.
Desig Compiler::ClassMember(const Desig& obj, const Token& at) {
  const Type* cls = obj.type;
  Operand self = Load(obj);
  int selfReg = Materialize(self);
  const std::string& key = at.key;
  ++p_;
  int f = cls->FieldIndex(key);
  bool isClass = cls->kind == TK::Class;
  if (const ClassVar* v = f < 0 ? FindClassVar(cls, key) : nullptr) return ClassVarDesig(*v);
  if (f >= 0) {
    if (isClass) Emit(Op::ChkNil, selfReg);
    Desig d;
    d.kind = Desig::Field;
    d.a = selfReg;
    d.b = isClass ? f + 1 : f;  // an instance's slot 0 holds its class
    d.type = cls->fields[f].type;
    return d;
  }
  if (const PropDef* p = FindProperty(cls, key)) {
    Desig d;
    d.kind = Desig::ClassProp;
    d.type = p->type;
    d.hostObjReg = selfReg;
    d.prop = p;
    d.b = -1;
    if (p->fixedIndex) {
      ConstVal v;
      v.i = p->index;
      d.b = ConstReg(tInt_, v);
    } else if (p->indexType) {
      Expect(Tok::LBracket);
      const Token& it = Cur();
      d.b = Materialize(Coerce(Expr(), p->indexType, it));
      Expect(Tok::RBracket);
    }
    return d;
  }
  Desig d;
  d.kind = Desig::Value;
  if (isClass && key == "classname" && FindMethods(cls, key).empty()) {
    if (Accept(Tok::LParen)) Expect(Tok::RParen);
    Emit(Op::ChkNil, selfReg);
    d.val.reg = Temp(true);
    d.val.temp = true;
    d.val.type = tString_;
    Emit(Op::ClsName, d.val.reg, selfReg);
    d.type = tString_;
    return d;
  }
  if (isClass && key == "free" && FindMethods(cls, key).empty()) {
    if (Accept(Tok::LParen)) Expect(Tok::RParen);
    EmitFree(selfReg);
    d.type = tVoid_;
    d.val.type = tVoid_;
    return d;
  }
  std::vector<const MethodDef*> methods = FindMethods(cls, key);
  if (methods.empty()) FailAt(at, "Undeclared identifier: '" + at.text + "'");
  d.val = CallMethod(selfReg, methods, at, -1, true);
  d.type = d.val.type;
  return d;
}

// Free: nothing on nil, else the (virtual) destructor.
void Compiler::EmitFree(int objReg) {
  int live = Temp(false);
  Emit(Op::IsCls, live, objReg, 0);
  int skip = Emit(Op::Jf, live);
  Emit(Op::CallV, 0, 0, ArgList({objReg}));
  PatchHere(skip);
}

// A call of one of `methods` (the overloads of one name) on the object in selfReg;
// `dispatch` sends a virtual method to the receiver's class.
Operand Compiler::CallMethod(int selfReg, const std::vector<const MethodDef*>& methods,
                             const Token& at, int hint, bool dispatch) {
  const MethodDef* m = methods.front();
  if (methods.size() > 1) {
    std::vector<const Type*> args = ArgumentTypes();
    int best = -1;
    m = nullptr;
    for (const MethodDef* c : methods) {
      const auto& ps = c->sig->params;
      if (args.size() + 1 > ps.size()) continue;
      int score = 0;
      for (size_t k = 1; k < ps.size() && score >= 0; ++k) {
        if (k - 1 >= args.size()) {
          if (!ps[k].hasDefault) score = -1;
          continue;
        }
        int fit = ArgumentFit(ps[k], args[k - 1]);
        score = fit < 0 ? -1 : score + fit;
      }
      if (score >= 0 && (best < 0 || score < best)) {
        best = score;
        m = c;
      }
    }
    if (!m)
      FailAt(at, "There is no overloaded version of '" + methods.front()->name +
                     "' that can be called with these arguments");
  }
  Signature rest;
  rest.params.assign(m->sig->params.begin() + 1, m->sig->params.end());
  rest.result = m->sig->result;
  std::vector<int> regs{selfReg};
  size_t backs = writebacks_.size();
  for (int r : Arguments(rest, at)) regs.push_back(r);
  SetPos(at);
  Operand o;
  o.type = m->sig->result ? m->sig->result : tVoid_;
  o.reg = m->sig->result ? Dest(o.type, hint) : 0;
  o.temp = true;
  int guard = GuardWritebacks(backs);
  if (m->slot >= 0 && dispatch) {
    Emit(Op::CallV, o.reg, m->slot, ArgList(regs));
  } else if (m->abstract) {
    FailAt(at, "Abstract method '" + m->name + "' cannot be called directly");
  } else if (m->func == ClassInfo::kClassName) {
    Emit(Op::ClsName, o.reg, selfReg);
  } else if (m->func != ClassInfo::kNoCode) {
    Emit(Op::Call, o.reg, m->func, ArgList(regs));
  }
  EmitWritebacks(backs, guard);
  return o;
}

// TFoo.Create(...): a new instance, then its constructor.
Operand Compiler::Construct(const Type* cls, const Token& at, int hint) {
  if (!cls->classDef->complete)
    FailAt(at, "Type '" + cls->name + "' is not yet completely defined");
  std::vector<const MethodDef*> ctors = FindMethods(cls, at.key);
  if (ctors.empty()) FailAt(at, "Undeclared identifier: '" + at.text + "'");
  bool statics = true;
  for (const MethodDef* m : ctors) statics = statics && m->classMethod;
  if (statics) {  // TFoo.Make(...): a class method, with no instance
    ++p_;
    return CallMethod(ConstReg(tString_, ConstVal{}), ctors, at, hint, false);
  }
  for (const MethodDef* m : ctors)
    if (!m->constructor) FailAt(at, "Constructor expected: '" + at.text + "' is a method");
  ++p_;
  Operand o;
  o.type = cls;
  o.reg = Temp(true);
  o.temp = true;
  SetPos(at);
  Emit(Op::NewInst, o.reg, 0, cls->classDef->id);
  // A constructor that raises leaves a half-built object: its destructor runs (it may
  // free what the constructor had made) before the exception goes on.
  int tryAt = Emit(Op::Try);
  CallMethod(o.reg, ctors, at, hint, false);
  OnRaise(tryAt, [&] { EmitFree(o.reg); });
  return o;
}

// inherited Name(args), or a bare `inherited`: the same method of the parent class,
// with this method's own arguments.
Operand Compiler::InheritedCall(const Token& at, int hint) {
  if (excSelf_ && !selfClass_) return InheritedExceptionCall(at);
  if (!selfClass_ || !selfMethod_) FailAt(at, "'inherited' is only allowed in a method");
  ++p_;
  const Type* parent = selfClass_->classDef->parent;
  Symbol* self = Lookup("self");
  int selfReg = self->reg;
  if (Is(Tok::Ident)) {
    const Token& nt = Cur();
    std::vector<const MethodDef*> methods = FindMethods(parent, nt.key);
    if (methods.empty()) FailAt(nt, "Undeclared identifier: '" + nt.text + "'");
    ++p_;
    return CallMethod(selfReg, methods, nt, hint, false);
  }
  Operand o;
  o.type = tVoid_;
  const MethodDef* m = nullptr;
  for (const MethodDef* c : FindMethods(parent, selfMethod_->key))
    if (SameMethodSig(*c->sig, *selfMethod_->sig)) m = c;
  if (!m || m->func == ClassInfo::kNoCode || m->abstract) return o;  // nothing to run
  if (m->func == ClassInfo::kClassName) {  // TObject's ToString
    o.type = tString_;
    o.reg = Dest(tString_, hint);
    o.temp = true;
    Emit(Op::ClsName, o.reg, selfReg);
    return o;
  }
  std::vector<int> regs{selfReg};
  for (size_t k = 1; k < m->sig->params.size(); ++k) {
    Symbol* ps = Lookup(LowerAscii(selfMethod_->sig->params[k].name));
    bool byRef =
        m->sig->params[k].mode == ParamMode::Var || m->sig->params[k].mode == ParamMode::Out;
    if (byRef && !ps->isRef) {
      int t = Temp(false);
      Emit(Op::AddrL, t, ps->reg);
      regs.push_back(t);
    } else {
      regs.push_back(ps->reg);
    }
  }
  SetPos(at);
  o.type = m->sig->result ? m->sig->result : tVoid_;
  o.reg = m->sig->result ? Dest(o.type, hint) : 0;
  o.temp = true;
  Emit(Op::Call, o.reg, m->func, ArgList(regs));
  return o;
}

Operand Compiler::LoadClassProp(const Desig& d, int hint) {
  const PropDef* p = d.prop;
  Operand o;
  o.type = p->type;
  o.temp = true;
  if (p->readField >= 0) {
    Emit(Op::ChkNil, d.hostObjReg);
    o.reg = Dest(p->type, hint);
    Emit(p->type->Managed() ? Op::GetFldM : Op::GetFld, o.reg, d.hostObjReg, p->readField + 1);
    o.temp = o.reg != hint;
    return o;
  }
  std::vector<int> regs{d.hostObjReg};
  if (d.b >= 0) regs.push_back(d.b);
  o.reg = Dest(p->type, hint);
  const MethodDef* m = p->reader;
  if (m->slot >= 0)
    Emit(Op::CallV, o.reg, m->slot, ArgList(regs));
  else
    Emit(Op::Call, o.reg, m->func, ArgList(regs));
  o.temp = o.reg != hint;
  return o;
}

void Compiler::StoreClassProp(const Desig& d, int src, const Token& at) {
  const PropDef* p = d.prop;
  if (p->writeField >= 0) {
    Emit(Op::ChkNil, d.hostObjReg);
    SlotMode mode = p->type->Mode();
    Emit(mode == SlotMode::Plain ? Op::SetFld
         : mode == SlotMode::Ref ? Op::SetFldM
                                 : Op::SetFldC,
         d.hostObjReg, src, p->writeField + 1);
    return;
  }
  if (!p->writer) FailAt(at, "Cannot assign to a read-only property");
  std::vector<int> regs{d.hostObjReg};
  if (d.b >= 0) regs.push_back(d.b);
  regs.push_back(src);
  const MethodDef* m = p->writer;
  if (m->slot >= 0)
    Emit(Op::CallV, 0, m->slot, ArgList(regs));
  else
    Emit(Op::Call, 0, m->func, ArgList(regs));
}

// v is T / v as T, the type being the current token.
Operand Compiler::ClassTest(Operand v, bool cast, const Token& at, int hint) {
  const Token& tt = Cur();
  Symbol* ts = Lookup(tt.key);
  ExpectIdent();
  if (!cast && ts && ts->kind == SymKind::Type && ts->type->kind == TK::Exception &&
      v.type->kind == TK::Exception) {  // E is EConvertError
    Operand o;
    o.type = tBool_;
    o.temp = true;
    o.reg = Dest(tBool_, hint);
    SetPos(at);
    Emit(Op::IsExc, o.reg, Materialize(v), ts->type->exceptionClass);
    return o;
  }
  if (cast && ts && ts->kind == SymKind::Type && ts->type->kind == TK::Exception &&
      v.type->kind == TK::Exception) {  // (E as EConvertError).Message
    Operand o;
    o.type = ts->type;
    o.temp = true;
    o.reg = Temp(true);
    SetPos(at);
    Emit(Op::AsExc, o.reg, Materialize(v), ts->type->exceptionClass);
    return o;
  }
  if (!ts || ts->kind != SymKind::Type || ts->type->kind != TK::Class)
    FailAt(tt, "Class type expected but '" + tt.text + "' found");
  if (v.type->kind != TK::Class) FailAt(at, "Operator not applicable to this operand type");
  const Type* t = ts->type;
  if (!DescendsFrom(t, v.type) && !DescendsFrom(v.type, t))
    FailAt(at, "Incompatible types: '" + TypeName(t) + "' and '" + TypeName(v.type) + "'");
  int src = Materialize(v);
  SetPos(at);
  Operand o;
  o.temp = true;
  if (cast) {
    o.type = t;
    o.reg = Temp(true);
    Emit(Op::AsCls, o.reg, src, t->classDef->id);
  } else {
    o.type = tBool_;
    o.reg = Dest(tBool_, hint);
    Emit(Op::IsCls, o.reg, src, t->classDef->id);
  }
  return o;
}

}  // namespace orvane::script
