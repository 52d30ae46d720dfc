// The text routines the compiler compiles itself: Write, Read, Format, Str, Val and
// Concat.
#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"
#include "engine/script/runtime/format.h"

namespace orvane::script {

// Compiles the text routines by parsing their arguments and emitting CallB instructions to library
// routines named by Bi ids. Write and Writeln emit one typed write call per argument, passing
// width and decimals registers that default to a constant -1. Read and Readln read each target
// into a temporary cell whose address goes to the library, then store that cell into the target
// with Store. Format pairs a type-tag constant with each value in a single argument list, Str and
// Val pass their results through library calls into the given variables, and Concat folds string
// additions from left to right.
void Compiler::WriteCall(bool newline, const Token& at) {
  ConstVal none;
  none.i = -1;
  if (Accept(Tok::LParen)) {
    // Writeln(Output, ...): standard output is where Write writes anyway.
    if (IsIdent("output") && !Lookup("output") &&
        (Peek().kind == Tok::Comma || Peek().kind == Tok::RParen)) {
      // Skips the name and any comma after it; a declared symbol called output is written like any
      // other argument.
      ++p_;
      Accept(Tok::Comma);
    }
    if (!Is(Tok::RParen)) {
      for (;;) {
        const Token& argTok = Cur();
        Operand v = Expr();
        // The real byte size is read before any coercion, because the decimals path below replaces
        // v with an Extended.
        const int realBytes = v.RealBytes();
        // Width and decimals start out sharing one register that holds the constant -1, the value
        // passed when a field is left out.
        int width = ConstReg(tInt64_, none), decimals = width;
        if (Accept(Tok::Colon)) {
          Operand w = Expr();
          if (w.type->kind != TK::Int) FailAt(argTok, "Incompatible types");
          width = Materialize(w);
          if (Accept(Tok::Colon)) {
            Operand d = Expr();
            if (d.type->kind != TK::Int) FailAt(argTok, "Incompatible types");
            // Decimals are allowed only after a real or an integer; an integer is then converted
            // to Extended so that it prints as a real, as in Write(3:6:2).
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
        // Each write call passes the value and the width first; some kinds append further
        // arguments below.
        std::vector<int> regs = {reg, width};
        switch (t->kind) {
          case TK::Int:
            id = Bi::WriteInt;
            break;
          case TK::Enum: {
            // Written by name, as Free Pascal does.
            id = Bi::WriteEnum;
            const Type* base = t->enumBase ? t->enumBase : t;
            // Name lists are cached per base type in enumNames_, so each enum's names are copied
            // into the program once, however many writes use them.
            auto& copy = enumNames_[base];
            if (!copy) {
              prog_.enumNames.push_back(
                  std::make_unique<std::vector<std::string>>(base->enumNames));
              copy = prog_.enumNames.back().get();
            }
            ConstVal names;
            // The address of the program-owned copy is passed to the library as an integer
            // constant.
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
            // Reals also pass the decimals register and then a byte-size constant, after the value
            // and the width.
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
        // Each argument's call is emitted before the next argument is parsed, so arguments are
        // written left to right; the call has no result register.
        Emit(Op::CallB, 0, static_cast<int>(id), ArgList(regs));
        if (!Accept(Tok::Comma)) break;
      }
    }
    Expect(Tok::RParen);
  }
  SetPos(at);
  // The line break comes after all the arguments, and is also emitted for a bare Writeln without
  // parentheses.
  if (newline) Emit(Op::CallB, 0, static_cast<int>(Bi::WriteLn), ArgList({}));
}

// Each argument must be an integer, real, string or char variable that can be written to; Readln
// ends with a ReadLn call, even when there are no arguments.
void Compiler::ReadCall(bool newline, const Token& at) {
  SetPos(at);
  if (Accept(Tok::LParen)) {
    if (!Is(Tok::RParen)) {
      for (;;) {
        const Token& argTok = Cur();
        Desig d = ParseDesignator();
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
        // The library call receives the cell's address and a bit limit; Store then converts the
        // cell into the target, such as an Int64 cell into a Byte variable.
        Emit(Op::AddrL, addr, cell);
        // A number that does not fit a variable of 32 bits is bad input, not a wrapped value.
        ConstVal bits;
        bits.i = d.type->kind == TK::Int && d.type->bits <= 32 ? 32 : 64;
        Emit(Op::CallB, 0, static_cast<int>(id), ArgList({addr, ConstReg(tInt64_, bits)}));
        Operand v;
        v.type = cellType;
        v.reg = cell;
        // Each argument is read and stored before the next one is parsed.
        Store(d, v, argTok);
        if (!Accept(Tok::Comma)) break;
      }
    }
    Expect(Tok::RParen);
  }
  if (newline) {
    SetPos(at);
    Emit(Op::CallB, 0, static_cast<int>(Bi::ReadLn), ArgList({}));
  }
}

// The format string is coerced to String, and the values inside the brackets follow it in one
// argument list.
Operand Compiler::FormatCall(const Token& at, int hint) {
  Expect(Tok::LParen);
  const Token& ft = Cur();
  Operand fmt = Coerce(Expr(), tString_, ft);
  std::vector<int> regs = {Materialize(fmt)};
  Expect(Tok::Comma);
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
      // The tag goes in before its value, so the list reads fmt, tag1, v1, tag2, v2 and so on.
      regs.push_back(ConstReg(tInt64_, tag));
      regs.push_back(Materialize(v));
      // The limit counts registers, format string included: 29 pairs make 59 and pass, while a
      // 30th pair makes 61 and fails.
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
  fs_->fn->argLists[al + 1] = 1;
  Emit(Op::CallB, r.reg, static_cast<int>(Bi::Format), al);
  return r;
}

// Str(x[:width[:decimals]], s): the text Write would write.
Operand Compiler::CompileStr(const Token& at, int hint, int) {
  const Token& argTok = OpenArguments();
  Operand v = Expr();
  // -1 marks a width or decimals field that was not given; after parsing, each of these is
  // replaced by a register holding the constant -1.
  int width = -1, decimals = -1;
  ConstVal none;
  none.i = -1;
  if (Accept(Tok::Colon)) {
    width = Materialize(Expr());
    if (Accept(Tok::Colon)) decimals = Materialize(Expr());
  }
  Expect(Tok::Comma);
  const Token& dt = Cur();
  Desig d = ParseDesignator();
  Expect(Tok::RParen);
  // The destination must be a string variable that can be written to.
  if (d.type->kind != TK::String || d.kind == Desig::Value) FailAt(dt, "Variable required");
  if (width < 0) width = ConstReg(tInt64_, none);
  if (decimals < 0) decimals = ConstReg(tInt64_, none);
  Operand text;
  // Integers go to StrInt with the width only; reals go to StrFloat with the width, the decimals
  // and the float code.
  if (v.type->kind == TK::Int) {
    text = LibraryCallAt(at, hint, Bi::StrInt, {Materialize(v), width}, tString_);
  } else if (v.type->kind == TK::Float) {
    ConstVal bytes;
    bytes.i = v.type->FloatCode();
    text = LibraryCallAt(at, hint, Bi::StrFloat,
                         {Materialize(v), width, decimals, ConstReg(tInt64_, bytes)}, tString_);
  } else {
    FailAt(argTok, "Incompatible types");
  }
  hint = -1;
  // Store writes the text into the destination under that variable's own assignment rules.
  Store(d, text, at);
  return NoValue();
}

// Val(s, v, code).
Operand Compiler::CompileVal(const Token& at, int hint, int) {
  const Token& argTok = OpenArguments();
  // The source text is coerced to String, and any error is reported at the first argument.
  Operand text = Coerce(Expr(), tString_, argTok);
  Expect(Tok::Comma);
  const Token& vt = Cur();
  Desig v = ParseDesignator();
  Expect(Tok::Comma);
  const Token& ct = Cur();
  Desig code = ParseDesignator();
  Expect(Tok::RParen);
  // The value variable must be a writable integer or real, and the code variable a writable
  // integer.
  if (v.kind == Desig::Value || !(v.type->kind == TK::Int || v.type->kind == TK::Float))
    FailAt(vt, "Variable required");
  if (code.kind == Desig::Value || code.type->kind != TK::Int) FailAt(ct, "Variable required");
  // Both results go through cells of the widest type, then into the variables.
  const Type* cellType = v.type->kind == TK::Int ? tInt64_ : tExtended_;
  // The cells are plain temporaries whose addresses go to the library; cellType only types the
  // values that are later stored from them.
  int cell = Temp(false), codeCell = Temp(false);
  int a1 = Temp(false), a2 = Temp(false);
  Emit(Op::AddrL, a1, cell);
  Emit(Op::AddrL, a2, codeCell);
  // An integer is read within 32 bits unless the variable has 64: '2147483648' is an
  // error for an Integer, not -2147483648.
  ConstVal bits;
  bits.i = v.type->bits == 64 ? 64 : 32;
  // The call has no result; both results come back through the two addresses and are then stored,
  // value first, each with its variable's own conversion.
  LibraryCallAt(at, hint, v.type->kind == TK::Int ? Bi::ValInt : Bi::ValFloat,
                {Materialize(text), a1, a2, ConstReg(tInt64_, bits)}, tVoid_);
  Operand cv, cc;
  cv.type = cellType;
  cv.reg = cell;
  cc.type = tInt64_;
  cc.reg = codeCell;
  Store(v, cv, vt);
  Store(code, cc, ct);
  return NoValue();
}

// Concat(s1, s2, ...).
Operand Compiler::CompileConcat(const Token&, int, int) {
  const Token& argTok = OpenArguments();
  // The first argument starts the accumulator and each further one is added with string +, so
  // Concat(a, b, c) compiles as (a + b) + c.
  Operand acc = Coerce(Expr(), tString_, argTok);
  while (Accept(Tok::Comma)) {
    const Token& nt = Cur();
    // An error in an addition is reported at the token of the argument being added.
    acc = Binary(Tok::Plus, acc, Coerce(Expr(), tString_, nt), nt, -1);
  }
  Expect(Tok::RParen);
  // With a single argument, the result is that argument coerced to String, with no join emitted.
  return acc;
}

}  // namespace orvane::script
