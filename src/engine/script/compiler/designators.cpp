#include <algorithm>

#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

bool Compiler::HintFits(const Type* t) const {
  const Type* h = hintType_;
  if (!h) return false;
  switch (t->kind) {
    case TK::Int:
      if (h->kind != TK::Int) return false;
      if (h->bits == 64) return true;
      return t->bits < 64 && t->bits <= h->bits &&
             (t->isSigned == h->isSigned || (!t->isSigned && t->bits < h->bits));
    case TK::Float:
      return h->kind == TK::Float && h->floatBytes == 10;
    case TK::Bool:
    case TK::Char:
    case TK::String:
      return h->kind == t->kind;
    case TK::Enum:
      return SameType(t, h);
    default:
      return false;
  }
}

int Compiler::Dest(const Type* t, int hint) {
  if (hint >= 0 && HintFits(t)) return hint;
  return Temp(t);
}

Desig Compiler::NameDesig(Symbol& s, const Token&) {
  Desig d;
  d.type = s.type;
  d.readOnly = s.readOnly;
  if (s.isRef && (s.level == fs_->level || s.level == 0)) {
    if (s.level == 0 && fs_->level > 0) {
      // A host cell seen from a routine: fetch its address from the main frame.
      int t = Temp(false);
      Emit(Op::GetG, t, s.reg);
      d.kind = Desig::Ref;
      d.a = t;
    } else {
      d.kind = Desig::Ref;
      d.a = s.reg;
    }
  } else if (s.level == 0 && fs_->level > 0) {
    d.kind = Desig::Global;
    d.a = s.reg;
  } else if (s.level != fs_->level) {
    // A variable of an enclosing routine, reached through the static links.
    int base = StaticBase(s.level);
    int t = Temp(false);
    Emit(s.isRef ? Op::GetUp : Op::AddrUp, t, base, s.reg);
    d.kind = Desig::Ref;
    d.a = t;
  } else {
    d.kind = Desig::Local;
    d.a = s.reg;
  }
  return d;
}

// A register holding the address of the frame of the enclosing routine at `level`.
int Compiler::StaticBase(int level) {
  if (level == fs_->level) {
    int t = Temp(false);
    Emit(Op::AddrL, t, 0);
    return t;
  }
  int reg = fs_->linkReg;
  FuncState* f = fs_->parent;
  while (f->level > level) {
    int t = Temp(false);
    Emit(Op::GetUp, t, reg, f->linkReg);
    reg = t;
    f = f->parent;
  }
  return reg;
}

