// Expressions by precedence (relation, simple expression, term, factor), unary operators,
// constant folding, and conditions that jump.
#include <cmath>

#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"
#include "engine/texts/fault_texts.h"

namespace orvane::script {

namespace {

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

}  // namespace

// Each call to Expr and to Factor holds a DepthGuard for as long as it runs, so deeply nested
// parentheses, unary operators and sub-expressions all count against the same guard.
Operand Compiler::Expr(int hint) {
  DepthGuard guard(*this);
  return Relation(hint);
}

// Only one relational operator, `is` or `in` is taken. In `a < b < c`, the second `<` is left
// unconsumed for the caller.
Operand Compiler::Relation(int hint) {
  // The left side of a relation never goes to the hint register.
  Operand l = Simple(-1);
  if (IsRelation(Cur().kind)) {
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
    // A literal set after `in` goes straight to InSet, so no set value is built for `x in [1, 3]`.
    if (Is(Tok::LBracket)) return InSet(l, at, hint);
    Operand set = Simple(-1);
    if (set.type->kind != TK::Set) FailAt(at, "Set type required");
    // A set type with no element type accepts any ordinal on the left. Otherwise the left side
    // must have exactly the set's element type.
    if (!l.type->IsOrdinal() || (set.type->elem && !SameType(set.type->elem, l.type)))
      FailAt(at, "Incompatible types: '" + TypeName(set.type) + "' and '" + TypeName(l.type) + "'");
    return SetOperation(Tok::KwIn, l, set, at, hint);
  }
  return l;
}

// The sides are combined left to right, each from a fresh register, so `a - b - c` is `(a - b) -
// c`. The hint is not used here.
Operand Compiler::Simple(int) {
  Operand l = Term(-1);
  for (;;) {
    Tok op = Cur().kind;
    if (op != Tok::Plus && op != Tok::Minus && op != Tok::KwOr && op != Tok::KwXor) return l;
    const Token& at = Cur();
    ++p_;
    // A Boolean `or` short-circuits. When the left side is the constant True, the right side is
    // still parsed and type-checked, but the result stays the constant True.
    if (op == Tok::KwOr && l.type->kind == TK::Bool) {
      if (l.isConst && l.k.i) {
        Operand r = Term(-1);  // still checked, its value does not matter
        if (r.type->kind != TK::Bool)
          FailAt(at, "Incompatible types: 'Boolean' and '" + TypeName(r.type) + "'");
        continue;
      }
      // Otherwise t holds the left value, and Jt skips the right side when that value is True. If
      // not, t is overwritten by the right side's value. A constant False left side also takes
      // this path.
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
    // `as` is parsed at the level of the multiplicative operators, so `x as T` is taken before any
    // relation or addition around it.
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
    // This mirrors `or` in Simple. A constant False left side keeps the result False, and Jf skips
    // the right side when the left value is False.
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
      // An integer literal that fits in 32 bits is an Integer, otherwise an Int64. For example,
      // 3000000000 becomes an Int64.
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
      // A one-character literal is a Char constant holding its byte value. Every other length,
      // including zero, is a String.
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
      // A parenthesised class, exception or record followed by `.` or `[` is wrapped as a value
      // designator, so field or element selection continues on the parenthesised result.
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
        // An inherited call inside an expression must yield a value. One that yields Void is
        // rejected here.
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
      // A single static Type serves nil in every compilation. It has kind DynArray and no element
      // type, so it stands for an array of any element type.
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
      // `@` accepts only the name of a routine. A variable, a missing name or any non-identifier
      // fails with the same message.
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
  // A record with a Negative or Positive operator uses it. Without one, the record falls through
  // to the numeric rules below and fails there.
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
        // The constant is negated through unsigned arithmetic, so negating the 64-bit minimum
        // wraps instead of overflowing. For example, -(-2147483648) gives 2147483648, which is
        // then typed Int64.
        o.k.i = static_cast<int64_t>(0 - static_cast<uint64_t>(v.k.i));
        o.type = (o.k.i >= INT32_MIN && o.k.i <= INT32_MAX) ? tInt_ : tInt64_;
        return o;
      }
      // Run-time negation of any integer yields an Int64, so negating the 32-bit minimum keeps its
      // magnitude.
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
    // `not` keeps the operand's integer type unless it is 64 bits wide. A constant is masked to
    // that type's width: with NarrowCode 2, `not 0` gives ~0 = -1, and masking with 0xFF leaves
    // 255.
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
    // At run time the same masking is an extra Narrow instruction, emitted only when NarrowCode is
    // nonzero.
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
  if (IsRelation(op)) {
    o.type = tBool_;
    // Two integers compare exactly. Mixed numbers compare as long double, two Chars compare by
    // code, and String/Char pairs compare as std::string. Other ordinals must be of the same type.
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
  // Folding concatenation of Strings and Chars always yields a String. For example, 'a' + 'b'
  // gives 'ab'.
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
  // `/` always folds to Extended: 7 / 2 gives 3.5. With a Float operand, only + - * / are allowed.
  // Division by zero and a non-finite result fail at compile time.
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
        if (b == 0) FailAt(at, texts::kDivisionByZero);
        o.k.e = a / b;
    }
    if (!std::isfinite(o.k.e)) FailAt(at, texts::kFloatingOverflow);
    return o;
  }
  // Integer folding is done in uint64, so overflow wraps instead of being undefined. For example,
  // 9223372036854775807 + 1 folds to the 64-bit minimum.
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
      if (b == 0) FailAt(at, texts::kDivisionByZero);
      // A divisor of -1 is handled apart, because the 64-bit minimum divided by -1 would trap.
      // `div` becomes a wrapped negation and `mod` becomes 0.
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
  // The result is an Integer only when it fits in 32 bits and both operand types are at most 32
  // bits wide. For example, 100000 * 100000 = 10000000000 becomes an Int64, and any Int64 operand
  // forces an Int64 result.
  o.type = (o.k.i >= INT32_MIN && o.k.i <= INT32_MAX && lt->bits <= 32 && rt->bits <= 32) ? tInt_
                                                                                          : tInt64_;
  return o;
}

Operand Compiler::BoolExpr() {
  const Token& at = Cur();
  Operand v = Expr();
  if (v.type->kind != TK::Bool)
    FailAt(at, "Incompatible types: 'Boolean' and '" + TypeName(v.type) + "'");
  return v;
}

// Returns the indices of the jumps taken when the condition is False, for the caller to patch. The
// list is empty for a constant True, and holds one unconditional Jmp for a constant False.
std::vector<int> Compiler::Condition() {
  size_t before = fs_->fn->code.size();
  Operand v = BoolExpr();
  if (v.isConst) {
    if (v.k.i) return {};
    return {Emit(Op::Jmp)};
  }
  Function* fn = fs_->fn;
  int last = Here() - 1;
  // The last instruction can be rewritten only if this condition emitted it, it wrote v's
  // temporary, and no recorded label lies after it. Then `a < b`, compiled as Lt t, a, b, becomes
  // JGe a, b.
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
        // The compared registers move from b and c to a and b, and c is cleared.
        in.a = in.b;
        in.b = static_cast<uint16_t>(in.c);
        in.c = 0;
        return {last};
      }
    }
  }
  // Any other condition tests its Boolean register with Jf.
  return {Emit(Op::Jf, v.reg)};
}

}  // namespace orvane::script
