#include <cmath>

#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

namespace {

bool IsRel(Tok t) {
  return t == Tok::Eq || t == Tok::NotEq || t == Tok::Less || t == Tok::LessEq ||
         t == Tok::Greater || t == Tok::GreaterEq;
}

template <typename T>
bool Compare(Tok op, const T& a, const T& b) {
  switch (op) {
    case Tok::Eq:
      return a == b;
    case Tok::NotEq:
      return !(a == b);
    case Tok::Less:
      return a < b;
    case Tok::LessEq:
      return a <= b;
    case Tok::Greater:
      return a > b;
    default:
      return a >= b;
  }
}

int RelIndex(Tok op) {
  switch (op) {
    case Tok::Eq:
      return 0;
    case Tok::NotEq:
      return 1;
    case Tok::Less:
      return 2;
    case Tok::LessEq:
      return 3;
    case Tok::Greater:
      return 4;
    default:
      return 5;
  }
}

}  // namespace

Operand Compiler::Expr(int hint) {
  DepthGuard guard(*this);
  return Relation(hint);
}

Operand Compiler::Relation(int hint) {
  // The left side of a relation never goes to the hint register.
  Operand l = Simple(-1);
  if (IsRel(Cur().kind)) {
    const Token& at = Cur();
    Tok op = at.kind;
    ++p_;
    Operand r = Simple(-1);
    return Binary(op, l, r, at, hint);
  }
  if (IsIdent("is")) {
    const Token& at = Cur();
    ++p_;
    return ClassTest(l, false, at, hint);
  }
  if (Is(Tok::KwIn)) {
    const Token& at = Cur();
    ++p_;
    if (Is(Tok::LBracket)) return InSet(l, at, hint);
    Operand set = Simple(-1);
    if (set.type->kind != TK::Set) FailAt(at, "Set type required");
    if (!l.type->IsOrdinal() || (set.type->elem && !SameType(set.type->elem, l.type)))
      FailAt(at, "Incompatible types: '" + TypeName(set.type) + "' and '" + TypeName(l.type) + "'");
    return SetOperation(Tok::KwIn, l, set, at, hint);
  }
  return l;
}

Operand Compiler::Simple(int) {
  Operand l = Term(-1);
  for (;;) {
    Tok op = Cur().kind;
    if (op != Tok::Plus && op != Tok::Minus && op != Tok::KwOr && op != Tok::KwXor) return l;
    const Token& at = Cur();
    ++p_;
    if (op == Tok::KwOr && l.type->kind == TK::Bool) {
      if (l.isConst && l.k.i) {
        Operand r = Term(-1);  // still checked, its value does not matter
        if (r.type->kind != TK::Bool)
          FailAt(at, "Incompatible types: 'Boolean' and '" + TypeName(r.type) + "'");
        continue;
      }
      int t = Temp(false);
      Emit(Op::Mov, t, Materialize(l));
      int j = Emit(Op::Jt, t);
      Operand r = Term(-1);
      if (r.type->kind != TK::Bool)
        FailAt(at, "Incompatible types: 'Boolean' and '" + TypeName(r.type) + "'");
      Emit(Op::Mov, t, Materialize(r));
      PatchHere(j);
      l = Operand{};
      l.type = tBool_;
      l.reg = t;
      l.temp = true;
      continue;
    }
    // a + [1, 2]: the list is an array of a's type.
    Operand r = op == Tok::Plus && l.type->kind == TK::DynArray && Is(Tok::LBracket)
                    ? ArrayConstructor(l.type)
                    : Term(-1);
    l = Binary(op, l, r, at, -1);
  }
}