Desig Compiler::ParseDesignator() {
  const Token& at = Cur();
  if (!Is(Tok::Ident)) Expected("Identifier");
  SetPos(at);
  for (size_t k = withStack_.size(); k-- > 0;) {
    const Desig& w = withStack_[k];
    if (w.type->kind == TK::Class || w.type->classDef) {
      if (!HasMember(w.type, at.key)) continue;
      if (w.self) {  // the method's parameters and locals come first
        bool own = false;
        for (size_t s = methodScope_; s < scopes_.size(); ++s)
          own = own || scopes_[s].count(at.key);
        if (own) continue;
      }
      return Select(ClassMember(w, at));
    }
    int f = w.type->FieldIndex(at.key);
    // In an exception's constructor its fields follow the message, class and place, and
    // its parameters and locals hide them.
    const bool exception = w.type->kind == TK::Exception;
    if (exception && w.self) {
      bool own = false;
      for (size_t s = methodScope_; s < scopes_.size(); ++s) own = own || scopes_[s].count(at.key);
      if (own) continue;
    }
    const Type::FieldProperty* prop =
        exception && f < 0 ? w.type->PropertyOf(at.key) : nullptr;
    if (prop) f = prop->field;
    if (exception && at.key == "message") {
      ++p_;
      Desig d;
      d.kind = Desig::Field;
      d.a = w.a;
      d.b = 0;
      d.type = tString_;
      return Select(d);
    }
    if (f >= 0) {
      ++p_;
      Desig d;
      d.kind = Desig::Field;
      d.a = w.a;
      d.b = exception ? kExceptionHeader + f : f;
      d.type = w.type->fields[f].type;
      d.readOnly = prop && !prop->writable;
      return Select(d);
    }
  }
  Symbol* s = Lookup(at.key);
  if (!s && selfClass_ && selfClass_->kind == TK::Class && selfMethod_ &&
      selfMethod_->classMethod) {
    // In a class method, a bare Create makes an instance of its class, and the class's
    // other class methods and its class variables are reached by name.
    if (const ClassVar* v = FindClassVar(selfClass_, at.key)) {
      ++p_;
      return Select(ClassVarDesig(*v));
    }
    std::vector<const MethodDef*> ms = FindMethods(selfClass_, at.key);
    bool statics = !ms.empty();
    for (const MethodDef* m : ms) statics = statics && m->classMethod;
    if (!ms.empty() && (ms.front()->constructor || statics)) {
      Desig d;
      d.kind = Desig::Value;
      if (ms.front()->constructor) {
        d.val = Construct(selfClass_, at, -1);
      } else {
        ++p_;
        d.val = CallMethod(ConstReg(tString_, ConstVal{}), ms, at, -1, false);
      }
      d.type = d.val.type;
      return Select(d);
    }
  }
  if (!s) Fail(UndeclaredMessage(at));
  ++p_;
  Desig d;
  switch (s->kind) {
    case SymKind::Var:
      d = NameDesig(*s, at);
      break;
    case SymKind::Const:
      d.kind = Desig::Value;
      d.type = s->type;
      d.val.type = s->type;
      d.val.isConst = true;
      d.val.k = s->value;
      break;
    case SymKind::Type: {
      const Type* t = s->type;
      if (t->kind == TK::Class && Is(Tok::Dot)) {
        ++p_;
        if (!Is(Tok::Ident)) Expected("Identifier");
        d.kind = Desig::Value;
        if (Cur().key == "classname") {
          ++p_;
          if (Accept(Tok::LParen)) Expect(Tok::RParen);
          d.type = tString_;
          d.val.type = tString_;
          d.val.isConst = true;
          d.val.k.s = t->name;
          break;
        }
        if (const ClassVar* v = FindClassVar(t, Cur().key)) {  // TCounter.Count
          ++p_;
          d = ClassVarDesig(*v);
          break;
        }
        d.val = Construct(t, Cur(), -1);
        d.type = d.val.type;
        break;
      }
      if (t->kind == TK::Record && t->classDef && Is(Tok::Dot)) {
        // TVec.Create(3, 4): a new record its constructor fills; TVec.Zero: a class function.
        ++p_;
        const Token& mt = Cur();
        ExpectIdent();
        std::vector<const MethodDef*> ms = FindMethods(t, mt.key);
        if (ms.empty()) FailAt(mt, "Undeclared identifier: '" + mt.text + "'");
        d.kind = Desig::Value;
        if (ms.front()->constructor) {
          int r = Temp(true);
          Emit(Op::InitObj, r, 0, LayoutIndex(LayoutFor(t)));
          CallMethod(r, ms, mt, -1, false);
          d.val = Operand{};
          d.val.type = t;
          d.val.reg = r;
          d.val.temp = true;
        } else {
          for (const MethodDef* m : ms)
            if (!m->classMethod)
              FailAt(mt, "'" + mt.text + "' works on a record: call it on a variable of '" +
                             t->name + "'");
          d.val = CallMethod(ConstReg(tString_, ConstVal{}), ms, mt, -1, false);
        }
        d.type = d.val.type;
        break;
      }
      if (t->kind == TK::DynArray && t->elem && Is(Tok::Dot) && Peek().kind == Tok::Ident &&
          Peek().key == "create") {  // TIntArr.Create(1, 2, 3)
        p_ += 2;
        d.kind = Desig::Value;
        d.type = t;
        d.val = ArrayConstructor(t, Tok::LParen, Tok::RParen);
        break;
      }
      if (t->kind == TK::Exception && Is(Tok::Dot)) {
        ++p_;
        const Token& m = Cur();
        if (!(m.kind == Tok::Ident && (m.key == "create" || m.key == "createfmt" ||
                                       !ExceptionConstructors(t, m.key).empty())))
          Fail("'Create' expected");
        ++p_;
        int r = Temp(true);
        auto own = ExceptionConstructors(t, m.key);
        if (!own.empty()) {  // a constructor of the program's own, on a new object
          Emit(Op::NewExc, r, ConstReg(tString_, ConstVal{}), t->exceptionClass);
          CallExceptionConstructor(r, *ChooseByCount(own, m), m);
        } else {
          Emit(Op::NewExc, r, Materialize(ExceptionMessage(m)), t->exceptionClass);
        }
        d.kind = Desig::Value;
        d.type = t;
        d.val.type = t;
        d.val.reg = r;
        d.val.temp = true;
        break;
      }
      // A type cast: Integer(x), Char(65), TColor(2), Extended(i).
      Expect(Tok::LParen);
      Operand v = Expr();
      Expect(Tok::RParen);
      d.kind = Desig::Value;
      d.type = t;
      if (t->IsOrdinal() && v.type->IsOrdinal()) {
        v.type = t;
        if (v.isConst) {
          int code = NarrowCode(t);
          if (code) {
            Value tmp;
            tmp.i = v.k.i;
            switch (code) {
              case 1:
                v.k.i = static_cast<int8_t>(tmp.i);
                break;
              case 2:
                v.k.i = static_cast<uint8_t>(tmp.i);
                break;
              case 3:
                v.k.i = static_cast<int16_t>(tmp.i);
                break;
              case 4:
                v.k.i = static_cast<uint16_t>(tmp.i);
                break;
              case 5:
                v.k.i = static_cast<int32_t>(tmp.i);
                break;
              case 6:
                v.k.i = static_cast<uint32_t>(tmp.i);
                break;
            }
          }
        } else if (NarrowCode(t)) {
          int r = Temp(false);
          Emit(Op::Narrow, r, v.reg, NarrowCode(t));
          v.reg = r;
          v.temp = true;
        }
      } else if (t->kind == TK::Class && (v.type->kind == TK::Class || v.type->name == "nil")) {
        v.type = t;  // unchecked, as in Delphi; `as` checks
      } else if (t->kind == TK::Float && v.type->IsNumeric()) {
        v = Coerce(v, tExtended_, at);
        if (t->floatBytes != 10 && !v.isConst) {
          int r = Temp(false);
          Emit(Op::Rnd, r, v.reg, t->FloatCode());
          v.reg = r;
        }
        v.type = t;
      } else if (t->kind == TK::String &&
                 (v.type->kind == TK::String || v.type->kind == TK::Char)) {
        v = Coerce(v, tString_, at);
      } else if (SameType(t, v.type)) {
      } else {
        FailAt(at, "Invalid type cast from '" + TypeName(v.type) + "' to '" + TypeName(t) + "'");
      }
      d.val = v;
      break;
    }
    case SymKind::Routine:
      d.kind = Desig::Value;
      if (expectProc_ && !Is(Tok::LParen)) {
        d.val = RoutineValue(*s, at);
        d.type = d.val.type;
        return d;
      }
      d.val = CallRoutine(*s, at, -1, true);
      d.type = d.val.type;
      break;
    case SymKind::Builtin:
      d.kind = Desig::Value;
      d.val = CallBuiltin(*s, at, -1, true);
      d.type = d.val.type;
      break;
    case SymKind::HostRoutine:
      d.kind = Desig::Value;
      d.val = CallHost(*s, at, -1, true);
      d.type = d.val.type;
      break;
    case SymKind::HostObject: {
      d = NameDesig(*s, at);
      break;
    }
  }
  return Select(d);
}

