// Designators: a name and its selectors (fields, indexes, ^, calls) as a place to read or
// write, and the register an expression's result goes to.
#include <algorithm>

#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

// Decides whether a result of type t may be written straight into the caller's hint register. An
// Int fits any 64-bit hint. Otherwise it must be narrower than 64 bits, no wider than the hint,
// and either of the same signedness or unsigned and strictly narrower. For example, Byte (8,
// unsigned) fits a signed 32-bit hint, but a signed 32-bit value does not fit an unsigned 32-bit
// one. Floats fit only a 10-byte float hint.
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
  // A negative hint means no hint, so the result gets a fresh temporary.
  if (hint >= 0 && HintFits(t)) return hint;
  return Temp(t);
}

Desig Compiler::NameDesig(Symbol& s, const Token&) {
  Desig d;
  d.type = s.type;
  d.readOnly = s.readOnly;
  // Reference cells at the current level or at level 0 are used through their register. A routine
  // reading a level-0 reference first copies the address out of the main frame with GetG.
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
    // For a reference the slot already holds an address, so GetUp loads it. For a plain variable
    // AddrUp takes the address of the slot itself.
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
  // At the current level the base is the own frame, taken with AddrL.
  if (level == fs_->level) {
    int t = Temp(false);
    Emit(Op::AddrL, t, 0);
    return t;
  }
  // The walk starts from the parent's frame held in linkReg and follows each frame's link until it
  // reaches the target level. For example, from level 3 wanting level 1, one GetUp goes through
  // the level-2 frame's link. It assumes level is lower than the current one, and level 0 is
  // handled by NameDesig.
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
  // With blocks are searched innermost first, before ordinary scopes. A name found in one of them
  // wins over outer declarations.
  for (size_t k = withStack_.size(); k-- > 0;) {
    const Desig& w = withStack_[k];
    if (w.type->kind == TK::Class || w.type->classDef) {
      if (!HasMember(w.type, at.key)) continue;
      // For the implicit self, names declared in the method's scopes, from methodScope_ up, hide
      // members of the same name.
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
    // A property is mapped onto its backing field. It is read-only unless it is writable.
    if (prop) f = prop->field;
    // `message` is always slot 0, a string, ahead of any field or property of that name. The
    // program's own fields start after kExceptionHeader.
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
    // Used only when the name is a constructor or every overload is a class method. Otherwise,
    // with no symbol, it ends as an undeclared identifier. Class methods get an empty string
    // constant as their receiver register.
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
      // A constant becomes a constant operand with no code. Selectors may still follow it through
      // Select.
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
        // ClassName of a class type is its declared name as a constant string. An empty `()` after
        // it is allowed.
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
        // Any other member after `TClass.` is passed to Construct together with its token.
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
        // A record constructor runs on a fresh record made by InitObj, and that record, not the
        // call's result, is the value.
        if (ms.front()->constructor) {
          int r = Temp(true);
          Emit(Op::InitObj, r, 0, LayoutIndex(LayoutFor(t)));
          CallMethod(r, ms, mt, -1, false);
          d.val = Operand{};
          d.val.type = t;
          d.val.reg = r;
          d.val.temp = true;
        } else {
          // Every overload must be a class method, since there is no record variable to call an
          // instance method on.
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
        // With constructors declared by the program, the object is made with an empty message and
        // the overload is chosen by argument count. Otherwise the message comes from the Create or
        // CreateFmt arguments.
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
      // Ordinal-to-ordinal casts only relabel the type, then narrow to the target width. A
      // constant is narrowed now. For example, with code 2 it keeps the low 8 bits unsigned, so
      // 300 becomes 44. A code of 0 leaves the value unchanged.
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
      // In a place that expects a procedural value, a routine name without '(' becomes that value.
      // It returns without Select, so no selectors apply to it.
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
      // Some host routines are replaced by a standard builtin of the same meaning.
      if (Symbol* standard = StandardInsteadOfHost(*s, at)) {
        d.val = CallBuiltin(*standard, at, -1, true);
        d.type = d.val.type;
        break;
      }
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
    // Only a designator that holds a procedure, not a computed value, is called by a following
    // '('.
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
        // The record is loaded and the field is addressed through the loaded object's register.
        // Read-only status carries over from the record.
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
        // Free yields a void value and emits no code.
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
        // Every member access below first checks that the variable holds an object.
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
    // Comma-separated indexes are applied one after another, so a[i, j] works like a[i][j]. Each
    // index is checked against the type reached so far.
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
          // A string character keeps a copy of the whole string designator as its base, so that a
          // write can go back through it.
          n.base = std::make_shared<Desig>(d);
          n.b = Materialize(idx);
          n.readOnly = d.readOnly;
          d = n;
        } else if (d.type->kind == TK::Array || d.type->kind == TK::DynArray) {
          Operand obj = Load(d);
          int objReg = Materialize(obj);
          Operand idx = Expr();
          // A dynamic array is indexed by Int64. A static array needs its declared index type, and
          // a constant index outside low..high is rejected at compile time.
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

}  // namespace orvane::script
