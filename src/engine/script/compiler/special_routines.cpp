// The library routines the compiler compiles itself, their arguments fitting no one
// signature: the table of them, and those of ordinals and numbers.
#include <cmath>

#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

// The routines the compiler compiles itself; `form` tells apart the routines one compile
// function serves.
std::span<const SpecialRoutine> Compiler::SpecialRoutines() {
  // Maps each library routine whose arguments fit no single signature to the member function that
  // compiles it, plus a form number that lets one function serve a pair such as Inc and Dec.
  // CallBuiltin dispatches through this table when a symbol carries a special entry, and otherwise
  // falls back to the generic library call. Each compile function parses its own parenthesised
  // arguments through OpenArguments and SoleArgument, checks their types, and folds constants
  // where it can. It then either emits a library call through LibraryCallAt or returns NoValue for
  // routines used as statements. StorageSize supplies the byte sizes that SizeOf reports.
  static const SpecialRoutine table[] = {
      {"Write", &Compiler::CompileWrite, 0},
      {"Writeln", &Compiler::CompileWrite, 1},
      {"Read", &Compiler::CompileRead, 0},
      {"Readln", &Compiler::CompileRead, 1},
      {"Inc", &Compiler::CompileIncDec, 0},
      {"Dec", &Compiler::CompileIncDec, 1},
      {"Ord", &Compiler::CompileOrd, 0},
      {"Chr", &Compiler::CompileChr, 0},
      {"Succ", &Compiler::CompileSuccPred, 0},
      {"Pred", &Compiler::CompileSuccPred, 1},
      {"Odd", &Compiler::CompileOdd, 0},
      {"Abs", &Compiler::CompileAbs, 0},
      {"Sqr", &Compiler::CompileSqr, 0},
      {"Length", &Compiler::CompileBound, kLength},
      {"High", &Compiler::CompileBound, kHigh},
      {"Low", &Compiler::CompileBound, kLow},
      {"SetLength", &Compiler::CompileSetLength, 0},
      {"Copy", &Compiler::CompileCopy, 0},
      {"Format", &Compiler::CompileFormat, 0},
      {"Break", &Compiler::CompileBreak, 1},
      {"Continue", &Compiler::CompileBreak, 0},
      {"Exit", &Compiler::CompileExit, 0},
      {"Random", &Compiler::CompileRandom, 0},
      {"Max", &Compiler::CompileMaxMin, 0},
      {"Min", &Compiler::CompileMaxMin, 1},
      {"Concat", &Compiler::CompileConcat, 0},
      {"Str", &Compiler::CompileStr, 0},
      {"Val", &Compiler::CompileVal, 0},
      {"RandomRange", &Compiler::CompileRandomRange, 0},
      {"SizeOf", &Compiler::CompileSizeOf, 0},
      {"Assigned", &Compiler::CompileAssigned, 0},
      {"Include", &Compiler::CompileIncludeExclude, 0},
      {"Exclude", &Compiler::CompileIncludeExclude, 1},
      {"FreeAndNil", &Compiler::CompileFreeAndNil, 0},
      {"New", &Compiler::CompileNewDispose, 1},
      {"Dispose", &Compiler::CompileNewDispose, 0},
      {"CharInSet", &Compiler::CompileCharInSet, 0},
      {"Delete", &Compiler::CompileDeleteInsert, 0},
      {"Insert", &Compiler::CompileDeleteInsert, 1},
  };
  // The table is a function-local static, so it is built once and the returned span refers to
  // storage that lives for the rest of the program.
  return table;
}

// A call of a library routine: one of the table's, or one the compiler compiles itself.
Operand Compiler::CallBuiltin(Symbol& s, const Token& at, int hint, bool) {
  // A symbol with a special entry is compiled through the pointer-to-member, with the entry's form
  // passed as the third argument: Dec reaches CompileIncDec with form 1.
  if (s.special) return (this->*s.special->compile)(at, hint, s.special->form);
  // Otherwise the symbol's library number is cast to a Bi id and compiled as an ordinary library
  // call.
  return CallLibrary(static_cast<Bi>(s.library), at, hint);
}

// The opening parenthesis of a call's arguments; the first argument's token.
const Token& Compiler::OpenArguments() {
  Expect(Tok::LParen);
  // Returns the token after the parenthesis so that callers can report argument errors at the
  // first argument.
  return Cur();
}