Desig Compiler::Select(Desig d) {
  for (;;) {
    if (Is(Tok::LParen) && d.type->kind == TK::Proc && d.kind != Desig::Value) {
      d = CallProcVar(d, Cur());
      continue;
    }
    if (Is(Tok::Caret) && d.type->kind == TK::Pointer) {
      const Token& at = Cur();
      ++p_;
      d = Deref(d, at);
      continue;
    }
    if (Is(Tok::Dot) && d.type->kind == TK::Pointer && d.type->elem &&
        (d.type->elem->kind == TK::Record || d.type->elem->kind == TK::Class))
      d = Deref(d, Cur());  // p.field stands for p^.field
    if (Is(Tok::Dot)) {
      const Token& dot = Cur();
      ++p_;
      const Token& name = Cur();
      if (name.kind != Tok::Ident) Expected("Identifier");
      SetPos(name);
      if (d.type->kind == TK::Record && d.type->classDef &&
          !FindMethods(d.type, name.key).empty()) {
        d = ClassMember(d, name);
        continue;
      }
      if (d.type->kind == TK::Record) {
        int f = d.type->FieldIndex(name.key);
        if (f < 0) Fail("Undeclared identifier: '" + name.text + "'");
        ++p_;
        Operand obj = Load(d);
        Desig n;
        n.kind = Desig::Field;
        n.a = obj.reg;
        n.b = f;
        n.type = d.type->fields[f].type;
        n.readOnly = d.readOnly;
        d = n;
        continue;
      }
      if (d.type->kind == TK::Exception) {
        ++p_;
        if (name.key == "free") {
          // Exception objects are counted and go when the last reference does; Free of
          // one made and never raised has nothing left to do.
          Desig n;
          n.kind = Desig::Value;
          n.type = tVoid_;
          n.val.type = tVoid_;
          d = n;
          continue;
        }
        Operand obj = Load(d);
        int objReg = Materialize(obj);
        Emit(Op::ChkNil, objReg);  // an exception variable not yet assigned is nil
        if (name.key == "message") {
          Desig n;
          n.kind = Desig::Field;
          n.a = objReg;
          n.b = 0;
          n.type = tString_;
          d = n;
          continue;
        }
        if (name.key == "classname") {
          int r = Temp(true);
          int al = ArgList({objReg});
          fs_->fn->argLists[al + 1] = 1;
          Emit(Op::CallB, r, static_cast<int>(Bi::ExcClassName), al);
          Desig n;
          n.kind = Desig::Value;
          n.type = tString_;
          n.val.type = tString_;
          n.val.reg = r;
          n.val.temp = true;
          d = n;
          continue;
        }
        int f = d.type->FieldIndex(name.key);
        const Type::FieldProperty* prop = f < 0 ? d.type->PropertyOf(name.key) : nullptr;
        if (prop) f = prop->field;
        if (f >= 0) {
          Desig n;
          n.kind = Desig::Field;
          n.a = objReg;
          n.b = kExceptionHeader + f;
          n.type = d.type->fields[f].type;
          n.readOnly = prop && !prop->writable;
          d = n;
          continue;
        }
        FailAt(name, "Undeclared identifier: '" + name.text + "'");
      }
      if (d.type->kind == TK::HostObject) {
        d = HostMember(d, name);
        continue;
      }
      if (d.type->kind == TK::Class) {
        d = ClassMember(d, name);
        continue;
      }
      FailAt(dot, "Record, object or class type required");
    }
    if (Is(Tok::LBracket)) {
      ++p_;
      for (;;) {
        const Token& at = Cur();
        if (d.type->kind == TK::String) {
          Operand idx = Expr();
          if (idx.type->kind != TK::Int) FailAt(at, "Ordinal type required");
          Desig n;
          n.kind = Desig::StrChar;
          n.at = {at.line, at.column};
          n.type = tChar_;
          n.base = std::make_shared<Desig>(d);
          n.b = Materialize(idx);
          n.readOnly = d.readOnly;
          d = n;
        } else if (d.type->kind == TK::Array || d.type->kind == TK::DynArray) {
          Operand obj = Load(d);
          int objReg = Materialize(obj);
          Operand idx = Expr();
          const Type* it = d.type->kind == TK::Array ? d.type->index : tInt64_;
          if (!idx.type->IsOrdinal() || !SameType(it, idx.type))
            FailAt(at,
                   "Incompatible types: '" + TypeName(it) + "' and '" + TypeName(idx.type) + "'");
          if (idx.isConst && d.type->kind == TK::Array &&
              (idx.k.i < d.type->low || idx.k.i > d.type->high))
            FailAt(at, "Constant expression violates subrange bounds");
          Desig n;
          n.kind = Desig::Elem;
          n.at = {at.line, at.column};
          n.a = objReg;
          n.b = Materialize(idx);
          n.type = d.type->elem;
          n.readOnly = d.readOnly;
          d = n;
        } else if (d.type->kind == TK::HostObject) {
          d = HostMember(d, at);
        } else if (d.type->kind == TK::Class && FindProperty(d.type, "")) {
          const PropDef* p = FindProperty(d.type, "");
          Operand obj = Load(d);
          Desig n;
          n.kind = Desig::ClassProp;
          n.type = p->type;
          n.hostObjReg = Materialize(obj);
          n.prop = p;
          n.b = Materialize(Coerce(Expr(), p->indexType, at));
          d = n;
        } else {
          FailAt(at, "Array type required");
        }
        if (Accept(Tok::Comma)) continue;
        Expect(Tok::RBracket);
        break;
      }
      continue;
    }
    return d;
  }
}

