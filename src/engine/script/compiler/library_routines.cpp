/*
 * Compiles calls of the built-in routines (Write and Read, Format, ordinal and numeric helpers,
 * string and dynamic-array routines, set updates, Val, Str, SizeOf) into bytecode, and gives the
 * storage size that SizeOf reports. CallBuiltin sends ids below 1000 to CallSimpleBuiltin and
 * otherwise switches on the id: a first group parses its own syntax, and every other routine
 * starts with '(' and reads its arguments one by one. Constant arguments fold to constant operands
 * where they can, and the rest become inline opcodes or library calls whose argument registers are
 * packed by ArgList. Routines that write a variable parse a designator and either pass its address
 * or read into a temporary cell and then call Store, so the target's own narrowing rules apply.
 */
#include <cmath>

#include "engine/script/runtime/builtins.h"
#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

// The hint is a suggested destination register, handed to Dest and LibraryCall for the result; -1
// means none, which is what nested calls in this file pass.
Operand Compiler::CallBuiltin(Symbol& s, const Token& at, int hint, bool) {
  if (s.builtin < 1000) return CallSimpleBuiltin(s.builtin, at, hint);
  Operand o;
  o.temp = true;
  // The close parameter is unused: every argument is just the next full expression, and the caller
  // checks the separator itself.
  auto value = [&](Tok close = Tok::RParen) {
    (void)close;
    return Expr();
  };
  auto call = [&](Bi id, const std::vector<int>& regs, const Type* result) {
    SetPos(at);
    return LibraryCall(id, regs, result, hint);
  };
  // Builds an Int64 constant in a register, for default arguments such as Copy's open-ended count.
  auto constInt = [&](int64_t v) {
    ConstVal k;
    k.i = v;
    return ConstReg(tInt64_, k);
  };
  // These routines may appear without parentheses or read their own argument list, so they are
  // handled before the common '(' is expected.
  switch (s.builtin) {
    case kWrite:
    case kWriteln:
      WriteCall(s.builtin == kWriteln, at);
      o.type = tVoid_;
      return o;
    case kRead:
    case kReadln:
      ReadCall(s.builtin == kReadln, at);
      o.type = tVoid_;
      return o;
    case kBreak:
    case kContinue:
      BreakContinue(s.builtin == kBreak);
      o.type = tVoid_;
      return o;
    case kExit:
      ExitStatement();
      o.type = tVoid_;
      return o;
    case kFormat:
      return FormatCall(at, hint);
    case kRandom: {
      // Random(n) must get an integer and calls RandomInt with it; bare Random calls the Extended
      // version.
      if (Accept(Tok::LParen)) {
        const Token& argTok = Cur();
        Operand n = value();
        Expect(Tok::RParen);
        if (n.type->kind != TK::Int)
          FailAt(argTok, "Incompatible types: 'Integer' and '" + TypeName(n.type) + "'");
        return call(Bi::RandomInt, {Materialize(n)}, tInt64_);
      }
      return call(Bi::Random, {}, tExtended_);
    }
    default:
      break;
  }
  // Every routine below takes a parenthesised list; the first argument's token is kept so errors
  // point at it.
  Expect(Tok::LParen);
  const Token& argTok = Cur();
  switch (s.builtin) {
    case kInc:
    case kDec: {
      Desig d = ParseDesignator();
      // Inc and Dec need an assignable ordinal; a Value designator is a computed result with
      // nowhere to store.
      if (!d.type->IsOrdinal() || d.kind == Desig::Value) FailAt(argTok, "Variable required");
      Operand step;
      step.type = tInt64_;
      step.isConst = true;
      step.k.i = 1;
      if (Accept(Tok::Comma)) {
        const Token& st = Cur();
        step = value();
        if (step.type->kind != TK::Int) FailAt(st, "Ordinal type required");
      }
      Expect(Tok::RParen);
      SetPos(at);
      // Dec becomes Inc of the negated step, so both share the code below.
      if (s.builtin == kDec) step = Unary(Tok::Minus, step, at, -1);
      // A local is incremented in its register and then narrowed back to its width: an integer
      // only when NarrowCode gives a code, a non-integer ordinal always, with code 0 for Bool and
      // 2 otherwise.
      if (d.kind == Desig::Local) {
        Emit(Op::Inc, d.a, Materialize(step));
        int code = NarrowCode(d.type);
        if (code && d.type->kind == TK::Int)
          Emit(Op::Narrow, d.a, d.a, code);
        else if (d.type->kind != TK::Int)
          Emit(Op::Narrow, d.a, d.a, d.type->kind == TK::Bool ? 0 : 2);
      } else {
        // Other places load, add in 64 bits and store back; a Char sum is narrowed here with code
        // 2 first, and Store applies the target's rules for the rest.
        Operand cur = Load(d);
        Operand v = cur;
        v.type = tInt64_;
        Operand sum = Binary(Tok::Plus, v, step, at, -1);
        sum.type = d.type->kind == TK::Int ? tInt64_ : d.type;
        if (d.type->kind == TK::Char) {
          int t = Temp(false);
          Emit(Op::Narrow, t, sum.reg, 2);
          sum.reg = t;
        }
        Store(d, sum, at);
      }
      o.type = tVoid_;
      return o;
    }
    case kOrd:
    case kChr:
    case kSucc:
    case kPred:
    case kOdd:
    case kAbs:
    case kSqr: {
      Operand v = value();
      Expect(Tok::RParen);
      SetPos(at);
      const Type* t = v.type;
      if (s.builtin == kOrd) {
        if (!t->IsOrdinal()) FailAt(argTok, "Ordinal type required");
        // Ord emits no code: the operand is only retagged, as Int64 for a 64-bit integer and as
        // Integer otherwise.
        v.type = t->kind == TK::Int && t->bits == 64 ? tInt64_ : tInt_;
        return v;
      }
      if (s.builtin == kChr) {
        if (t->kind != TK::Int)
          FailAt(argTok, "Incompatible types: 'Integer' and '" + TypeName(t) + "'");
        if (v.isConst) {
          // A constant keeps its low 8 bits: Chr(321) gives 321 & 255 = 65.
          v.k.i &= 0xFF;
          v.type = tChar_;
          return v;
        }
        Operand r;
        r.type = tChar_;
        r.reg = Dest(tChar_, hint);
        r.temp = true;
        Emit(Op::Narrow, r.reg, v.reg, 2);
        return r;
      }
      if (s.builtin == kSucc || s.builtin == kPred) {
        if (!t->IsOrdinal()) FailAt(argTok, "Ordinal type required");
        Operand one;
        one.type = tInt64_;
        one.isConst = true;
        one.k.i = s.builtin == kSucc ? 1 : -1;
        Operand x = v;
        x.type = tInt64_;
        // The step is added in 64 bits, so a constant result is typed Int64 for integers and is
        // never wrapped.
        Operand r = Binary(Tok::Plus, x, one, at, -1);
        if (r.isConst) {  // constants fold in 64 bits: Succ(High(Integer)) is 2147483648
          r.type = t->kind == TK::Int ? tInt64_ : t;
          return r;
        }
        if (t->kind == TK::Int && t->bits < 64 && NarrowCode(t))
          r.reg = NarrowTemp(r, Materialize(r), NarrowCode(t));  // Pred of a Byte 0 is 255
        r.type = t->kind == TK::Int && t->bits == 64 ? tInt64_ : t;
        return r;
      }
      if (s.builtin == kOdd) {
        if (t->kind != TK::Int) FailAt(argTok, "Ordinal type required");
        Operand one;
        one.type = tInt64_;
        one.isConst = true;
        one.k.i = 1;
        // Odd is a bitwise and with 1, and the 0 or 1 result is retagged Bool: Odd(7) is 7 and 1 =
        // 1.
        Operand r = Binary(Tok::KwAnd, v, one, at, -1);
        r.type = tBool_;
        return r;
      }
      if (s.builtin == kAbs) {
        if (t->kind == TK::Int) {
          if (v.isConst) {
            // Low(Int64) has no positive counterpart: it stays itself, as at run time.
            v.k.i = v.k.i < 0 ? static_cast<int64_t>(0 - static_cast<uint64_t>(v.k.i)) : v.k.i;
            return v;
          }
          return call(Bi::AbsI, {v.reg}, tInt64_);
        }
        if (t->kind == TK::Float) {
          if (v.isConst) {
            v.k.e = std::fabs(v.k.e);
            return v;
          }
          return call(Bi::AbsF, {v.reg}, tExtended_);
        }
        FailAt(argTok, "Incompatible types");
      }
      // Sqr
      if (!t->IsNumeric()) FailAt(argTok, "Incompatible types");
      // Sqr multiplies the already evaluated operand by itself, so its expression is compiled
      // once.
      return Binary(Tok::Star, v, v, at, hint);
    }
    case kSizeOf: {
      const Type* t = nullptr;
      // A type name followed directly by ')' is taken as a type; anything else is compiled as an
      // expression and only its type is used.
      if (Is(Tok::Ident)) {
        Symbol* ts = Lookup(Cur().key);
        if (ts && ts->kind == SymKind::Type && Peek().kind == Tok::RParen) {
          ++p_;
          t = ts->type;
        }
      }
      if (!t) t = value().type;
      Expect(Tok::RParen);
      Operand r;
      r.type = tInt_;
      r.isConst = true;
      // The size is always a compile-time constant Integer.
      r.k.i = StorageSize(t).first;
      return r;
    }
    case kAssigned: {
      Operand v = value();
      Expect(Tok::RParen);
      SetPos(at);
      // Pointers, routine values and exceptions are compared with nil; only dynamic arrays and
      // classes continue below.
      if (v.type->kind == TK::Pointer || v.type->kind == TK::Proc ||
          v.type->kind == TK::Exception) {
        Operand nil;
        nil.type = v.type;
        nil.reg = ConstReg(tString_, ConstVal{});
        return Binary(Tok::NotEq, v, nil, at, hint);
      }
      if (v.type->kind != TK::DynArray && v.type->kind != TK::Class)
        FailAt(argTok, "Incompatible type for arg no. 1");
      // an empty dynamic array is nil; every instance is a TObject
      int len = Temp(false);
      // A class reference is tested with IsCls against class 0 and a dynamic array by its length,
      // and the result is that value compared not-equal to zero.
      if (v.type->kind == TK::Class)
        Emit(Op::IsCls, len, Materialize(v), 0);
      else
        Emit(Op::ALen, len, v.reg);
      Operand zero;
      zero.type = tInt64_;
      zero.isConst = true;
      Operand n;
      n.type = tInt64_;
      n.reg = len;
      n.temp = true;
      return Binary(Tok::NotEq, n, zero, at, hint);
    }
    case kLength:
    case kHigh:
    case kLow: {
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
        v = value();
        t = v.type;
      }
      Expect(Tok::RParen);
      SetPos(at);
      Operand r;
      r.type = tInt64_;
      r.isConst = true;
      // Static arrays and ordinal types fold to constants: for array[3..7], Length is 5, Low 3 and
      // High 7, the bounds typed as the index type; Length of a plain ordinal falls through to the
      // checks below.
      if (t->kind == TK::Array || (t->IsOrdinal() && s.builtin != kLength)) {
        if (t->kind == TK::Array) {
          r.k.i = s.builtin == kLength ? t->Count() : s.builtin == kHigh ? t->high : t->low;
          r.type = s.builtin == kLength ? tInt64_ : t->index;
        } else {
          r.k.i = s.builtin == kHigh ? t->high : t->low;
          r.type = t;
        }
        return r;
      }
      if (t->kind == TK::String || t->kind == TK::DynArray || t->kind == TK::Char) {
        if (s.builtin == kLow) {
          // Strings count from 1 and dynamic arrays from 0, so Low is 1 or 0 without looking at
          // the value.
          r.k.i = t->kind == TK::DynArray ? 0 : 1;
          return r;
        }
        if (t->kind == TK::Char) {
          r.k.i = 1;
          return r;
        }
        // A constant string folds to its size in bytes.
        if (v.isConst) {
          r.k.i = static_cast<int64_t>(v.k.s.size());
          return r;
        }
        r.isConst = false;
        r.temp = true;
        // Only Length may use the hint for the length register, since High writes its own result
        // in the subtraction below.
        int len = Dest(tInt64_, s.builtin == kLength ? hint : -1);
        Emit(t->kind == TK::String ? Op::SLen : Op::ALen, len, v.reg);
        r.reg = len;
        // High of a dynamic array is its length minus 1, so an empty array gives -1; High of a
        // string is its length.
        if (s.builtin == kHigh && t->kind == TK::DynArray) {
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
    case kSetLength: {
      Desig d = ParseDesignator();
      if (d.kind == Desig::Value || (d.type->kind != TK::String && d.type->kind != TK::DynArray))
        FailAt(argTok, "Incompatible types");
      Expect(Tok::Comma);
      const Token& nt = Cur();
      Operand n = value();
      if (n.type->kind != TK::Int)
        FailAt(nt, "Incompatible types: 'Integer' and '" + TypeName(n.type) + "'");
      // Each extra count steps one level down the element types; a count past the last
      // dynamic-array level is an error, and at most 16 counts are allowed.
      if (Is(Tok::Comma) && d.type->kind == TK::DynArray) {
        // SetLength(m, rows, columns, ...): every level of an array of arrays at once
        std::vector<int> dims{Materialize(n)};
        const Type* level = d.type;
        while (Accept(Tok::Comma)) {
          const Token& dt = Cur();
          level = level->elem;
          if (level->kind != TK::DynArray) FailAt(dt, "Too many actual parameters");
          Operand k = value();
          if (k.type->kind != TK::Int)
            FailAt(dt, "Incompatible types: 'Integer' and '" + TypeName(k.type) + "'");
          dims.push_back(Materialize(k));
          if (dims.size() > 16) FailAt(dt, "Too many dimensions");
        }
        Expect(Tok::RParen);
        int addr = AddressOf(d, argTok);
        Emit(Op::SetLenN, addr, static_cast<int>(dims.size()), ArgList(dims));
        // The layout index does not fit the instruction's other operands, so it is written into
        // the d field of the SetLenN just emitted.
        fs_->fn->code.back().d = static_cast<uint16_t>(LayoutIndex(LayoutFor(d.type)));
        o.type = tVoid_;
        return o;
      }
      Expect(Tok::RParen);
      int addr = AddressOf(d, argTok);
      if (d.type->kind == TK::String) {
        call(Bi::SetLengthStr, {addr, Materialize(n)}, tVoid_);
      } else {
        ConstVal lp;
        // The array's layout is passed as its pointer value in an Int64 constant.
        lp.i = static_cast<int64_t>(reinterpret_cast<intptr_t>(LayoutFor(d.type)));
        call(Bi::SetLengthArr, {addr, Materialize(n), ConstReg(tInt64_, lp)}, tVoid_);
      }
      o.type = tVoid_;
      return o;
    }
    case kCopy: {
      Operand src = value();
      int start, count;
      // Copy of a dynamic array may omit both start and count: start defaults to 0 and count to
      // INT64_MAX, meaning up to the end; the result has the source's type.
      if (src.type->kind == TK::DynArray) {
        if (Accept(Tok::Comma)) {
          Operand a = value();
          start = Materialize(a);
          if (Accept(Tok::Comma))
            count = Materialize(value());
          else
            count = constInt(INT64_MAX);
        } else {
          start = constInt(0);
          count = constInt(INT64_MAX);
        }
        Expect(Tok::RParen);
        return call(Bi::CopyArr, {Materialize(src), start, count}, src.type);
      }
      src = Coerce(src, tString_, argTok);
      Expect(Tok::Comma);
      const Token& st = Cur();
      Operand a = value();
      if (a.type->kind != TK::Int)
        FailAt(st, "Incompatible types: 'Integer' and '" + TypeName(a.type) + "'");
      if (Accept(Tok::Comma)) {
        const Token& ct = Cur();
        Operand c = value();
        if (c.type->kind != TK::Int)
          FailAt(ct, "Incompatible types: 'Integer' and '" + TypeName(c.type) + "'");
        count = Materialize(c);
      } else {
        // Copy of a string needs a start, and its missing count defaults to INT32_MAX.
        count = constInt(INT32_MAX);
      }
      Expect(Tok::RParen);
      return call(Bi::CopyStr, {Materialize(src), Materialize(a), count}, tString_);
    }
    case kMax:
    case kMin: {
      Operand a = value();
      Expect(Tok::Comma);
      const Token& bt = Cur();
      Operand b = value();
      Expect(Tok::RParen);
      if (!a.type->IsNumeric() || !b.type->IsNumeric()) FailAt(bt, "Incompatible types");
      // Two integers give an Int64 result; if either is a real, both become Extended: Max(2, 3.5)
      // calls MaxF and gives 3.5.
      if (a.type->kind == TK::Int && b.type->kind == TK::Int)
        return call(s.builtin == kMax ? Bi::Max : Bi::Min, {Materialize(a), Materialize(b)},
                    tInt64_);
      a = Coerce(a, tExtended_, argTok);
      b = Coerce(b, tExtended_, bt);
      return call(s.builtin == kMax ? Bi::MaxF : Bi::MinF, {Materialize(a), Materialize(b)},
                  tExtended_);
    }
    case kRandomRange: {
      Operand a = value();
      Expect(Tok::Comma);
      Operand b = value();
      Expect(Tok::RParen);
      if (a.type->kind != TK::Int || b.type->kind != TK::Int) FailAt(argTok, "Incompatible types");
      // From the smaller bound up to, but excluding, the larger.
      int lo = Temp(false), span = Temp(false);
      int ra = Materialize(a), rb = Materialize(b);
      Operand mn = call(Bi::Min, {ra, rb}, tInt64_);
      Emit(Op::Mov, lo, mn.reg);
      Operand hi = call(Bi::Max, {ra, rb}, tInt64_);
      Emit(Op::Sub, span, hi.reg, lo);
      Operand rnd = call(Bi::RandomInt, {span}, tInt64_);
      Operand r;
      r.type = tInt64_;
      r.reg = Dest(tInt64_, hint);
      r.temp = true;
      Emit(Op::Add, r.reg, rnd.reg, lo);
      return r;
    }
    case kConcat: {
      // A left fold: each argument is coerced to string and joined with '+', so Concat(a, b, c) is
      // (a + b) + c.
      Operand acc = Coerce(value(), tString_, argTok);
      while (Accept(Tok::Comma)) {
        const Token& nt = Cur();
        acc = Binary(Tok::Plus, acc, Coerce(value(), tString_, nt), nt, -1);
      }
      Expect(Tok::RParen);
      return acc;
    }
    case kStr: {
      Operand v = value();
      int width = -1, decimals = -1;
      ConstVal none;
      none.i = -1;
      // Width and decimals are optional after colons; the missing ones are passed as -1.
      if (Accept(Tok::Colon)) {
        width = Materialize(value());
        if (Accept(Tok::Colon)) decimals = Materialize(value());
      }
      Expect(Tok::Comma);
      const Token& dt = Cur();
      Desig d = ParseDesignator();
      Expect(Tok::RParen);
      if (d.type->kind != TK::String || d.kind == Desig::Value) FailAt(dt, "Variable required");
      if (width < 0) width = ConstReg(tInt64_, none);
      if (decimals < 0) decimals = ConstReg(tInt64_, none);
      Operand text;
      // An integer ignores decimals; a real also passes its float code so the text matches its own
      // precision.
      if (v.type->kind == TK::Int) {
        text = call(Bi::StrInt, {Materialize(v), width}, tString_);
      } else if (v.type->kind == TK::Float) {
        ConstVal bytes;
        bytes.i = v.type->FloatCode();
        text = call(Bi::StrFloat, {Materialize(v), width, decimals, ConstReg(tInt64_, bytes)},
                    tString_);
      } else {
        FailAt(argTok, "Incompatible types");
      }
      hint = -1;
      Store(d, text, at);
      o.type = tVoid_;
      return o;
    }
    case kNew:
    case kDispose:
      NewOrDispose(s.builtin == kNew, argTok);
      o.type = tVoid_;
      return o;
    case kDelete:
    case kInsert: {
      // Delete(var s, index, count) and Insert(value, var s, index), of a string or of a
      // dynamic array.
      Operand item;
      // Insert's value is its first argument, so it is parsed before the target.
      if (s.builtin == kInsert) {
        item = value();
        Expect(Tok::Comma);
      }
      const Token& vt = Cur();
      Desig d = ParseDesignator();
      bool str = d.type->kind == TK::String, arr = d.type->kind == TK::DynArray;
      // The target must be a whole string or dynamic-array variable, not one character of a string
      // and not read-only, since its address is passed.
      if (!(str || arr) || d.kind == Desig::Value || d.kind == Desig::StrChar)
        FailAt(vt, "Types of actual and formal var parameters must be identical");
      if (d.readOnly) FailAt(vt, "Constant object cannot be passed as var parameter");
      int addr = AddressOf(d, vt);
      Expect(Tok::Comma);
      const Token& it = Cur();
      int index = Materialize(Coerce(value(), tInt64_, it));
      if (s.builtin == kDelete) {
        Expect(Tok::Comma);
        const Token& ct = Cur();
        int count = Materialize(Coerce(value(), tInt64_, ct));
        call(str ? Bi::DeleteStr : Bi::ArrDelete, {addr, index, count}, tVoid_);
      } else if (str) {
        call(Bi::InsertStr, {Materialize(Coerce(item, tString_, argTok)), addr, index}, tVoid_);
      } else {
        // Inserting into an array coerces the item to the element type and passes the layout
        // pointer as an Int64 constant.
        ConstVal layout;
        layout.i = static_cast<int64_t>(reinterpret_cast<intptr_t>(LayoutFor(d.type)));
        call(Bi::ArrInsert,
             {Materialize(Coerce(item, d.type->elem, argTok)), addr, index,
              ConstReg(tInt64_, layout)},
             tVoid_);
      }
      Expect(Tok::RParen);
      o.type = tVoid_;
      return o;
    }
    case kCharInSet: {  // CharInSet(c, set): c in set
      Operand c = value();
      if (c.type->kind != TK::Char) FailAt(argTok, "Incompatible type for arg no. 1");
      const Token& st = Expect(Tok::Comma);
      Operand r;
      // A literal set after the comma goes straight to InSet; any other expression must be a set
      // whose element type matches the Char, or one with no element type.
      if (Is(Tok::LBracket)) {
        r = InSet(c, st, hint);
      } else {
        Operand set = value();
        if (set.type->kind != TK::Set || (set.type->elem && !SameType(set.type->elem, c.type)))
          FailAt(st, "Incompatible type for arg no. 2");
        r = SetOperation(Tok::KwIn, c, set, st, hint);
      }
      Expect(Tok::RParen);
      return r;
    }
    case kFreeAndNil: {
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
        o.type = tVoid_;
        return o;
      }
      // The reference is copied into a managed temporary first, because after the store below the
      // variable no longer holds it.
      int obj = Temp(true);
      Emit(Op::MovM, obj, Materialize(Load(d)));
      Operand nil;
      nil.type = d.type;
      nil.reg = ConstReg(tString_, ConstVal{});
      Store(d, nil, argTok);
      EmitFree(obj);
      o.type = tVoid_;
      return o;
    }
    case kInclude:
    case kExclude: {
      Desig d = ParseDesignator();
      if (d.type->kind != TK::Set || d.kind == Desig::Value) FailAt(argTok, "Variable required");
      if (d.readOnly) FailAt(argTok, "Left side cannot be assigned to");
      Expect(Tok::Comma);
      const Token& xt = Cur();
      Operand x = value();
      Expect(Tok::RParen);
      // The value must be ordinal and, when the set has an element type, of that same type.
      if (!x.type->IsOrdinal() || (d.type->elem && !SameType(d.type->elem, x.type)))
        FailAt(xt, "Incompatible types: '" + TypeName(d.type) + "' and '" + TypeName(x.type) + "'");
      // The set object belongs to the variable: it changes in place.
      int obj = Materialize(Load(d));
      int xr = Materialize(x);
      if (s.builtin == kInclude)
        call(Bi::SetAdd, {obj, xr, xr}, tVoid_);
      else
        call(Bi::SetRemove, {obj, xr}, tVoid_);
      o.type = tVoid_;
      return o;
    }
    case kVal: {
      Operand text = Coerce(value(), tString_, argTok);
      Expect(Tok::Comma);
      const Token& vt = Cur();
      Desig v = ParseDesignator();
      Expect(Tok::Comma);
      const Token& ct = Cur();
      Desig code = ParseDesignator();
      Expect(Tok::RParen);
      if (v.kind == Desig::Value || !(v.type->kind == TK::Int || v.type->kind == TK::Float))
        FailAt(vt, "Variable required");
      if (code.kind == Desig::Value || code.type->kind != TK::Int) FailAt(ct, "Variable required");
      // Both results go through cells of the widest type, then into the variables.
      const Type* cellType = v.type->kind == TK::Int ? tInt64_ : tExtended_;
      int cell = Temp(false), codeCell = Temp(false);
      int a1 = Temp(false), a2 = Temp(false);
      // The library call writes through addresses, so each cell's address is taken with AddrL.
      Emit(Op::AddrL, a1, cell);
      Emit(Op::AddrL, a2, codeCell);
      // An integer is read within 32 bits unless the variable has 64: '2147483648' is an
      // error for an Integer, not -2147483648.
      ConstVal bits;
      bits.i = v.type->bits == 64 ? 64 : 32;
      call(v.type->kind == TK::Int ? Bi::ValInt : Bi::ValFloat,
           {Materialize(text), a1, a2, ConstReg(tInt64_, bits)}, tVoid_);
      Operand cv, cc;
      cv.type = cellType;
      cv.reg = cell;
      cc.type = tInt64_;
      cc.reg = codeCell;
      Store(v, cv, vt);
      Store(code, cc, ct);
      o.type = tVoid_;
      return o;
    }
    default:
      // Every other id at or above 1000 is rejected here.
      FailAt(at, "'" + s.name + "' is not supported");
  }
}

// Without parentheses only the line end is written; an Output argument is skipped when no
// identifier of that name is declared.
void Compiler::WriteCall(bool newline, const Token& at) {
  ConstVal none;
  none.i = -1;
  if (Accept(Tok::LParen)) {
    // Writeln(Output, ...): standard output is where Write writes anyway.
    if (IsIdent("output") && !Lookup("output") &&
        (Peek().kind == Tok::Comma || Peek().kind == Tok::RParen)) {
      ++p_;
      Accept(Tok::Comma);
    }
    if (!Is(Tok::RParen)) {
      for (;;) {
        const Token& argTok = Cur();
        Operand v = Expr();
        // Taken before any coercion, since the Coerce to Extended for decimals would lose the
        // precision the value was computed in.
        const int realBytes = v.RealBytes();
        int width = ConstReg(tInt64_, none), decimals = width;
        if (Accept(Tok::Colon)) {
          Operand w = Expr();
          if (w.type->kind != TK::Int) FailAt(argTok, "Incompatible types");
          width = Materialize(w);
          if (Accept(Tok::Colon)) {
            Operand d = Expr();
            if (d.type->kind != TK::Int) FailAt(argTok, "Incompatible types");
            // Decimals are allowed only for numbers, and an integer given decimals is written as
            // an Extended real.
            if (v.type->kind != TK::Float && v.type->kind != TK::Int)
              FailAt(argTok, "Illegal use of ':'");
            v = Coerce(v, tExtended_, argTok);
            decimals = Materialize(d);
          }
        }
        SetPos(argTok);
        const Type* t = v.type;
        int reg = Materialize(v);
        Bi id;
        std::vector<int> regs = {reg, width};
        switch (t->kind) {
          case TK::Int:
            id = Bi::WriteInt;
            break;
          case TK::Enum: {
            // Written by name, as Free Pascal does.
            id = Bi::WriteEnum;
            const Type* base = t->enumBase ? t->enumBase : t;
            // Each enum's names are copied once per base type into prog_.enumNames; the unique_ptr
            // keeps the vector's address fixed, so its pointer can be passed as an Int64 constant.
            auto& copy = enumNames_[base];
            if (!copy) {
              prog_.enumNames.push_back(
                  std::make_unique<std::vector<std::string>>(base->enumNames));
              copy = prog_.enumNames.back().get();
            }
            ConstVal names;
            names.i = static_cast<int64_t>(reinterpret_cast<intptr_t>(copy));
            regs.push_back(ConstReg(tInt64_, names));
            break;
          }
          case TK::Float: {
            id = Bi::WriteFloat;
            ConstVal bytes;
            // A real computed from Double variables shows as a Double, as where it is
            // computed in Double.
            bytes.i = realBytes && realBytes != 10 ? realBytes : t->FloatCode();
            // A real adds decimals and a float code: 8 from realBytes is used as is, while 0 or 10
            // falls back to the type's own FloatCode.
            regs.push_back(decimals);
            regs.push_back(ConstReg(tInt64_, bytes));
            break;
          }
          case TK::String:
            id = Bi::WriteStr;
            break;
          case TK::Char:
            id = Bi::WriteChar;
            break;
          case TK::Bool:
            id = Bi::WriteBool;
            break;
          default:
            FailAt(argTok, "Illegal type in Write/Writeln statement");
        }
        // Integers, strings, chars and booleans pass value and width only.
        Emit(Op::CallB, 0, static_cast<int>(id), ArgList(regs));
        if (!Accept(Tok::Comma)) break;
      }
    }
    Expect(Tok::RParen);
  }
  SetPos(at);
  // The line end is written after all arguments, and also for a Writeln with no list.
  if (newline) Emit(Op::CallB, 0, static_cast<int>(Bi::WriteLn), ArgList({}));
}

void Compiler::ReadCall(bool newline, const Token& at) {
  SetPos(at);
  if (Accept(Tok::LParen)) {
    if (!Is(Tok::RParen)) {
      for (;;) {
        const Token& argTok = Cur();
        Desig d = ParseDesignator();
        // Each argument must be an assignable Int, Float, String or Char variable; any other type
        // fails.
        if (d.kind == Desig::Value) FailAt(argTok, "Variable required");
        Bi id;
        switch (d.type->kind) {
          case TK::Int:
            id = Bi::ReadInt;
            break;
          case TK::Float:
            id = Bi::ReadFloat;
            break;
          case TK::String:
            id = Bi::ReadStr;
            break;
          case TK::Char:
            id = Bi::ReadChar;
            break;
          default:
            FailAt(argTok, "Illegal type in Read/Readln statement");
        }
        // Read into a temporary cell, then store with the target's own rules.
        const Type* cellType = d.type->kind == TK::Int     ? tInt64_
                               : d.type->kind == TK::Float ? tExtended_
                                                           : d.type;
        int cell = Temp(cellType);
        int addr = Temp(false);
        SetPos(argTok);
        Emit(Op::AddrL, addr, cell);
        // A number that does not fit a variable of 32 bits is bad input, not a wrapped value.
        ConstVal bits;
        // 32 is passed for integers of up to 32 bits and 64 for every other target, reals
        // included.
        bits.i = d.type->kind == TK::Int && d.type->bits <= 32 ? 32 : 64;
        Emit(Op::CallB, 0, static_cast<int>(id), ArgList({addr, ConstReg(tInt64_, bits)}));
        Operand v;
        v.type = cellType;
        v.reg = cell;
        Store(d, v, argTok);
        if (!Accept(Tok::Comma)) break;
      }
    }
    Expect(Tok::RParen);
  }
  if (newline) {
    SetPos(at);
    // ReadLn is emitted after the list, and also for a bare Readln.
    Emit(Op::CallB, 0, static_cast<int>(Bi::ReadLn), ArgList({}));
  }
}

Operand Compiler::FormatCall(const Token& at, int hint) {
  Expect(Tok::LParen);
  const Token& ft = Cur();
  Operand fmt = Coerce(Expr(), tString_, ft);
  std::vector<int> regs = {Materialize(fmt)};
  Expect(Tok::Comma);
  // The arguments must be written as a bracketed list after the format string.
  Expect(Tok::LBracket);
  if (!Is(Tok::RBracket)) {
    for (;;) {
      const Token& argTok = Cur();
      Operand v = Expr();
      ConstVal tag;
      switch (v.type->kind) {
        case TK::Int:
        case TK::Enum:
          // An Int64 variable or constant shows 64 bits in %x and %u. Arithmetic is done
          // in 64 bits whatever its operands, so a computed value keeps the 32-bit view
          // that its size allows.
          tag.i = v.type->bits == 64 && (v.isConst || !v.temp) ? kTagInt64 : kTagInt;
          break;
        case TK::Float:
          tag.i = kTagFloat;
          break;
        case TK::String:
          tag.i = kTagString;
          break;
        case TK::Char:
          tag.i = kTagChar;
          break;
        case TK::Bool:
          tag.i = kTagBool;
          break;
        default:
          FailAt(argTok, "Illegal type in Format argument");
      }
      // Each argument adds a tag then a value after the format string: with 60 registers at most,
      // 29 arguments fit, since 1 + 2 * 29 = 59 and 30 would make 61.
      regs.push_back(ConstReg(tInt64_, tag));
      regs.push_back(Materialize(v));
      if (regs.size() > 60) FailAt(argTok, "Too many actual parameters");
      if (!Accept(Tok::Comma)) break;
    }
  }
  Expect(Tok::RBracket);
  Expect(Tok::RParen);
  SetPos(at);
  Operand r;
  r.type = tString_;
  r.reg = Dest(tString_, hint);
  r.temp = true;
  int al = ArgList(regs);
  // A flag of 1 marks the result as managed, since it is a string.
  fs_->fn->argLists[al + 1] = 1;
  Emit(Op::CallB, r.reg, static_cast<int>(Bi::Format), al);
  return r;
}

// Bytes and alignment of a value of type t as compiled code stores it on x86-64 (what
// SizeOf reports): natural alignment, Extended in 10 bytes aligned to 16 in records.
std::pair<int64_t, int64_t> Compiler::StorageSize(const Type* t) const {
  switch (t->kind) {
    case TK::Int:
      return {t->bits / 8, t->bits / 8};
    case TK::Bool:
    case TK::Char:
      return {1, 1};
    case TK::String:  // a String[n] is held in place with its length byte
      // A String[20] takes 21 bytes aligned to 1; a plain string is one 8-byte pointer.
      if (t->maxLength > 0) return {t->maxLength + 1, 1};
      return {8, 8};
    case TK::Enum:
      // An enum with High below 256 takes 1 byte, any other 4.
      return t->high < 256 ? std::pair<int64_t, int64_t>{1, 1} : std::pair<int64_t, int64_t>{4, 4};
    case TK::Float:
      return t->floatBytes == 10 ? std::pair<int64_t, int64_t>{10, 16}
                                 : std::pair<int64_t, int64_t>{t->floatBytes, t->floatBytes};
    case TK::Set: {
      int64_t top = t->elem ? t->elem->high : 255;
      // Sized by the highest element: up to 7 takes 1 byte, up to 15 two, up to 31 four, otherwise
      // 32 bytes aligned to 8; a set with no element type counts as reaching 255.
      int64_t bytes = top < 8 ? 1 : top < 16 ? 2 : top < 32 ? 4 : 32;
      return {bytes, bytes == 32 ? 8 : bytes};
    }
    case TK::Array: {
      auto [size, align] = StorageSize(t->elem);
      // An array is element size times count, with the element's alignment.
      return {size * t->Count(), align};
    }
    case TK::Record: {
      // The variants of a variant part overlay each other in compiled code.
      int64_t align = 1;
      auto layOut = [&](size_t from, size_t to, int64_t offset) {
        for (size_t k = from; k < to; ++k) {
          auto [size, a] = StorageSize(t->fields[k].type);
          // Each field's offset is rounded up to its alignment, then its size added: a Byte then
          // an Int64 end at 16, the record aligned to 8.
          offset = (offset + a - 1) / a * a + size;
          align = std::max(align, a);
        }
        return offset;
      };
      size_t fixed = std::min(t->variantFrom, t->fields.size());
      int64_t end = layOut(0, fixed, 0), fixedEnd = end;
      // With variantFrom set but no variant ranges, the remaining fields simply follow the fixed
      // part.
      if (fixed < t->fields.size() && t->variants.empty())
        end = layOut(fixed, t->fields.size(), end);
      // Every variant starts where the fixed part ends, and the record's size is the largest end,
      // rounded up to the record's alignment.
      for (const auto& [from, to] : t->variants) end = std::max(end, layOut(from, to, fixedEnd));
      return {(end + align - 1) / align * align, align};
    }
    default:  // strings, dynamic arrays, objects: one pointer
      return {8, 8};
  }
}

}  // namespace orvane::script