// The last argument: an expression, then the closing parenthesis.
Operand Compiler::SoleArgument(const Token& at) {
  Operand v = Expr();
  Expect(Tok::RParen);
  // Moves the position back to the routine's name, so the code emitted next is attributed to the
  // call rather than to the argument's last token.
  SetPos(at);
  return v;
}

// The result of a routine used as a statement: marked temporary and typed void.
Operand Compiler::NoValue() const {
  Operand o;
  o.temp = true;
  o.type = tVoid_;
  return o;
}

// A library routine called for the routine named at `at`.
Operand Compiler::LibraryCallAt(const Token& at, int hint, Bi id, const std::vector<int>& regs,
                                const Type* result) {
  SetPos(at);
  return LibraryCall(id, regs, result, hint);
}

// Write and Writeln (form 1).
Operand Compiler::CompileWrite(const Token& at, int, int newline) {
  WriteCall(newline, at);
  return NoValue();
}

// Read and Readln (form 1).
Operand Compiler::CompileRead(const Token& at, int, int newline) {
  ReadCall(newline, at);
  return NoValue();
}

Operand Compiler::CompileFormat(const Token& at, int hint, int) {
  return FormatCall(at, hint);
}

// Break (form 1) and Continue.
Operand Compiler::CompileBreak(const Token&, int, int isBreak) {
  BreakContinue(isBreak);
  return NoValue();
}

Operand Compiler::CompileExit(const Token&, int, int) {
  ExitStatement();
  return NoValue();
}

// New (form 1) and Dispose.
Operand Compiler::CompileNewDispose(const Token&, int, int isNew) {
  NewOrDispose(isNew, OpenArguments());
  return NoValue();
}

// Inc(x[, n]) and Dec(x[, n]).
Operand Compiler::CompileIncDec(const Token& at, int, int dec) {
  const Token& argTok = OpenArguments();
  Desig d = ParseDesignator();
  // The target must be an ordinal that can be written to; a Value designator, such as a call
  // result, is rejected.
  if (!d.type->IsOrdinal() || d.kind == Desig::Value) FailAt(argTok, "Variable required");
  // With only one argument the step is the constant 1, typed Int64.
  Operand step;
  step.type = tInt64_;
  step.isConst = true;
  step.k.i = 1;
  if (Accept(Tok::Comma)) {
    const Token& st = Cur();
    step = Expr();
    // Only integer steps are accepted, even when the target is a Char, Bool or enum.
    if (step.type->kind != TK::Int) FailAt(st, "Ordinal type required");
  }
  Expect(Tok::RParen);
  SetPos(at);
  // Dec negates the step, so both routines add: Dec(x, 3) adds -3.
  if (dec) step = Unary(Tok::Minus, step, at, -1);
  // A local variable is incremented in its own register; any other target is loaded, added to and
  // stored back.
  if (d.kind == Desig::Local) {
    Emit(Op::Inc, d.a, Materialize(step));
    // After the in-place add the register is narrowed back to the variable's range: an integer
    // only when NarrowCode gives a non-zero code, Bool and other non-integer ordinals with fixed
    // codes chosen by kind.
    int code = NarrowCode(d.type);
    if (code && d.type->kind == TK::Int)
      Emit(Op::Narrow, d.a, d.a, code);
    else if (d.type->kind != TK::Int)
      Emit(Op::Narrow, d.a, d.a, d.type->kind == TK::Bool ? 0 : 2);
  } else {
    Operand cur = Load(d);
    Operand v = cur;
    // The loaded value is viewed as Int64, so Binary adds in 64 bits whatever the target's own
    // type.
    v.type = tInt64_;
    Operand sum = Binary(Tok::Plus, v, step, at, -1);
    // An integer sum stays Int64 and Store converts it to the target; other ordinals take the
    // target's type back.
    sum.type = d.type->kind == TK::Int ? tInt64_ : d.type;
    // A Char sum is narrowed into a fresh temporary before it is stored, with the same code
    // CompileChr uses.
    if (d.type->kind == TK::Char) {
      int t = Temp(false);
      Emit(Op::Narrow, t, sum.reg, 2);
      sum.reg = t;
    }
    Store(d, sum, at);
  }
  return NoValue();
}

Operand Compiler::CompileOrd(const Token& at, int, int) {
  const Token& argTok = OpenArguments();
  Operand v = SoleArgument(at);
  const Type* t = v.type;
  if (!t->IsOrdinal()) FailAt(argTok, "Ordinal type required");
  // Ord only retypes the operand and emits nothing: Int64 for a 64-bit integer, tInt_ for
  // everything else, including Char, Bool and enums.
  v.type = t->kind == TK::Int && t->bits == 64 ? tInt64_ : tInt_;
  return v;
}