Operand Compiler::Load(const Desig& d, int hint) {
  if (d.at.line > 0) pos_ = d.at;
  Operand o;
  o.type = d.type;
  bool m = d.type->Managed();
  switch (d.kind) {
    case Desig::Local:
      o.reg = d.a;
      return o;
    case Desig::Global:
      o.reg = Dest(d.type, hint);
      Emit(m ? Op::GetGM : Op::GetG, o.reg, d.a);
      break;
    case Desig::Ref:
      o.reg = Dest(d.type, hint);
      Emit(m ? Op::LdRefM : Op::LdRef, o.reg, d.a);
      break;
    case Desig::Elem:
      o.reg = Dest(d.type, hint);
      Emit(m ? Op::GetElM : Op::GetEl, o.reg, d.a, d.b);
      break;
    case Desig::Field:
      o.reg = Dest(d.type, hint);
      Emit(m ? Op::GetFldM : Op::GetFld, o.reg, d.a, d.b);
      break;
    case Desig::StrChar: {
      Operand s = Load(*d.base);
      int sreg = Materialize(s);
      o.reg = Dest(tChar_, hint);
      Emit(Op::ChAt, o.reg, sreg, d.b);
      break;
    }
    case Desig::Value:
      if (d.type->kind == TK::Void) Fail("Expression expected");
      return d.val;
    case Desig::HostProp:
      return HostMethodCall(d, -1, Cur(), hint, true);
    case Desig::ClassProp:
      return LoadClassProp(d, hint);
  }
  o.temp = o.reg != hint;
  return o;
}