Operand Compiler::Term(int) {
  Operand l = Factor(-1);
  for (;;) {
    if (IsIdent("as")) {
      const Token& at = Cur();
      ++p_;
      l = ClassTest(l, true, at, -1);
      continue;
    }
    Tok op = Cur().kind;
    if (op != Tok::Star && op != Tok::Slash && op != Tok::KwDiv && op != Tok::KwMod &&
        op != Tok::KwAnd && op != Tok::KwShl && op != Tok::KwShr)
      return l;
    const Token& at = Cur();
    ++p_;
    if (op == Tok::KwAnd && l.type->kind == TK::Bool) {
      if (l.isConst && !l.k.i) {
        Operand r = Factor(-1);
        if (r.type->kind != TK::Bool)
          FailAt(at, "Incompatible types: 'Boolean' and '" + TypeName(r.type) + "'");
        continue;
      }
      int t = Temp(false);
      Emit(Op::Mov, t, Materialize(l));
      int j = Emit(Op::Jf, t);
      Operand r = Factor(-1);
      if (r.type->kind != TK::Bool)
        FailAt(at, "Incompatible types: 'Boolean' and '" + TypeName(r.type) + "'");
      Emit(Op::Mov, t, Materialize(r));
      PatchHere(j);
      l = Operand{};
      l.type = tBool_;
      l.reg = t;
      l.temp = true;
      continue;
    }
    Operand r = Factor(-1);
    l = Binary(op, l, r, at, -1);
  }
}

Operand Compiler::Factor(int hint) {
  DepthGuard guard(*this);
  const Token& t = Cur();
  SetPos(t);
  Operand o;
  switch (t.kind) {
    case Tok::IntLit:
      ++p_;
      o.isConst = true;
      o.k.i = t.intValue;
      o.type = (t.intValue >= INT32_MIN && t.intValue <= INT32_MAX) ? tInt_ : tInt64_;
      return o;
    case Tok::RealLit:
      ++p_;
      o.isConst = true;
      o.k.e = t.realValue;
      o.type = tExtended_;
      return o;
    case Tok::StrLit:
      ++p_;
      o.isConst = true;
      if (t.text.size() == 1) {
        o.type = tChar_;
        o.k.i = static_cast<unsigned char>(t.text[0]);
      } else {
        o.type = tString_;
        o.k.s = t.text;
      }
      return o;
    case Tok::LParen: {
      ++p_;
      Operand v = Expr(hint);
      Expect(Tok::RParen);
      if ((Is(Tok::Dot) || Is(Tok::LBracket)) &&
          (v.type->kind == TK::Class || v.type->kind == TK::Exception ||
           v.type->kind == TK::Record)) {
        // (obj as TFoo).Bar
        Desig d;
        d.kind = Desig::Value;
        d.type = v.type;
        d.val = v;
        return Load(Select(d), hint);
      }
      return v;
    }
    case Tok::KwNot:
    case Tok::Minus:
    case Tok::Plus: {
      ++p_;
      Operand v = Factor(-1);
      return Unary(t.kind, v, t, hint);
    }
    case Tok::Ident: {
      if (IsIdent("inherited")) {
        Operand o = InheritedCall(t, hint);
        if (o.type->kind == TK::Void) FailAt(t, "Expression expected");
        return o;
      }
      Desig d = ParseDesignator();
      return Load(d, hint);
    }
    case Tok::LBracket:
      return SetConstructor(t);
    case Tok::KwNil: {
      // nil is the empty dynamic array: a null reference of any element type.
      ++p_;
      static Type nilType = [] {
        Type t;
        t.kind = TK::DynArray;
        t.name = "nil";
        return t;
      }();
      ConstVal empty;
      o.type = &nilType;
      o.reg = ConstReg(tString_, empty);
      return o;
    }
    case Tok::At: {
      ++p_;
      const Token& nt = Cur();
      Symbol* s = Is(Tok::Ident) ? Lookup(nt.key) : nullptr;
      if (!s || s->kind != SymKind::Routine)
        FailAt(t, "The address of a variable cannot be taken: New makes a pointer");
      ++p_;
      return RoutineValue(*s, nt);
    }
    default:
      Expected("Expression");
  }
}

