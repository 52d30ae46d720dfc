// The library routines of strings, arrays and sets that the compiler compiles itself:
// Length, High, Low, SetLength, Copy, Delete, Insert, Include, Exclude, CharInSet and
// FreeAndNil.
#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

// Length(x), High(x) and Low(x), of an array, a string or an ordinal type.
Operand Compiler::CompileBound(const Token& at, int hint, int bound) {
  // The argument is a type only when it is a type name followed directly by ')'. So High(Integer)
  // names a type, while Length(TFoo(x)) is compiled as an expression.
  const Token& argTok = OpenArguments();
  const Type* t = nullptr;
  Operand v;
  if (Is(Tok::Ident)) {
    Symbol* ts = Lookup(Cur().key);
    if (ts && ts->kind == SymKind::Type && Peek().kind == Tok::RParen) {
      ++p_;
      t = ts->type;
    }
  }
  if (!t) {
    v = Expr();
    t = v.type;
  }
  Expect(Tok::RParen);
  SetPos(at);
  Operand r;
  r.type = tInt64_;
  r.isConst = true;
  // Static arrays and ordinal types fold to constants. High and Low give the declared bounds,
  // typed as the index type or as the ordinal type itself, and Length of a static array gives its
  // element count. Length of an ordinal goes on below.
  if (t->kind == TK::Array || (t->IsOrdinal() && bound != kLength)) {
    if (t->kind == TK::Array) {
      r.k.i = bound == kLength ? t->Count() : bound == kHigh ? t->high : t->low;
      r.type = bound == kLength ? tInt64_ : t->index;
    } else {
      r.k.i = bound == kHigh ? t->high : t->low;
      r.type = t;
    }
    return r;
  }
  if (t->kind == TK::String || t->kind == TK::DynArray || t->kind == TK::Char) {
    // Low is 1 for a string and 0 for a dynamic array.
    if (bound == kLow) {
      r.k.i = t->kind == TK::DynArray ? 0 : 1;
      return r;
    }
    // Length of a Char is 1.
    if (t->kind == TK::Char) {
      r.k.i = 1;
      return r;
    }
    // A constant string folds to its byte count.
    if (v.isConst) {
      r.k.i = static_cast<int64_t>(v.k.s.size());
      return r;
    }
    r.isConst = false;
    r.temp = true;
    // The hint goes only to Length. For High this register holds the length before 1 is
    // subtracted, so a length of 0 gives High = -1.
    int len = Dest(tInt64_, bound == kLength ? hint : -1);
    Emit(t->kind == TK::String ? Op::SLen : Op::ALen, len, v.reg);
    r.reg = len;
    if (bound == kHigh && t->kind == TK::DynArray) {
      Operand one;
      one.type = tInt64_;
      one.isConst = true;
      one.k.i = 1;
      return Binary(Tok::Minus, r, one, at, hint);
    }
    return r;
  }
  FailAt(argTok, "Incompatible types");
}

Operand Compiler::CompileSetLength(const Token& at, int hint, int) {
  const Token& argTok = OpenArguments();
  Desig d = ParseDesignator();
  if (d.kind == Desig::Value || (d.type->kind != TK::String && d.type->kind != TK::DynArray))
    FailAt(argTok, "Incompatible types");
  Expect(Tok::Comma);
  const Token& nt = Cur();
  Operand n = Expr();
  if (n.type->kind != TK::Int)
    FailAt(nt, "Incompatible types: 'Integer' and '" + TypeName(n.type) + "'");
  if (Is(Tok::Comma) && d.type->kind == TK::DynArray) {
    // SetLength(m, rows, columns, ...): every level of an array of arrays at once
    std::vector<int> dims{Materialize(n)};
    const Type* level = d.type;
    while (Accept(Tok::Comma)) {
      const Token& dt = Cur();
      level = level->elem;
      if (level->kind != TK::DynArray) FailAt(dt, "Too many actual parameters");
      Operand k = Expr();
      if (k.type->kind != TK::Int)
        FailAt(dt, "Incompatible types: 'Integer' and '" + TypeName(k.type) + "'");
      dims.push_back(Materialize(k));
      if (dims.size() > 16) FailAt(dt, "Too many dimensions");
    }
    Expect(Tok::RParen);
    int addr = AddressOf(d, argTok);
    Emit(Op::SetLenN, addr, static_cast<int>(dims.size()), ArgList(dims));
    // The layout index does not fit the three operands given to Emit, so it is written into the d
    // field of the instruction just emitted.
    fs_->fn->code.back().d = static_cast<uint16_t>(LayoutIndex(LayoutFor(d.type)));
    return NoValue();
  }
  Expect(Tok::RParen);
  int addr = AddressOf(d, argTok);
  if (d.type->kind == TK::String) {
    LibraryCallAt(at, hint, Bi::SetLengthStr, {addr, Materialize(n)}, tVoid_);
  } else {
    ConstVal lp;
    // The layout's address is passed as an Int64 constant to the runtime call.
    lp.i = static_cast<int64_t>(reinterpret_cast<intptr_t>(LayoutFor(d.type)));
    LibraryCallAt(at, hint, Bi::SetLengthArr, {addr, Materialize(n), ConstReg(tInt64_, lp)},
                  tVoid_);
  }
  return NoValue();
}