Operand Compiler::CompileChr(const Token& at, int hint, int) {
  const Token& argTok = OpenArguments();
  Operand v = SoleArgument(at);
  const Type* t = v.type;
  // Only integer arguments are accepted; a Char argument fails with the Integer mismatch message.
  if (t->kind != TK::Int) FailAt(argTok, "Incompatible types: 'Integer' and '" + TypeName(t) + "'");
  if (v.isConst) {
    // A constant folds by keeping its low eight bits: Chr(321) becomes the character with code 65.
    v.k.i &= 0xFF;
    v.type = tChar_;
    return v;
  }
  Operand r;
  r.type = tChar_;
  // A run-time value is narrowed into the register that Dest picks for the hint.
  r.reg = Dest(tChar_, hint);
  r.temp = true;
  Emit(Op::Narrow, r.reg, v.reg, 2);
  return r;
}

// Succ(x) and Pred(x).
Operand Compiler::CompileSuccPred(const Token& at, int, int pred) {
  const Token& argTok = OpenArguments();
  Operand v = SoleArgument(at);
  const Type* t = v.type;
  if (!t->IsOrdinal()) FailAt(argTok, "Ordinal type required");
  Operand one;
  one.type = tInt64_;
  one.isConst = true;
  // The step is +1 or -1 as Int64 and the operand is viewed as Int64, so the addition happens in
  // 64 bits.
  one.k.i = pred ? -1 : 1;
  Operand x = v;
  x.type = tInt64_;
  Operand r = Binary(Tok::Plus, x, one, at, -1);
  if (r.isConst) {  // constants fold in 64 bits: Succ(High(Integer)) is 2147483648
    r.type = t->kind == TK::Int ? tInt64_ : t;
    return r;
  }
  // A run-time result of an integer narrower than 64 bits is wrapped to the argument's width, but
  // only when NarrowCode gives a code.
  if (t->kind == TK::Int && t->bits < 64 && NarrowCode(t))
    r.reg = NarrowTemp(r, Materialize(r), NarrowCode(t));  // Pred of a Byte 0 is 255
  // A 64-bit integer result is typed Int64; enums, chars and narrower integers take the argument's
  // type, so the Succ of an enum value stays in that enum.
  r.type = t->kind == TK::Int && t->bits == 64 ? tInt64_ : t;
  return r;
}

Operand Compiler::CompileOdd(const Token& at, int, int) {
  const Token& argTok = OpenArguments();
  Operand v = SoleArgument(at);
  const Type* t = v.type;
  if (t->kind != TK::Int) FailAt(argTok, "Ordinal type required");
  Operand one;
  one.type = tInt64_;
  one.isConst = true;
  one.k.i = 1;
  // Odd ANDs the argument with 1 and retypes the result as Bool: Odd(7) computes 7 and 1, which is
  // 1.
  Operand r = Binary(Tok::KwAnd, v, one, at, -1);
  r.type = tBool_;
  return r;
}

Operand Compiler::CompileAbs(const Token& at, int hint, int) {
  const Token& argTok = OpenArguments();
  Operand v = SoleArgument(at);
  const Type* t = v.type;
  if (t->kind == TK::Int) {
    if (v.isConst) {
      // Low(Int64) has no positive counterpart: it stays itself, as at run time.
      v.k.i = v.k.i < 0 ? static_cast<int64_t>(0 - static_cast<uint64_t>(v.k.i)) : v.k.i;
      return v;
    }
    // A run-time integer goes to the AbsI library routine and yields Int64 whatever the argument's
    // width.
    return LibraryCallAt(at, hint, Bi::AbsI, {v.reg}, tInt64_);
  }
  if (t->kind == TK::Float) {
    if (v.isConst) {
      // A real constant folds with fabs and keeps its own type.
      v.k.e = std::fabs(v.k.e);
      return v;
    }
    return LibraryCallAt(at, hint, Bi::AbsF, {v.reg}, tExtended_);
  }
  // Any other kind, such as Char or String, is rejected.
  FailAt(argTok, "Incompatible types");
}

Operand Compiler::CompileSqr(const Token& at, int hint, int) {
  const Token& argTok = OpenArguments();
  Operand v = SoleArgument(at);
  const Type* t = v.type;
  if (!t->IsNumeric()) FailAt(argTok, "Incompatible types");
  // Sqr multiplies the operand by itself, so Binary decides the result type and any folding:
  // Sqr(3) is 3 * 3.
  return Binary(Tok::Star, v, v, at, hint);
}