Operand Compiler::Unary(Tok op, Operand v, const Token& at, int hint) {
  if (v.type->kind == TK::Record && (op == Tok::Minus || op == Tok::Plus))
    if (const MethodDef* m = RecordOperator(op == Tok::Minus ? "Negative" : "Positive", {v.type}))
      return CallOperator(m, {v}, at, hint);
  Operand o;
  o.type = v.type;
  if (op == Tok::Plus) {
    if (!v.type->IsNumeric()) FailAt(at, "Operator not applicable to this operand type");
    return v;
  }
  if (op == Tok::Minus) {
    if (v.type->kind == TK::Int) {
      o.type = tInt64_;
      if (v.isConst) {
        o.isConst = true;
        o.k.i = static_cast<int64_t>(0 - static_cast<uint64_t>(v.k.i));
        o.type = (o.k.i >= INT32_MIN && o.k.i <= INT32_MAX) ? tInt_ : tInt64_;
        return o;
      }
      o.reg = Dest(tInt64_, hint);
      Emit(Op::Neg, o.reg, v.reg);
    } else if (v.type->kind == TK::Float) {
      o.type = tExtended_;
      if (v.isConst) {
        o.isConst = true;
        o.k.e = -v.k.e;
        return o;
      }
      o.reg = Dest(tExtended_, hint);
      o.realBytes = v.RealBytes();
      Emit(Op::FNeg, o.reg, v.reg);
    } else {
      FailAt(at, "Operator not applicable to this operand type");
    }
    o.temp = true;
    return o;
  }
  // not
  if (v.type->kind == TK::Bool) {
    if (v.isConst) {
      o.isConst = true;
      o.k.i = !v.k.i;
      return o;
    }
    o.reg = Dest(tBool_, hint);
    Emit(Op::NotB, o.reg, v.reg);
  } else if (v.type->kind == TK::Int) {
    o.type = v.type->bits == 64 ? tInt64_ : v.type;
    if (v.isConst) {
      o.isConst = true;
      o.k.i = ~v.k.i;
      int code = NarrowCode(o.type);
      if (code == 2) o.k.i &= 0xFF;
      if (code == 4) o.k.i &= 0xFFFF;
      if (code == 6) o.k.i &= 0xFFFFFFFF;
      return o;
    }
    int r = Temp(false);
    Emit(Op::Not, r, v.reg);
    if (NarrowCode(o.type)) Emit(Op::Narrow, r, r, NarrowCode(o.type));
    o.reg = r;
  } else {
    FailAt(at, "Operator not applicable to this operand type");
  }
  o.temp = true;
  return o;
}

