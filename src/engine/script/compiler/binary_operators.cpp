// The binary operators: arithmetic, comparison, logic and concatenation of every operand
// type, each to the narrowest instruction that fits (fused float forms among them).
#include <algorithm>
#include <cmath>

#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

namespace {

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

// The narrowest real type that holds a real constant exactly, in bytes (0.5 is a Single,
// 0.1 an Extended); 0 for anything else.
int ConstBytes(const Operand& o) {
  if (!o.isConst || o.type->kind != TK::Float) return 0;
  if (static_cast<long double>(static_cast<float>(o.k.e)) == o.k.e) return 4;
  if (static_cast<long double>(static_cast<double>(o.k.e)) == o.k.e) return 8;
  return 10;
}

}  // namespace

Operand Compiler::Binary(Tok op, Operand l, Operand r, const Token& at, int hint) {
  SetPos(at);
  if (l.type->kind == TK::Void || r.type->kind == TK::Void) FailAt(at, "Expression expected");
  if (l.type->kind == TK::Set || r.type->kind == TK::Set) return SetOperation(op, l, r, at, hint);
  if (l.type->kind == TK::Record || r.type->kind == TK::Record) {  // a record's class operator
    static const std::pair<Tok, const char*> names[] = {{Tok::Plus, "Add"},
                                                        {Tok::Minus, "Subtract"},
                                                        {Tok::Star, "Multiply"},
                                                        {Tok::Slash, "Divide"},
                                                        {Tok::KwDiv, "IntDivide"},
                                                        {Tok::KwMod, "Modulus"},
                                                        {Tok::Eq, "Equal"},
                                                        {Tok::NotEq, "NotEqual"},
                                                        {Tok::Less, "LessThan"},
                                                        {Tok::LessEq, "LessThanOrEqual"},
                                                        {Tok::Greater, "GreaterThan"},
                                                        {Tok::GreaterEq, "GreaterThanOrEqual"}};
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
  if (IsRelation(op)) {
    o.type = tBool_;
    static const Op intOps[] = {Op::Eq, Op::Ne, Op::Lt, Op::Le, Op::Gt, Op::Ge};
    static const Op fltOps[] = {Op::FEq, Op::FNe, Op::FLt, Op::FLe, Op::FGt, Op::FGe};
    static const Op strOps[] = {Op::SEq, Op::SNe, Op::SLt, Op::SLe, Op::SGt, Op::SGe};
    int k = RelIndex(op);
    Op code;
    if (lt->kind == TK::Int && rt->kind == TK::Int) {
      code = intOps[k];
    } else if (lt->IsNumeric() && rt->IsNumeric()) {
      // A computed Double or Single operand is compared as a value of its type, as compiled
      // Pascal has it: `third * 3 = one` holds.
      auto bytes = [](const Operand& o) {
        int b = o.temp && !o.isConst && o.type->kind == TK::Float ? o.RealBytes() : 0;
        return b == 4 || b == 8 ? b : 0;
      };
      int lb = bytes(l), rb = bytes(r);
      l = Coerce(l, tExtended_, at);
      r = Coerce(r, tExtended_, at);
      if (lb || rb) {
        int a = Materialize(l), b = Materialize(r);
        auto round = [&](int reg, int n) {
          if (!n) return reg;
          int t = Temp(false);
          if (!StoreRounded(t, reg, n)) Emit(Op::Rnd, t, reg, n);
          return t;
        };
        a = round(a, lb);
        b = round(b, rb);
        o.reg = Dest(tBool_, hint);
        Emit(fltOps[k], o.reg, a, b);
        return o;
      }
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
  if (op == Tok::Plus && lt->kind == TK::DynArray && rt->kind == TK::DynArray && lt->elem &&
      SameType(lt, rt)) {  // the elements of both, in a new array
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
    // A constant wider than the variables makes the operation as wide (d * 0.1 is an
    // Extended, d * 0.5 a Double), as in Free Pascal.
    int realBytes = std::max(l.RealBytes(), r.RealBytes());
    if (realBytes) realBytes = std::max({realBytes, ConstBytes(l), ConstBytes(r)});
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
    // that takes in b's computation, as the auxiliary or as the chain itself.
    if (!(l.temp && ChainFloat(code, o.reg, a, b, true, r.temp)) &&
        !FuseFloat(code, o.reg, a, b, l.temp, r.temp) &&
        !(r.temp && ChainFloat(code, o.reg, a, b, false, true)) &&
        !(r.temp && ChainReversed(code, o.reg, a, b)))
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

}  // namespace orvane::script
