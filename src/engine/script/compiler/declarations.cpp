// The program and its declaration sections: program heading and uses, const (typed
// constants and their initializers) and var.
#include <algorithm>

#include "engine/script/ascii.h"
#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"
#include "engine/script/front/unit_names.h"

namespace orvane::script {

// The host scope is pushed before RegisterHost runs, so host names go into the first scope. The
// program's own declarations then go into a separate scope above it. Function 0 is created here as
// "main" at level 0, and the main block and globals compile into it.
void Compiler::Compile(const std::string& source) {
  toks_ = Tokenize(source);
  p_ = 0;
  prog_.functions.push_back(std::make_unique<Function>());
  mainFs_.fn = prog_.functions[0].get();
  mainFs_.fn->name = "main";
  mainFs_.level = 0;
  fs_ = &mainFs_;
  scopes_.emplace_back();  // host scope
  RegisterHost();
  scopes_.emplace_back();  // program scope
  ParseProgram();
}

void Compiler::ParseProgram() {
  if (Accept(Tok::KwProgram)) {
    ExpectIdent();
    if (Accept(Tok::LParen)) {
      while (!Is(Tok::RParen) && !Is(Tok::End)) ++p_;
      Expect(Tok::RParen);
    }
    Expect(Tok::Semicolon);
  }
  std::vector<std::string> units;
  if (Accept(Tok::KwUses)) {
    for (;;) {
      // The key is read before ExpectIdent consumes the name. For a dotted name only its first
      // identifier is recorded. An `in 'file'` suffix is read and ignored.
      units.push_back(Cur().key);
      ExpectIdent();
      while (Accept(Tok::Dot)) ExpectIdent();
      if (IsIdent("in")) {
        ++p_;
        Expect(Tok::StrLit);
      }
      if (!Accept(Tok::Comma)) break;
    }
    Expect(Tok::Semicolon);
  }
  DropUnitQualifiers(toks_, p_, std::move(units));
  ParseDeclarations(true);
  CheckMethodsDefined();
  // Every routine symbol in every scope must have a body by now. A forward or external declaration
  // that was never followed by one stops compilation here.
  for (auto& scope : scopes_)
    for (auto& [key, s] : scope)
      if (s.kind == SymKind::Routine && !prog_.functions[s.func]->defined)
        throw CompileError("Unsatisfied forward or external declaration: '" + s.name + "'", s.line,
                           s.column);
  if (!Is(Tok::KwBegin)) Expected("'begin'");
  // fs_ is set back to the main function so the block's code is emitted there, whatever routine
  // parsing left in it.
  fs_ = &mainFs_;
  SetPos(Cur());
  Block();
  CheckLabels();
  // Exit statements in the main block jump to the Ret emitted next.
  PatchList(mainFs_.exitJumps);
  Emit(Op::Ret);
  if (!Is(Tok::Dot)) Expected("'.'");
  // Globals live in the main function's frame, so its size, read after the block has allocated its
  // temporaries, is the global count.
  prog_.globalCount = mainFs_.fn->frameSize;
  mainFs_.fn->defined = true;
}

void Compiler::ParseDeclarations(bool global) {
  (void)global;
  // Sections may come in any order and may repeat. The loop ends at the first token that starts no
  // declaration.
  for (;;) {
    switch (Cur().kind) {
      case Tok::KwConst:
        ++p_;
        ParseConstSection();
        break;
      case Tok::KwType:
        ++p_;
        ParseTypeSection();
        break;
      case Tok::KwVar:
        ++p_;
        ParseVarSection(global);
        break;
      case Tok::KwProcedure:
      case Tok::KwFunction:
        ParseRoutine();
        break;
      case Tok::Ident:
        if (IsIdent("constructor") || IsIdent("destructor")) {
          ParseRoutine();
          break;
        }
        // `class` starts a routine only when procedure, function or operator follows it. Otherwise
        // the identifier is tested for `label` and then ends the declarations.
        if (IsIdent("class") &&
            (Peek().kind == Tok::KwProcedure || Peek().kind == Tok::KwFunction ||
             (Peek().kind == Tok::Ident && Peek().key == "operator"))) {
          ++p_;  // class function TFoo.Make: ..., class operator TVec.Add(...)
          ParseRoutine();
          break;
        }
        if (!IsIdent("label")) return;
        ++p_;
        ParseLabelSection();
        break;
      default:
        return;
    }
  }
}

ConstVal Compiler::ParseConstExpr(const Type*& type) {
  const Token& at = Cur();
  size_t codeBefore = fs_->fn->code.size();
  size_t posBefore = fs_->fn->positions.size();
  size_t mark = TempMark();
  Operand o = Expr();
  FreeTemps(mark);
  // A non-constant expression may already have emitted code. That code and its position records
  // are cut back before the error is raised.
  if (!o.isConst) {
    fs_->fn->code.resize(codeBefore);
    fs_->fn->positions.resize(posBefore);
    FailAt(at, "Constant expression expected");
  }
  type = o.type;
  return o.k;
}

void Compiler::ParseConstSection() {
  while (Is(Tok::Ident) && !SectionEnds()) {
    const Token& nt = Cur();
    std::string name = ExpectIdent();
    const Type* setType = nullptr;
    if (Is(Tok::Eq) && Peek().kind == Tok::LBracket) {
      // A constant set, `const Digits = ['0'..'9']`: the type of its first element makes
      // it a typed constant of that set type.
      size_t at = p_;
      p_ += 2;
      const Type* elem = tByte_;
      if (!Is(Tok::RBracket)) ParseConstExpr(elem);
      p_ = at;
      if (!elem->IsOrdinal()) FailAt(Peek(), "Ordinal type required");
      setType = SetOf(elem);
    }
    if (setType || Accept(Tok::Colon)) {
      // A typed constant: a variable with an initial value that the program cannot change.
      const Type* t = setType ? setType : ParseType();
      const Token& eq = Expect(Tok::Eq);
      int reg = DeclareVariable(name, t, nt);
      Symbol* s = Lookup(LowerAscii(name));
      // readOnly is cleared so that Store accepts the initializing write. It is set again
      // afterwards, so later assignments by the program are rejected.
      s->readOnly = false;
      Operand v = ParseInitializer(t);
      Desig d;
      d.kind = Desig::Local;
      d.a = reg;
      d.type = t;
      SetPos(eq);
      Store(d, v, eq);
      s->readOnly = true;
      Expect(Tok::Semicolon);
      continue;
    }
    // An untyped constant gets no register. It lives only as a compile-time value in its symbol.
    Expect(Tok::Eq);
    const Type* t = nullptr;
    ConstVal v = ParseConstExpr(t);
    Symbol& s = Declare(nt, name, SymKind::Const);
    s.type = t;
    s.value = v;
    Expect(Tok::Semicolon);
  }
}

// The initial value of a typed constant or an initialized variable: a constant, or a
// parenthesized list for an array. Elements are stored into a fresh object.
Operand Compiler::ParseInitializer(const Type* t) {
  if (t->kind == TK::Array && Is(Tok::LParen)) {
    ++p_;
    int obj = Temp(true);
    int li = LayoutIndex(LayoutFor(t));
    std::vector<std::pair<Operand, Token>> items;
    // A static array needs exactly high-low+1 elements, with commas between them and none after
    // the last. For array[1..3] the loop reads three items. All items are parsed before InitObj is
    // emitted, so any nested objects' code comes first. The items are then stored at indexes 1, 2
    // and 3.
    for (int64_t k = t->low; k <= t->high; ++k) {
      const Token& et = Cur();
      items.push_back({ParseInitializer(t->elem), et});
      if (k < t->high) Expect(Tok::Comma);
    }
    Expect(Tok::RParen);
    Emit(Op::InitObj, obj, 0, li);
    int64_t k = t->low;
    for (auto& [v, tok] : items) {
      ConstVal ki;
      ki.i = k++;
      Desig ed;
      ed.kind = Desig::Elem;
      ed.a = obj;
      ed.b = ConstReg(t->index, ki);
      ed.type = t->elem;
      Store(ed, v, tok);
    }
    Operand o;
    o.type = t;
    o.reg = obj;
    o.temp = true;
    return o;
  }
  if (t->kind == TK::DynArray && Is(Tok::LBracket)) return ArrayConstructor(t);  // Delphi's
  if (t->kind == TK::DynArray && Is(Tok::LParen)) {
    // a: array of Integer = (1, 2, 3), and ((1, 2), (3, 4)) for an array of arrays
    ++p_;
    std::vector<std::pair<Operand, Token>> items;
    // Any number of elements is allowed, including none with `()`. A trailing comma before ')' is
    // accepted, because the loop rechecks for ')' after each comma.
    while (!Is(Tok::RParen)) {
      const Token& et = Cur();
      items.push_back({ParseInitializer(t->elem), et});
      if (!Accept(Tok::Comma)) break;
    }
    Expect(Tok::RParen);
    return NewArrayOf(t, items);
  }
  if (t->kind == TK::Set && Is(Tok::LBracket)) {
    const Token& at = Cur();
    return Coerce(SetConstructor(at), t, at);
  }
  if (t->kind == TK::Record && Is(Tok::LParen)) {
    // (Field: value; Field: value)
    ++p_;
    int obj = Temp(true);
    Emit(Op::InitObj, obj, 0, LayoutIndex(LayoutFor(t)));
    // Fields are named, may come in any order and are separated by ';'. A trailing ';' is
    // accepted. Fields not mentioned are left as InitObj made them.
    while (!Is(Tok::RParen)) {
      const Token& ft = Cur();
      ExpectIdent();
      int f = t->FieldIndex(ft.key);
      if (f < 0) FailAt(ft, "Undeclared identifier: '" + ft.text + "'");
      Expect(Tok::Colon);
      const Token& vt = Cur();
      Operand v = ParseInitializer(t->fields[f].type);
      Desig fd;
      fd.kind = Desig::Field;
      fd.a = obj;
      fd.b = f;
      fd.type = t->fields[f].type;
      Store(fd, v, vt);
      if (!Accept(Tok::Semicolon)) break;
    }
    Expect(Tok::RParen);
    Operand o;
    o.type = t;
    o.reg = obj;
    o.temp = true;
    return o;
  }
  // Any other form, including an array type not followed by '(', must be a constant expression
  // coerced to t.
  const Type* vt = nullptr;
  const Token& at = Cur();
  ConstVal v = ParseConstExpr(vt);
  Operand o;
  o.type = vt;
  o.isConst = true;
  o.k = v;
  return Coerce(o, t, at);
}

int Compiler::DeclareVariable(const std::string& name, const Type* type, const Token& at) {
  Symbol& s = Declare(at, name, SymKind::Var);
  s.type = type;
  s.level = fs_->level;
  // The register is marked managed when the type is, and belongs to the current function's level.
  s.reg = NewReg(type->Managed());
  // Objects are created where the variable is declared: a routine's declarations run
  // at its entry, the program's at the start of the main block.
  if (type->Mode() == SlotMode::Value) Emit(Op::InitObj, s.reg, 0, LayoutIndex(LayoutFor(type)));
  return s.reg;
}

void Compiler::ParseVarSection(bool) {
  while (Is(Tok::Ident) && !SectionEnds()) {
    std::vector<const Token*> names = ParseNames();
    const Type* t = ParseType();
    std::vector<int> regs;
    for (const Token* n : names) regs.push_back(DeclareVariable(n->text, t, *n));
    if (Is(Tok::Eq)) {
      const Token& eq = Cur();
      ++p_;
      // Only a single name may take an initializer. The error text matches what the parser would
      // otherwise report at the '='.
      if (names.size() != 1) FailAt(eq, "';' expected but '=' found");
      Operand v = ParseInitializer(t);
      Desig d;
      d.kind = Desig::Local;
      d.a = regs[0];
      d.type = t;
      SetPos(eq);
      Store(d, v, eq);
    }
    Expect(Tok::Semicolon);
  }
}

}  // namespace orvane::script
