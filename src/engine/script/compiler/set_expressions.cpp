// Sets in expressions: set constructors ([a, b..c]), the set operators (+, -, *, =, <>,
// <=, >=) and `in`.
#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

// [a, b..c] in an expression: a fresh set.
// A set holds the ordinals 0..255: a constant outside them is refused, as compiled Pascal
// does, rather than silently dropped.
void Compiler::CheckSetElement(const Operand& x, const Token& at) {
  // Only integer constants are checked. [256] fails here, while a variable holding 300, or a
  // constant of another ordinal kind, passes.
  if (x.isConst && x.type->kind == TK::Int && (x.k.i < 0 || x.k.i > 255))
    FailAt(at, "Constant expression violates subrange bounds");
}

// Builds a new set object. Every item must be ordinal and of the first item's type, and each bound
// is compiled to a register. After the closing bracket, one SetAdd call per range fills the
// object.
Operand Compiler::SetConstructor(const Token& at) {
  Expect(Tok::LBracket);
  const Type* elem = nullptr;
  std::vector<std::pair<int, int>> ranges;
  if (!Is(Tok::RBracket)) {
    for (;;) {
      const Token& et = Cur();
      auto item = [&] {
        Operand x = Expr();
        // A one-character string constant counts as a Char, so ['a'..'z'] is a set of Char.
        if (x.type->kind == TK::String && x.isConst && x.k.s.size() == 1) x = Coerce(x, tChar_, et);
        if (!x.type->IsOrdinal()) FailAt(et, "Ordinal type required");
        if (elem && !SameType(elem, x.type))
          FailAt(et, "Incompatible types: '" + TypeName(elem) + "' and '" + TypeName(x.type) + "'");
        if (!elem) elem = x.type;
        CheckSetElement(x, et);
        return Materialize(x);
      };
      int lo = item();
      // A single element is a range of one, so [3] adds 3..3.
      int hi = Accept(Tok::DotDot) ? item() : lo;
      ranges.push_back({lo, hi});
      if (!Accept(Tok::Comma)) break;
    }
  }
  Expect(Tok::RBracket);
  // For [] no element type was seen, so SetOf gets null.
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

// `in` is handled before the set checks because its left operand is an element; the set is passed
// first and the element second. The other operators need two sets of the same type. st takes the
// side whose element type is known, so s + [] has the type of s.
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
    // `<>` is `not (a = b)`, and `>=` below is SetLe with the operands swapped: a >= b when b <=
    // a.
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

// `v in [...]` with a literal list tests the items directly and builds no set. Each item must have
// exactly v's type, after a one-character string becomes a Char.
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
  // When everything is constant, the answer is folded at compile time, and o.k.i becomes 1 on any
  // hit.
  if (allConst) {
    o.isConst = true;
    for (const Item& it : items)
      if (it.range ? (v.k.i >= it.lo.k.i && v.k.i <= it.hi.k.i) : v.k.i == it.lo.k.i) o.k.i = 1;
    return o;
  }
  // Otherwise r starts false and each item ORs in its test, with no early exit. For x = 5 and
  // [1..3, 5]: 5 < 1 is false, so t = 5 <= 3 is false and r stays false; then 5 = 5 sets r to
  // true.
  int x = Materialize(v);
  int r = Dest(tBool_, hint);
  ConstVal zero;
  Emit(Op::Mov, r, ConstReg(tBool_, zero));
  std::vector<int> done;
  for (const Item& it : items) {
    if (it.range) {
      int t = Temp(false);
      // When x is below lo, the jump skips both the upper test and the OR.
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

}  // namespace orvane::script