Operand Compiler::FoldBinary(Tok op, const Operand& l, const Operand& r, const Token& at) {
  Operand o;
  const Type* lt = l.type;
  const Type* rt = r.type;
  auto numeric = lt->IsNumeric() && rt->IsNumeric();
  auto isStr = [](const Type* t) { return t->kind == TK::String || t->kind == TK::Char; };
  auto str = [](const Operand& x) {
    return x.type->kind == TK::Char ? std::string(1, static_cast<char>(x.k.i)) : x.k.s;
  };
  o.isConst = true;
  if (IsRel(op)) {
    o.type = tBool_;
    if (lt->kind == TK::Int && rt->kind == TK::Int)
      o.k.i = Compare(op, l.k.i, r.k.i);
    else if (numeric) {
      long double a = lt->kind == TK::Int ? l.k.i : l.k.e, b = rt->kind == TK::Int ? r.k.i : r.k.e;
      o.k.i = Compare(op, a, b);
    } else if (isStr(lt) && isStr(rt)) {
      if (lt->kind == TK::Char && rt->kind == TK::Char)
        o.k.i = Compare(op, l.k.i, r.k.i);
      else
        o.k.i = Compare(op, str(l), str(r));
    } else if (lt->IsOrdinal() && SameType(lt, rt)) {
      o.k.i = Compare(op, l.k.i, r.k.i);
    } else {
      FailAt(at, "Incompatible types: '" + TypeName(lt) + "' and '" + TypeName(rt) + "'");
    }
    return o;
  }
  if (op == Tok::Plus && isStr(lt) && isStr(rt)) {
    o.type = tString_;
    o.k.s = str(l) + str(r);
    return o;
  }
  if (lt->kind == TK::Bool && rt->kind == TK::Bool &&
      (op == Tok::KwAnd || op == Tok::KwOr || op == Tok::KwXor)) {
    o.type = tBool_;
    o.k.i = op == Tok::KwAnd  ? (l.k.i & r.k.i)
            : op == Tok::KwOr ? (l.k.i | r.k.i)
                              : (l.k.i ^ r.k.i);
    return o;
  }
  if (!numeric) FailAt(at, "Operator not applicable to this operand type");
  if (op == Tok::Slash || lt->kind == TK::Float || rt->kind == TK::Float) {
    if (op != Tok::Plus && op != Tok::Minus && op != Tok::Star && op != Tok::Slash)
      FailAt(at, "Operator not applicable to this operand type");
    long double a = lt->kind == TK::Int ? l.k.i : l.k.e, b = rt->kind == TK::Int ? r.k.i : r.k.e;
    o.type = tExtended_;
    switch (op) {
      case Tok::Plus:
        o.k.e = a + b;
        break;
      case Tok::Minus:
        o.k.e = a - b;
        break;
      case Tok::Star:
        o.k.e = a * b;
        break;
      default:
        if (b == 0) FailAt(at, "Division by zero");
        o.k.e = a / b;
    }
    if (!std::isfinite(o.k.e)) FailAt(at, "Floating point overflow");
    return o;
  }
  uint64_t a = static_cast<uint64_t>(l.k.i), b = static_cast<uint64_t>(r.k.i);
  switch (op) {
    case Tok::Plus:
      o.k.i = static_cast<int64_t>(a + b);
      break;
    case Tok::Minus:
      o.k.i = static_cast<int64_t>(a - b);
      break;
    case Tok::Star:
      o.k.i = static_cast<int64_t>(a * b);
      break;
    case Tok::KwDiv:
    case Tok::KwMod:
      if (b == 0) FailAt(at, "Division by zero");
      if (r.k.i == -1)
        o.k.i = op == Tok::KwDiv ? static_cast<int64_t>(0 - a) : 0;
      else
        o.k.i = op == Tok::KwDiv ? l.k.i / r.k.i : l.k.i % r.k.i;
      break;
    case Tok::KwAnd:
      o.k.i = l.k.i & r.k.i;
      break;
    case Tok::KwOr:
      o.k.i = l.k.i | r.k.i;
      break;
    case Tok::KwXor:
      o.k.i = l.k.i ^ r.k.i;
      break;
    case Tok::KwShl:
    case Tok::KwShr:
      // Constants shift in 64 bits, as Free Pascal folds them (1 shl 31 is 2147483648).
      o.k.i = static_cast<int64_t>(op == Tok::KwShl ? a << (b & 63) : a >> (b & 63));
      break;
    default:
      FailAt(at, "Operator not applicable to this operand type");
  }
  o.type = (o.k.i >= INT32_MIN && o.k.i <= INT32_MAX && lt->bits <= 32 && rt->bits <= 32) ? tInt_
                                                                                          : tInt64_;
  return o;
}