// Max(a, b) and Min(a, b): of integers an integer, else a real.
Operand Compiler::CompileMaxMin(const Token& at, int hint, int min) {
  const Token& argTok = OpenArguments();
  Operand a = Expr();
  Expect(Tok::Comma);
  const Token& bt = Cur();
  Operand b = Expr();
  Expect(Tok::RParen);
  // Both arguments must be numeric; the error is reported at the second argument.
  if (!a.type->IsNumeric() || !b.type->IsNumeric()) FailAt(bt, "Incompatible types");
  // Two integers go to the integer routines with an Int64 result; if either is real, both become
  // Extended, so Max(1, 2.5) gives 2.5 as Extended.
  if (a.type->kind == TK::Int && b.type->kind == TK::Int)
    return LibraryCallAt(at, hint, min ? Bi::Min : Bi::Max, {Materialize(a), Materialize(b)},
                         tInt64_);
  // Each side is coerced at its own token, so a failed conversion is reported where that argument
  // begins.
  a = Coerce(a, tExtended_, argTok);
  b = Coerce(b, tExtended_, bt);
  return LibraryCallAt(at, hint, min ? Bi::MinF : Bi::MaxF, {Materialize(a), Materialize(b)},
                       tExtended_);
}

// Random and Random(n).
Operand Compiler::CompileRandom(const Token& at, int hint, int) {
  // Without parentheses Random yields an Extended; with an integer argument it calls RandomInt and
  // yields Int64.
  if (Accept(Tok::LParen)) {
    const Token& argTok = Cur();
    Operand n = Expr();
    Expect(Tok::RParen);
    if (n.type->kind != TK::Int)
      FailAt(argTok, "Incompatible types: 'Integer' and '" + TypeName(n.type) + "'");
    return LibraryCallAt(at, hint, Bi::RandomInt, {Materialize(n)}, tInt64_);
  }
  return LibraryCallAt(at, hint, Bi::Random, {}, tExtended_);
}

Operand Compiler::CompileRandomRange(const Token& at, int hint, int) {
  const Token& argTok = OpenArguments();
  Operand a = Expr();
  Expect(Tok::Comma);
  Operand b = Expr();
  Expect(Tok::RParen);
  if (a.type->kind != TK::Int || b.type->kind != TK::Int) FailAt(argTok, "Incompatible types");
  // From the smaller bound up to, but excluding, the larger.
  int lo = Temp(false), span = Temp(false);
  // Each bound is materialised once and the registers feed both Min and Max, so each argument
  // expression is evaluated only once.
  int ra = Materialize(a), rb = Materialize(b);
  Operand mn = LibraryCallAt(at, hint, Bi::Min, {ra, rb}, tInt64_);
  // The minimum is copied into lo, a temporary of its own, before the Max and RandomInt calls,
  // which receive the same hint as the Min call.
  Emit(Op::Mov, lo, mn.reg);
  Operand hi = LibraryCallAt(at, hint, Bi::Max, {ra, rb}, tInt64_);
  // span is the width of the range: RandomRange(8, 3) gives lo 3 and span 5.
  Emit(Op::Sub, span, hi.reg, lo);
  Operand rnd = LibraryCallAt(at, hint, Bi::RandomInt, {span}, tInt64_);
  Operand r;
  r.type = tInt64_;
  r.reg = Dest(tInt64_, hint);
  r.temp = true;
  Emit(Op::Add, r.reg, rnd.reg, lo);
  return r;
}

Operand Compiler::CompileSizeOf(const Token&, int, int) {
  OpenArguments();
  const Type* t = nullptr;
  // An identifier that names a type and is directly followed by ')' is taken as that type;
  // anything else, including a type name followed by more tokens, is compiled as an expression and
  // only its type is kept.
  if (Is(Tok::Ident)) {
    Symbol* ts = Lookup(Cur().key);
    if (ts && ts->kind == SymKind::Type && Peek().kind == Tok::RParen) {
      // Consumes the type name so that the Expect below finds the parenthesis.
      ++p_;
      t = ts->type;
    }
  }
  if (!t) t = Expr().type;
  Expect(Tok::RParen);
  Operand r;
  r.type = tInt_;
  r.isConst = true;
  // The result is a tInt_ constant, the size half of StorageSize: SizeOf a 32-bit integer is 4.
  r.k.i = StorageSize(t).first;
  return r;
}