// Copy(s, index, count) of a string, Copy(a[, index[, count]]) of a dynamic array.
Operand Compiler::CompileCopy(const Token& at, int hint, int) {
  const Token& argTok = OpenArguments();
  auto constInt = [&](int64_t v) {
    ConstVal k;
    k.i = v;
    return ConstReg(tInt64_, k);
  };
  Operand src = Expr();
  int start, count;
  // For a dynamic array, start defaults to 0 and a left-out count to INT64_MAX, so Copy(a) asks
  // for every element.
  if (src.type->kind == TK::DynArray) {
    if (Accept(Tok::Comma)) {
      Operand a = Expr();
      start = Materialize(a);
      if (Accept(Tok::Comma))
        count = Materialize(Expr());
      else
        count = constInt(INT64_MAX);
    } else {
      start = constInt(0);
      count = constInt(INT64_MAX);
    }
    Expect(Tok::RParen);
    return LibraryCallAt(at, hint, Bi::CopyArr, {Materialize(src), start, count}, src.type);
  }
  // For a string, the source is coerced to a string and the index and count must be integers. A
  // left-out count is INT32_MAX.
  src = Coerce(src, tString_, argTok);
  Expect(Tok::Comma);
  const Token& st = Cur();
  Operand a = Expr();
  if (a.type->kind != TK::Int)
    FailAt(st, "Incompatible types: 'Integer' and '" + TypeName(a.type) + "'");
  if (Accept(Tok::Comma)) {
    const Token& ct = Cur();
    Operand c = Expr();
    if (c.type->kind != TK::Int)
      FailAt(ct, "Incompatible types: 'Integer' and '" + TypeName(c.type) + "'");
    count = Materialize(c);
  } else {
    count = constInt(INT32_MAX);
  }
  Expect(Tok::RParen);
  return LibraryCallAt(at, hint, Bi::CopyStr, {Materialize(src), Materialize(a), count}, tString_);
}

Operand Compiler::CompileDeleteInsert(const Token& at, int hint, int insert) {
  const Token& argTok = OpenArguments();
  // Delete(var s, index, count) and Insert(value, var s, index), of a string or of a
  // dynamic array.
  Operand item;
  // Insert's value comes first in its argument list, so it is compiled before the target.
  if (insert) {
    item = Expr();
    Expect(Tok::Comma);
  }
  const Token& vt = Cur();
  Desig d = ParseDesignator();
  bool str = d.type->kind == TK::String, arr = d.type->kind == TK::DynArray;
  // The target must be a writable string or dynamic array variable and not of kind StrChar. The
  // index and count are coerced to Int64.
  if (!(str || arr) || d.kind == Desig::Value || d.kind == Desig::StrChar)
    FailAt(vt, "Types of actual and formal var parameters must be identical");
  if (d.readOnly) FailAt(vt, "Constant object cannot be passed as var parameter");
  int addr = AddressOf(d, vt);
  Expect(Tok::Comma);
  const Token& it = Cur();
  int index = Materialize(Coerce(Expr(), tInt64_, it));
  if (!insert) {
    Expect(Tok::Comma);
    const Token& ct = Cur();
    int count = Materialize(Coerce(Expr(), tInt64_, ct));
    LibraryCallAt(at, hint, str ? Bi::DeleteStr : Bi::ArrDelete, {addr, index, count}, tVoid_);
  } else if (str) {
    LibraryCallAt(at, hint, Bi::InsertStr,
                  {Materialize(Coerce(item, tString_, argTok)), addr, index}, tVoid_);
  } else {
    // Inserting into an array converts the value to the element type and passes the array's layout
    // address, as SetLength does.
    ConstVal layout;
    layout.i = static_cast<int64_t>(reinterpret_cast<intptr_t>(LayoutFor(d.type)));
    LibraryCallAt(
        at, hint, Bi::ArrInsert,
        {Materialize(Coerce(item, d.type->elem, argTok)), addr, index, ConstReg(tInt64_, layout)},
        tVoid_);
  }
  Expect(Tok::RParen);
  return NoValue();
}