Operand Compiler::Binary(Tok op, Operand l, Operand r, const Token& at, int hint) {
  SetPos(at);
  if (l.type->kind == TK::Void || r.type->kind == TK::Void) FailAt(at, "Expression expected");
  if (l.type->kind == TK::Set || r.type->kind == TK::Set) return SetOperation(op, l, r, at, hint);
  if (l.type->kind == TK::Record || r.type->kind == TK::Record) {  // a record's class operator
    static const std::pair<Tok, const char*> names[] = {
        {Tok::Plus, "Add"},          {Tok::Minus, "Subtract"},
        {Tok::Star, "Multiply"},     {Tok::Slash, "Divide"},
        {Tok::KwDiv, "IntDivide"},   {Tok::KwMod, "Modulus"},
        {Tok::Eq, "Equal"},          {Tok::NotEq, "NotEqual"},
        {Tok::Less, "LessThan"},     {Tok::LessEq, "LessThanOrEqual"},
        {Tok::Greater, "GreaterThan"}, {Tok::GreaterEq, "GreaterThanOrEqual"}};
    for (const auto& [tok, name] : names)
      if (tok == op)
        if (const MethodDef* m = RecordOperator(name, {l.type, r.type}))
          return CallOperator(m, {l, r}, at, hint);
  }
  if (l.isConst && r.isConst) return FoldBinary(op, l, r, at);
  const Type* lt = l.type;
  const Type* rt = r.type;
  auto isStr = [](const Type* t) { return t->kind == TK::String || t->kind == TK::Char; };
  Operand o;
  o.temp = true;
  if (IsRel(op)) {
    o.type = tBool_;
    static const Op intOps[] = {Op::Eq, Op::Ne, Op::Lt, Op::Le, Op::Gt, Op::Ge};
    static const Op fltOps[] = {Op::FEq, Op::FNe, Op::FLt, Op::FLe, Op::FGt, Op::FGe};
    static const Op strOps[] = {Op::SEq, Op::SNe, Op::SLt, Op::SLe, Op::SGt, Op::SGe};
    int k = RelIndex(op);
    Op code;
    if (lt->kind == TK::Int && rt->kind == TK::Int) {
      code = intOps[k];
    } else if (lt->IsNumeric() && rt->IsNumeric()) {
      l = Coerce(l, tExtended_, at);
      r = Coerce(r, tExtended_, at);
      code = fltOps[k];
    } else if (isStr(lt) && isStr(rt)) {
      if (lt->kind == TK::Char && rt->kind == TK::Char) {
        code = intOps[k];
      } else {
        l = Coerce(l, tString_, at);
        r = Coerce(r, tString_, at);
        code = strOps[k];
      }
    } else if (lt->IsOrdinal() && SameType(lt, rt)) {
      code = intOps[k];
    } else if (lt->kind == TK::DynArray && SameType(lt, rt) &&
               (op == Tok::Eq || op == Tok::NotEq)) {
      code = intOps[k];  // the same array, or both empty
    } else if ((lt->kind == TK::Pointer || rt->kind == TK::Pointer || lt->kind == TK::Proc ||
                rt->kind == TK::Proc || lt->kind == TK::Exception || rt->kind == TK::Exception) &&
               (Assignable(lt, rt) || Assignable(rt, lt)) && (op == Tok::Eq || op == Tok::NotEq)) {
      code = intOps[k];  // the same cell, or both nil
    } else if ((lt->kind == TK::Class || rt->kind == TK::Class) &&
               (Assignable(lt, rt) || Assignable(rt, lt)) && (op == Tok::Eq || op == Tok::NotEq)) {
      code = intOps[k];  // the same instance, or both nil
    } else {
      FailAt(at, "Incompatible types: '" + TypeName(lt) + "' and '" + TypeName(rt) + "'");
    }
    int a = Materialize(l), b = Materialize(r);
    o.reg = Dest(tBool_, hint);
    Emit(code, o.reg, a, b);
    return o;
  }
  if (op == Tok::Plus && lt->kind == TK::DynArray && rt->kind == TK::DynArray &&
      lt->elem && SameType(lt, rt)) {  // the elements of both, in a new array
    return LibraryCall(Bi::ArrConcat, {Materialize(l), Materialize(r)}, lt);
  }
  if (op == Tok::Plus && isStr(lt) && isStr(rt)) {
    l = Coerce(l, tString_, at);
    r = Coerce(r, tString_, at);
    int a = Materialize(l), b = Materialize(r);
    o.type = tString_;
    o.reg = Dest(tString_, hint);
    Emit(Op::Concat, o.reg, a, b);
    return o;
  }
  if (lt->kind == TK::Bool && rt->kind == TK::Bool &&
      (op == Tok::KwXor || op == Tok::KwAnd || op == Tok::KwOr)) {
    int a = Materialize(l), b = Materialize(r);
    o.type = tBool_;
    o.reg = Dest(tBool_, hint);
    Emit(op == Tok::KwXor ? Op::Xor : op == Tok::KwAnd ? Op::And : Op::Or, o.reg, a, b);
    return o;
  }
  if (!lt->IsNumeric() || !rt->IsNumeric())
    FailAt(at, "Operator not applicable to this operand type");
  bool real = op == Tok::Slash || lt->kind == TK::Float || rt->kind == TK::Float;
  if (real) {
    Op code;
    switch (op) {
      case Tok::Plus:
        code = Op::FAdd;
        break;
      case Tok::Minus:
        code = Op::FSub;
        break;
      case Tok::Star:
        code = Op::FMul;
        break;
      case Tok::Slash:
        code = Op::FDiv;
        break;
      default:
        FailAt(at, "Operator not applicable to this operand type");
    }
    const int realBytes = std::max(l.RealBytes(), r.RealBytes());
    l = Coerce(l, tExtended_, at);
    r = Coerce(r, tExtended_, at);
    if (code == Op::FDiv && r.isConst) {
      // Dividing by a power of two and multiplying by its reciprocal round the same exact
      // value, and a multiplication is several times quicker.
      int exp = 0;
      long double m = std::frexp(r.k.e, &exp);
      if (std::fabs(m) == 0.5L && exp > -16380 && exp < 16380) {
        code = Op::FMul;
        r.k.e = 1 / r.k.e;
      }
    }
    int a = Materialize(l), b = Materialize(r);
    o.type = tExtended_;
    o.realBytes = realBytes;
    o.reg = Dest(tExtended_, hint);
    // A chain when a's computation can join it; else a fused instruction; else a chain
    // that takes in b's computation.
    if (!(l.temp && ChainFloat(code, o.reg, a, b, true, r.temp)) &&
        !FuseFloat(code, o.reg, a, b, l.temp, r.temp) &&
        !(r.temp && ChainFloat(code, o.reg, a, b, false, true)))
      Emit(code, o.reg, a, b);
    return o;
  }
  int a = Materialize(l), b = Materialize(r);
  bool narrow32 = hint >= 0 && hintType_ && hintType_->kind == TK::Int && hintType_->bits == 32 &&
                  hintType_->isSigned;
  Op code;
  switch (op) {
    case Tok::Plus:
      code = narrow32 ? Op::Add32 : Op::Add;
      break;
    case Tok::Minus:
      code = narrow32 ? Op::Sub32 : Op::Sub;
      break;
    case Tok::Star:
      code = narrow32 ? Op::Mul32 : Op::Mul;
      break;
    case Tok::KwDiv:
      code = Op::Div;
      narrow32 = false;
      break;
    case Tok::KwMod:
      code = Op::Mod;
      narrow32 = false;
      break;
    case Tok::KwAnd:
      code = Op::And;
      narrow32 = false;
      break;
    case Tok::KwOr:
      code = Op::Or;
      narrow32 = false;
      break;
    case Tok::KwXor:
      code = Op::Xor;
      narrow32 = false;
      break;
    case Tok::KwShl:
    case Tok::KwShr:
      if (lt->bits <= 32) {
        // A variable of 32 bits or fewer shifts 32 bits: -1 shr 28 is 15, not 2^36 - 1.
        // Unsigned ones shift as a Cardinal (Byte(255) shl 24 is positive), signed ones as
        // an Integer, as Free Pascal does.
        bool cardinal = !lt->isSigned;
        o.type = cardinal ? tCardinal_ : tInt_;
        o.reg = Dest(o.type, hint);
        Emit(op == Tok::KwShl ? Op::Shl32 : Op::Shr32, o.reg, a, b);
        if (cardinal) Emit(Op::Narrow, o.reg, o.reg, NarrowCode(tCardinal_));
        return o;
      }
      code = op == Tok::KwShl ? Op::Shl : Op::Shr;
      narrow32 = false;
      break;
    default:
      FailAt(at, "Operator not applicable to this operand type");
  }
  if (narrow32) {
    o.type = tInt_;
    o.reg = hint;
  } else {
    o.type = tInt64_;
    o.reg = Dest(tInt64_, hint);
  }
  Emit(code, o.reg, a, b);
  return o;
}