int Compiler::AddressOf(const Desig& d, const Token& at) {
  int t;
  switch (d.kind) {
    case Desig::Local:
      t = Temp(false);
      Emit(Op::AddrL, t, d.a);
      return t;
    case Desig::Global:
      t = Temp(false);
      Emit(Op::AddrG, t, d.a);
      return t;
    case Desig::Ref:
      return d.a;
    case Desig::Elem:
      t = Temp(false);
      Emit(Op::ElAddr, t, d.a, d.b);
      return t;
    case Desig::Field:
      t = Temp(false);
      Emit(Op::FldAddr, t, d.a, d.b);
      return t;
    default:
      FailAt(at, "Variable required");
  }
}

// Lets the instruction that computed a temporary write straight into the variable,
// which saves the copy in `i := i + 1` and lets `s := s + t` append in place.
bool Compiler::Retarget(const Operand& o, int reg, int narrow, int round, SlotMode mode) {
  int last = Here() - 1;
  if (last < 0 || lastLabel_ > last || round) return false;
  Instr& in = fs_->fn->code[last];
  if (in.a != o.reg) return false;
  if (mode == SlotMode::Value) return false;  // assignment copies into the existing storage
  if (o.type->Managed() != (mode != SlotMode::Plain)) return false;
  if (narrow) {
    if (narrow != 5) return false;
    switch (in.op) {
      case Op::Add:
        in.op = Op::Add32;
        break;
      case Op::Sub:
        in.op = Op::Sub32;
        break;
      case Op::Mul:
        in.op = Op::Mul32;
        break;
      default:
        return false;
    }
    in.a = static_cast<uint16_t>(reg);
    return true;
  }
  switch (in.op) {
    case Op::Add:
    case Op::Sub:
    case Op::Mul:
    case Op::Add32:
    case Op::Sub32:
    case Op::Mul32:
    case Op::Div:
    case Op::Mod:
    case Op::Neg:
    case Op::And:
    case Op::Or:
    case Op::Xor:
    case Op::Not:
    case Op::NotB:
    case Op::Shl:
    case Op::Shr:
    case Op::Shl32:
    case Op::Shr32:
    case Op::FAdd:
    case Op::FSub:
    case Op::FMul:
    case Op::FDiv:
    case Op::FNeg:
    case Op::I2F:
    case Op::FMulAdd:
    case Op::FMulSub:
    case Op::FAddI:
    case Op::FSubI:
    case Op::FISub:
    case Op::FMulI:
    case Op::FDivI:
    case Op::FIDiv:
    case Op::FChain:
    case Op::Eq:
    case Op::Ne:
    case Op::Lt:
    case Op::Le:
    case Op::Gt:
    case Op::Ge:
    case Op::FEq:
    case Op::FNe:
    case Op::FLt:
    case Op::FLe:
    case Op::FGt:
    case Op::FGe:
    case Op::SEq:
    case Op::SNe:
    case Op::SLt:
    case Op::SLe:
    case Op::SGt:
    case Op::SGe:
    case Op::GetG:
    case Op::GetGM:
    case Op::LdRef:
    case Op::LdRefM:
    case Op::GetEl:
    case Op::GetElM:
    case Op::GetFld:
    case Op::GetFldM:
    case Op::Concat:
    case Op::Chr2S:
    case Op::ChAt:
    case Op::SLen:
    case Op::ALen:
    case Op::Call:
    case Op::CallB:
    case Op::CallH:
      in.a = static_cast<uint16_t>(reg);
      return true;
    default:
      return false;
  }
}