// Include(s, x) and Exclude(s, x).
Operand Compiler::CompileIncludeExclude(const Token& at, int hint, int exclude) {
  const Token& argTok = OpenArguments();
  Desig d = ParseDesignator();
  if (d.type->kind != TK::Set || d.kind == Desig::Value) FailAt(argTok, "Variable required");
  if (d.readOnly) FailAt(argTok, "Left side cannot be assigned to");
  Expect(Tok::Comma);
  const Token& xt = Cur();
  Operand x = Expr();
  Expect(Tok::RParen);
  // The value must be ordinal and, when the set's element type is known, of exactly that type.
  if (!x.type->IsOrdinal() || (d.type->elem && !SameType(d.type->elem, x.type)))
    FailAt(xt, "Incompatible types: '" + TypeName(d.type) + "' and '" + TypeName(x.type) + "'");
  // The set object belongs to the variable: it changes in place.
  int obj = Materialize(Load(d));
  int xr = Materialize(x);
  // Include adds the range x..x; Exclude removes x.
  if (!exclude)
    LibraryCallAt(at, hint, Bi::SetAdd, {obj, xr, xr}, tVoid_);
  else
    LibraryCallAt(at, hint, Bi::SetRemove, {obj, xr}, tVoid_);
  return NoValue();
}

// CharInSet(c, [...]) with a literal list goes through InSet and builds no set. Any other second
// argument must be a set whose element type matches c's or is unknown, and it is tested with `in`.
Operand Compiler::CompileCharInSet(const Token&, int hint, int) {
  const Token& argTok = OpenArguments();
  Operand c = Expr();
  if (c.type->kind != TK::Char) FailAt(argTok, "Incompatible type for arg no. 1");
  const Token& st = Expect(Tok::Comma);
  Operand r;
  if (Is(Tok::LBracket)) {
    r = InSet(c, st, hint);
  } else {
    Operand set = Expr();
    if (set.type->kind != TK::Set || (set.type->elem && !SameType(set.type->elem, c.type)))
      FailAt(st, "Incompatible type for arg no. 2");
    r = SetOperation(Tok::KwIn, c, set, st, hint);
  }
  Expect(Tok::RParen);
  return r;
}

Operand Compiler::CompileFreeAndNil(const Token&, int, int) {
  const Token& argTok = OpenArguments();
  // The variable is nil before the destructor runs, as in Delphi.
  Desig d = ParseDesignator();
  Expect(Tok::RParen);
  if (d.type->kind != TK::Class && d.type->kind != TK::Exception)
    FailAt(argTok, "Incompatible type for arg no. 1");
  if (d.readOnly || d.kind == Desig::Value) FailAt(argTok, "Variable required");
  if (d.type->kind == TK::Exception) {  // counted: dropping the reference frees it
    Operand nil;
    nil.type = d.type;
    nil.reg = ConstReg(tString_, ConstVal{});
    Store(d, nil, argTok);
    return NoValue();
  }
  int obj = Temp(true);
  // The object is copied to a temporary first because Store overwrites the variable. EmitFree then
  // frees the copy after the variable already holds nil.
  Emit(Op::MovM, obj, Materialize(Load(d)));
  Operand nil;
  nil.type = d.type;
  nil.reg = ConstReg(tString_, ConstVal{});
  Store(d, nil, argTok);
  EmitFree(obj);
  return NoValue();
}

}  // namespace orvane::script