// Folds the instruction that produced a temporary operand into the real operation that
// consumes it: b + x * y, b - x * y, and integer operands converted just before. Fewer
// dispatches, and the intermediate never leaves the FPU.
bool Compiler::FuseFloat(Op code, int dst, int a, int b, bool aTemp, bool bTemp) {
  Function* fn = fs_->fn;
  int last = Here() - 1;
  if (last < 0 || lastLabel_ > last) return false;
  Instr& in = fn->code[last];
  auto fuse = [&](Op op, int x, int32_t c) {
    in.op = op;
    in.a = static_cast<uint16_t>(dst);
    in.b = static_cast<uint16_t>(x);
    in.c = c;
    fn->positions[last] = pos_;
    return true;
  };
  if (in.op == Op::FMul && (code == Op::FAdd || code == Op::FSub)) {
    int32_t pair = in.b | (static_cast<int32_t>(in.c) << 16);
    if (bTemp && in.a == b && b != a)
      return fuse(code == Op::FAdd ? Op::FMulAdd : Op::FMulSub, a, pair);
    if (aTemp && in.a == a && a != b && code == Op::FAdd) return fuse(Op::FMulAdd, b, pair);
    return false;
  }
  if (in.op == Op::I2F) {
    int src = in.b;
    if (bTemp && in.a == b && b != a) {
      switch (code) {
        case Op::FAdd:
          return fuse(Op::FAddI, a, src);
        case Op::FSub:
          return fuse(Op::FSubI, a, src);
        case Op::FMul:
          return fuse(Op::FMulI, a, src);
        case Op::FDiv:
          return fuse(Op::FDivI, a, src);
        default:
          return false;
      }
    }
    if (aTemp && in.a == a && a != b) {
      switch (code) {
        case Op::FAdd:
          return fuse(Op::FAddI, b, src);
        case Op::FSub:
          return fuse(Op::FISub, src, b);
        case Op::FMul:
          return fuse(Op::FMulI, b, src);
        case Op::FDiv:
          return fuse(Op::FIDiv, src, b);
        default:
          return false;
      }
    }
  }
  return false;
}