Operand Compiler::CompileAssigned(const Token& at, int hint, int) {
  const Token& argTok = OpenArguments();
  Operand v = Expr();
  Expect(Tok::RParen);
  SetPos(at);
  // Pointers, procedure values and exception objects are compared not-equal against a constant
  // typed as the operand itself.
  if (v.type->kind == TK::Pointer || v.type->kind == TK::Proc || v.type->kind == TK::Exception) {
    Operand nil;
    nil.type = v.type;
    nil.reg = ConstReg(tString_, ConstVal{});
    return Binary(Tok::NotEq, v, nil, at, hint);
  }
  // Apart from those, only dynamic arrays and classes are accepted; anything else fails at the
  // first argument.
  if (v.type->kind != TK::DynArray && v.type->kind != TK::Class)
    FailAt(argTok, "Incompatible type for arg no. 1");
  // an empty dynamic array is nil; every instance is a TObject
  int len = Temp(false);
  // A class is tested through IsCls with operand 0 and a dynamic array through ALen's length;
  // either result is then compared not-equal with the constant zero.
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

// Bytes and alignment of a value of type t as compiled code stores it on x86-64 (what
// SizeOf reports): natural alignment, Extended in 10 bytes aligned to 16 in records.
std::pair<int64_t, int64_t> Compiler::StorageSize(const Type* t) const {
  switch (t->kind) {
    case TK::Int:
      // An integer takes its bit width in bytes as both size and alignment: a 16-bit integer is
      // {2, 2}.
      return {t->bits / 8, t->bits / 8};
    case TK::Bool:
    case TK::Char:
      return {1, 1};
    case TK::String:  // a String[n] is held in place with its length byte
      // A bounded string holds maxLength characters plus the length byte and is byte-aligned, so
      // String[20] is 21 bytes; an unbounded one is a pointer.
      if (t->maxLength > 0) return {t->maxLength + 1, 1};
      return {8, 8};
    case TK::Enum:
      // An enum whose highest value is below 256 takes one byte; any larger one takes four.
      return t->high < 256 ? std::pair<int64_t, int64_t>{1, 1} : std::pair<int64_t, int64_t>{4, 4};
    case TK::Float:
      return t->floatBytes == 10 ? std::pair<int64_t, int64_t>{10, 16}
                                 : std::pair<int64_t, int64_t>{t->floatBytes, t->floatBytes};
    case TK::Set: {
      int64_t top = t->elem ? t->elem->high : 255;
      // A set is sized by its element type's highest ordinal, or by 255 when it has no element
      // type: top 7 gives 1 byte, top 20 gives 4, and top 40 or more gives 32 bytes aligned to 8.
      int64_t bytes = top < 8 ? 1 : top < 16 ? 2 : top < 32 ? 4 : 32;
      return {bytes, bytes == 32 ? 8 : bytes};
    }
    case TK::Array: {
      auto [size, align] = StorageSize(t->elem);
      // An array is its element size times its element count, with the element's alignment.
      return {size * t->Count(), align};
    }
    case TK::Record: {
      // The variants of a variant part overlay each other in compiled code.
      int64_t align = 1;
      auto layOut = [&](size_t from, size_t to, int64_t offset) {
        for (size_t k = from; k < to; ++k) {
          auto [size, a] = StorageSize(t->fields[k].type);
          // Each field starts at the next multiple of its alignment: offset 5 with alignment 4
          // rounds up to 8, then the field's size is added. The record's alignment grows to its
          // largest field's.
          offset = (offset + a - 1) / a * a + size;
          align = std::max(align, a);
        }
        return offset;
      };
      // Fields before variantFrom form the fixed part, which is laid out from offset 0; the index
      // is clamped to the field count.
      size_t fixed = std::min(t->variantFrom, t->fields.size());
      int64_t end = layOut(0, fixed, 0), fixedEnd = end;
      // If fields follow but no variant ranges are recorded, they are laid out one after another
      // behind the fixed part.
      if (fixed < t->fields.size() && t->variants.empty())
        end = layOut(fixed, t->fields.size(), end);
      // Every variant range starts where the fixed part ends, and the record ends where its
      // longest variant does.
      for (const auto& [from, to] : t->variants) end = std::max(end, layOut(from, to, fixedEnd));
      // The total rounds up to the record's alignment: an end of 13 with alignment 8 gives 16.
      return {(end + align - 1) / align * align, align};
    }
    default:  // strings, dynamic arrays, objects: one pointer
      return {8, 8};
  }
}

}  // namespace orvane::script