// `s := s + a + b` compiles to a chain of concatenations starting from s. When nothing
// else in the chain reads s, each link can append to s itself: building a string in a
// loop then costs linear time instead of quadratic.
bool Compiler::AppendInPlace(const Operand& o, int reg) {
  const auto& code = fs_->fn->code;
  int last = Here() - 1;
  if (last < 0 || lastLabel_ > last) return false;
  std::vector<int> chain;
  int want = o.reg;
  int k = last;
  for (;;) {
    while (k >= lastLabel_ && code[k].a != want) --k;
    if (k < lastLabel_ || code[k].op != Op::Concat) return false;
    chain.push_back(k);
    if (code[k].b == reg) break;
    want = code[k].b;
    if (want == reg) return false;
    --k;
  }
  int first = chain.back();
  if (code[first].c == reg) return false;
  for (int j = first; j <= last; ++j) {
    const Instr& in = code[j];
    bool link = std::find(chain.begin(), chain.end(), j) != chain.end();
    if (link) {
      if (in.c == reg) return false;
      continue;
    }
    switch (in.op) {
      case Op::Call:
      case Op::Jmp:
      case Op::Loop:
      case Op::Jt:
      case Op::Jf:
      case Op::JEq:
      case Op::JNe:
      case Op::JLt:
      case Op::JLe:
      case Op::JGt:
      case Op::JGe:
      case Op::Try:
      case Op::Raise:
        return false;
      case Op::CallB:
      case Op::CallH: {
        const uint16_t* al = fs_->fn->argLists.data() + in.c;
        for (int q = 0; q < al[0]; ++q)
          if (al[2 + q] == reg) return false;
        if (in.a == reg) return false;
        break;
      }
      default:
        if (in.a == reg || in.b == reg || in.c == reg) return false;
    }
  }
  for (int j : chain) {
    fs_->fn->code[j].a = static_cast<uint16_t>(reg);
    fs_->fn->code[j].b = static_cast<uint16_t>(reg);
  }
  return true;
}

// A value narrowed to a 32-bit Integer: an addition, subtraction or multiplication that
// has just produced it wraps by itself when switched to its 32-bit form.
int Compiler::NarrowTemp(const Operand& o, int reg, int code) {
  int last = Here() - 1;
  if (code == 5 && o.temp && !o.isConst && last >= 0 && lastLabel_ <= last &&
      fs_->fn->code[last].a == reg) {
    Instr& in = fs_->fn->code[last];
    switch (in.op) {
      case Op::Add:
        in.op = Op::Add32;
        return reg;
      case Op::Sub:
        in.op = Op::Sub32;
        return reg;
      case Op::Mul:
        in.op = Op::Mul32;
        return reg;
      default:
        break;
    }
  }
  int t = Temp(false);
  Emit(Op::Narrow, t, reg, code);
  return t;
}