// [a, b..c] in an expression: a fresh set.
// A set holds the ordinals 0..255: a constant outside them is refused, as compiled Pascal
// does, rather than silently dropped.
void Compiler::CheckSetElement(const Operand& x, const Token& at) {
  if (x.isConst && x.type->kind == TK::Int && (x.k.i < 0 || x.k.i > 255))
    FailAt(at, "Constant expression violates subrange bounds");
}

Operand Compiler::SetConstructor(const Token& at) {
  Expect(Tok::LBracket);
  const Type* elem = nullptr;
  std::vector<std::pair<int, int>> ranges;
  if (!Is(Tok::RBracket)) {
    for (;;) {
      const Token& et = Cur();
      auto item = [&] {
        Operand x = Expr();
        if (x.type->kind == TK::String && x.isConst && x.k.s.size() == 1) x = Coerce(x, tChar_, et);
        if (!x.type->IsOrdinal()) FailAt(et, "Ordinal type required");
        if (elem && !SameType(elem, x.type))
          FailAt(et, "Incompatible types: '" + TypeName(elem) + "' and '" + TypeName(x.type) + "'");
        if (!elem) elem = x.type;
        CheckSetElement(x, et);
        return Materialize(x);
      };
      int lo = item();
      int hi = Accept(Tok::DotDot) ? item() : lo;
      ranges.push_back({lo, hi});
      if (!Accept(Tok::Comma)) break;
    }
  }
  Expect(Tok::RBracket);
  const Type* st = SetOf(elem);
  SetPos(at);
  int obj = Temp(true);
  Emit(Op::InitObj, obj, 0, LayoutIndex(LayoutFor(st)));
  for (auto [lo, hi] : ranges)
    Emit(Op::CallB, 0, static_cast<int>(Bi::SetAdd), ArgList({obj, lo, hi}));
  Operand o;
  o.type = st;
  o.reg = obj;
  o.temp = true;
  return o;
}

Operand Compiler::SetOperation(Tok op, Operand l, Operand r, const Token& at, int hint) {
  SetPos(at);
  auto call = [&](Bi id, int a, int b, const Type* result) {
    Operand o;
    o.type = result;
    o.reg = Dest(result, hint);
    o.temp = true;
    int al = ArgList({a, b});
    fs_->fn->argLists[al + 1] = result->Managed() ? 1 : 0;
    Emit(Op::CallB, o.reg, static_cast<int>(id), al);
    return o;
  };
  if (op == Tok::KwIn) return call(Bi::SetIn, Materialize(r), Materialize(l), tBool_);
  if (l.type->kind != TK::Set || r.type->kind != TK::Set || !SameType(l.type, r.type))
    FailAt(at, "Incompatible types: '" + TypeName(l.type) + "' and '" + TypeName(r.type) + "'");
  const Type* st = l.type->elem ? l.type : r.type;
  int a = Materialize(l), b = Materialize(r);
  switch (op) {
    case Tok::Plus:
      return call(Bi::SetUnion, a, b, st);
    case Tok::Minus:
      return call(Bi::SetDiff, a, b, st);
    case Tok::Star:
      return call(Bi::SetInter, a, b, st);
    case Tok::Eq:
      return call(Bi::SetEq, a, b, tBool_);
    case Tok::NotEq: {
      Operand eq = call(Bi::SetEq, a, b, tBool_);
      return Unary(Tok::KwNot, eq, at, -1);
    }
    case Tok::LessEq:
      return call(Bi::SetLe, a, b, tBool_);
    case Tok::GreaterEq:
      return call(Bi::SetLe, b, a, tBool_);
    default:
      FailAt(at, "Operator not applicable to this operand type");
  }
}

Operand Compiler::InSet(Operand v, const Token& at, int hint) {
  if (!v.type->IsOrdinal()) FailAt(at, "Ordinal type required");
  Expect(Tok::LBracket);
  struct Item {
    Operand lo, hi;
    bool range;
  };
  std::vector<Item> items;
  bool allConst = v.isConst;
  if (!Is(Tok::RBracket)) {
    for (;;) {
      Item it;
      const Token& et = Cur();
      it.lo = Expr();
      it.range = Accept(Tok::DotDot);
      if (it.range) it.hi = Expr();
      auto check = [&](Operand& x) {
        if (x.type->kind == TK::String && x.isConst && x.k.s.size() == 1) x = Coerce(x, tChar_, et);
        if (!x.type->IsOrdinal() || !(SameType(x.type, v.type)))
          FailAt(et,
                 "Incompatible types: '" + TypeName(v.type) + "' and '" + TypeName(x.type) + "'");
        allConst = allConst && x.isConst;
        CheckSetElement(x, et);
      };
      check(it.lo);
      if (it.range) check(it.hi);
      items.push_back(it);
      if (!Accept(Tok::Comma)) break;
    }
  }
  Expect(Tok::RBracket);
  Operand o;
  o.type = tBool_;
  if (allConst) {
    o.isConst = true;
    for (const Item& it : items)
      if (it.range ? (v.k.i >= it.lo.k.i && v.k.i <= it.hi.k.i) : v.k.i == it.lo.k.i) o.k.i = 1;
    return o;
  }
  int x = Materialize(v);
  int r = Dest(tBool_, hint);
  ConstVal zero;
  Emit(Op::Mov, r, ConstReg(tBool_, zero));
  std::vector<int> done;
  for (const Item& it : items) {
    if (it.range) {
      int t = Temp(false);
      int skip = Emit(Op::JLt, x, Materialize(it.lo));
      Emit(Op::Le, t, x, Materialize(it.hi));
      Emit(Op::Or, r, r, t);
      PatchHere(skip);
    } else {
      int t = Temp(false);
      Emit(Op::Eq, t, x, Materialize(it.lo));
      Emit(Op::Or, r, r, t);
    }
  }
  MarkLabel();
  o.reg = r;
  o.temp = true;
  return o;
}

Operand Compiler::BoolExpr() {
  const Token& at = Cur();
  Operand v = Expr();
  if (v.type->kind != TK::Bool)
    FailAt(at, "Incompatible types: 'Boolean' and '" + TypeName(v.type) + "'");
  return v;
}

std::vector<int> Compiler::Condition() {
  size_t before = fs_->fn->code.size();
  Operand v = BoolExpr();
  if (v.isConst) {
    if (v.k.i) return {};
    return {Emit(Op::Jmp)};
  }
  Function* fn = fs_->fn;
  int last = Here() - 1;
  if (v.temp && last >= 0 && static_cast<size_t>(last) >= before && lastLabel_ <= last) {
    Instr& in = fn->code[last];
    if (in.a == v.reg) {
      Op inv = Op::Nop;
      switch (in.op) {
        case Op::Eq:
          inv = Op::JNe;
          break;
        case Op::Ne:
          inv = Op::JEq;
          break;
        case Op::Lt:
          inv = Op::JGe;
          break;
        case Op::Le:
          inv = Op::JGt;
          break;
        case Op::Gt:
          inv = Op::JLe;
          break;
        case Op::Ge:
          inv = Op::JLt;
          break;
        default:
          break;
      }
      if (inv != Op::Nop) {
        in.op = inv;
        in.a = in.b;
        in.b = static_cast<uint16_t>(in.c);
        in.c = 0;
        return {last};
      }
    }
  }
  return {Emit(Op::Jf, v.reg)};
}

}  // namespace orvane::script