void Compiler::Store(const Desig& d, const Operand& value, const Token& at) {
  if (d.readOnly) FailAt(at, "Left side cannot be assigned to");
  const Type* t = d.type;
  if (t->kind == TK::HostObject) FailAt(at, "Left side cannot be assigned to");
  Operand o = Coerce(value, t, at);
  if (t->kind == TK::String && t->maxLength > 0) {
    // A String[n] keeps its first n characters, as a short string does.
    if (o.isConst) {
      if (o.k.s.size() > static_cast<size_t>(t->maxLength)) o.k.s.resize(t->maxLength);
    } else {
      ConstVal n;
      n.i = t->maxLength;
      o = LibraryCall(Bi::LeftStr, {Materialize(o), ConstReg(tInt64_, n)}, tString_);
    }
  }
  if (t->kind == TK::Int && o.isConst && (o.k.i < t->low || o.k.i > t->high) && t->bits < 64)
    FailAt(at, "Constant expression violates subrange bounds");
  if (d.kind == Desig::Local && !o.isConst && o.reg == d.a) return;
  SlotMode mode = t->Mode();
  // Integers wider than the target wrap; reals round to the target's precision.
  int narrow = 0, round = 0;
  if (t->kind == TK::Int || t->kind == TK::Char) {
    if (!o.isConst && (o.type->bits > t->bits || (o.type->isSigned != t->isSigned && t->bits < 64)))
      narrow = NarrowCode(t);
  }
  if (t->kind == TK::Float && t->floatBytes != 10) round = t->FloatCode();
  if (d.kind == Desig::Local && o.temp && !o.isConst && t->kind == TK::String &&
      AppendInPlace(o, d.a))
    return;
  if (d.kind == Desig::Local && o.temp && !o.isConst && Retarget(o, d.a, narrow, round, mode))
    return;
  int src = Materialize(o);
  if (d.kind == Desig::Local) {
    if (narrow)
      Emit(Op::Narrow, d.a, src, narrow);
    else if (round)
      Emit(Op::Rnd, d.a, src, round);
    else if (mode == SlotMode::Plain)
      Emit(Op::Mov, d.a, src);
    else if (mode == SlotMode::Ref)
      Emit(Op::MovM, d.a, src);
    else
      Emit(Op::Clone, d.a, src);
    return;
  }
  if (d.at.line > 0) pos_ = d.at;
  if (narrow) {
    src = NarrowTemp(o, src, narrow);
  } else if (round) {
    int tmp = Temp(false);
    Emit(Op::Rnd, tmp, src, round);
    src = tmp;
  }
  Op plain, ref, val;
  switch (d.kind) {
    case Desig::Global:
      plain = Op::SetG, ref = Op::SetGM, val = Op::SetGC;
      Emit(mode == SlotMode::Plain ? plain : mode == SlotMode::Ref ? ref : val, d.a, src);
      return;
    case Desig::Ref:
      plain = Op::StRef, ref = Op::StRefM, val = Op::StRefC;
      Emit(mode == SlotMode::Plain ? plain : mode == SlotMode::Ref ? ref : val, d.a, src);
      return;
    case Desig::Elem:
      plain = Op::SetEl, ref = Op::SetElM, val = Op::SetElC;
      Emit(mode == SlotMode::Plain ? plain : mode == SlotMode::Ref ? ref : val, d.a, d.b, src);
      return;
    case Desig::Field:
      plain = Op::SetFld, ref = Op::SetFldM, val = Op::SetFldC;
      Emit(mode == SlotMode::Plain ? plain : mode == SlotMode::Ref ? ref : val, d.a, src, d.b);
      return;
    case Desig::StrChar: {
      int addr = AddressOf(*d.base, at);
      Emit(Op::SetChr, addr, d.b, src);
      return;
    }
    case Desig::HostProp: {
      Operand v;
      v.type = t;
      v.reg = src;
      HostMethodCall(d, -2, at, src, false);
      return;
    }
    case Desig::ClassProp:
      StoreClassProp(d, src, at);
      return;
    default:
      FailAt(at, "Left side cannot be assigned to");
  }
}

}  // namespace orvane::script
