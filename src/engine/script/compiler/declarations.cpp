#include <algorithm>

#include "engine/script/ascii.h"
#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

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
  if (Accept(Tok::KwUses)) {
    for (;;) {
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
  ParseDeclarations(true);
  CheckMethodsDefined();
  for (auto& scope : scopes_)
    for (auto& [key, s] : scope)
      if (s.kind == SymKind::Routine && !prog_.functions[s.func]->defined)
        throw CompileError("Unsatisfied forward or external declaration: '" + s.name + "'", s.line,
                           s.column);
  if (!Is(Tok::KwBegin)) Expected("'begin'");
  fs_ = &mainFs_;
  SetPos(Cur());
  Block();
  CheckLabels();
  PatchList(mainFs_.exitJumps);
  Emit(Op::Ret);
  if (!Is(Tok::Dot)) Expected("'.'");
  prog_.globalCount = mainFs_.fn->frameSize;
  mainFs_.fn->defined = true;
}

void Compiler::ParseDeclarations(bool global) {
  (void)global;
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
  if (t->kind == TK::Set && Is(Tok::LBracket)) {
    const Token& at = Cur();
    return Coerce(SetConstructor(at), t, at);
  }
  if (t->kind == TK::Record && Is(Tok::LParen)) {
    // (Field: value; Field: value)
    ++p_;
    int obj = Temp(true);
    Emit(Op::InitObj, obj, 0, LayoutIndex(LayoutFor(t)));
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
  const Type* vt = nullptr;
  const Token& at = Cur();
  ConstVal v = ParseConstExpr(vt);
  Operand o;
  o.type = vt;
  o.isConst = true;
  o.k = v;
  return Coerce(o, t, at);
}

void Compiler::ParseTypeSection() {
  std::vector<const Token*> forwardClasses;
  inTypeSection_ = true;
  while (Is(Tok::Ident) && !SectionEnds()) {
    const Token& nt = Cur();
    std::string name = ExpectIdent();
    Expect(Tok::Eq);
    auto classParent = [&] {  // class(TSomething) with a class, not an exception, inside
      if (Peek().kind != Tok::LParen) return true;
      Symbol* ps = Lookup(Peek(2).key);
      return ps && ps->kind == SymKind::Type && ps->type->kind == TK::Class;
    };
    if (IsIdent("class") && classParent()) {
      // A class of the program's own, or its forward declaration `TNode = class;`.
      const Token& ct = Cur();
      ++p_;
      if (IsIdent("of")) FailAt(ct, "Class references are not supported");
      auto prev = scopes_.back().find(LowerAscii(name));
      Type* t = nullptr;
      if (prev != scopes_.back().end() && prev->second.kind == SymKind::Type &&
          prev->second.type->kind == TK::Class && !prev->second.type->classDef->complete)
        t = const_cast<Type*>(prev->second.type);
      if (Is(Tok::Semicolon) && !t) {
        Declare(nt, name, SymKind::Type).type = ForwardClass(name);
        forwardClasses.push_back(&nt);
        ++p_;
        continue;
      }
      if (!t) {
        t = ForwardClass(name);
        Declare(nt, name, SymKind::Type).type = t;
      }
      ParseClassType(t, nt);
      Expect(Tok::Semicolon);
      continue;
    }
    if (IsIdent("class") && Peek().kind == Tok::LParen) {
      // An exception class of the program's own: EMyError = class(Exception);
      ++p_;
      Expect(Tok::LParen);
      const Token& pt = Cur();
      Symbol* parent = Lookup(pt.key);
      ExpectIdent();
      if (!parent || parent->kind != SymKind::Type || parent->type->kind != TK::Exception)
        FailAt(pt, parent ? "Class type expected but '" + pt.text + "' found"
                          : "Undeclared identifier: '" + pt.text + "'");
      Expect(Tok::RParen);
      Type* et = NewType(TK::Exception, name);
      et->exceptionClass = static_cast<int>(prog_.exceptionClasses.size());
      prog_.exceptionClasses.push_back({name, parent->type->exceptionClass});
      et->fields = parent->type->fields;
      et->fieldProperties = parent->type->fieldProperties;
      et->exceptionParent = parent->type;
      if (!Is(Tok::Semicolon)) ParseExceptionFields(et);
      // Also a class without a body of its own: its objects hold the fields it inherits.
      BuildExceptionLayout(et);
      Symbol& s = Declare(nt, name, SymKind::Type);
      s.type = et;
      Expect(Tok::Semicolon);
      continue;
    }
    if (IsIdent("packed") && Peek().kind == Tok::KwRecord) ++p_;
    if (Is(Tok::KwRecord)) {
      // Known by its name from here on: its methods take and give records of its type.
      Symbol& s = Declare(nt, name, SymKind::Type);
      s.type = NewType(TK::Record, name);
      ParseRecordType(name, const_cast<Type*>(s.type));
      Expect(Tok::Semicolon);
      continue;
    }
    const Type* t = ParseType(name);
    // An alias keeps the original type; a new structure takes the declared name.
    Symbol& s = Declare(nt, name, SymKind::Type);
    s.type = t;
    Expect(Tok::Semicolon);
  }
  inTypeSection_ = false;
  ResolvePointers();
  for (const Token* f : forwardClasses) {
    const Symbol* fs = Lookup(f->key);
    if (fs && fs->type->kind == TK::Class && !fs->type->classDef->complete)
      FailAt(*f, "Type '" + f->text + "' is not completely defined");
  }
}

const Type* Compiler::ParseTypeRef() {
  const Token& at = Cur();
  if (!Is(Tok::Ident)) Expected("Type identifier");
  Symbol* s = Lookup(at.key);
  if (at.key == "tarray" && Peek().kind == Tok::Less &&
      (!s || s->kind != SymKind::Type)) {  // TArray<T>: Delphi's name for array of T
    p_ += 2;
    const Type* elem = ParseType();
    Expect(Tok::Greater);
    return DynArrayOf(elem);
  }
  if (!s) FailAt(at, UndeclaredMessage(at));
  if (s->kind != SymKind::Type) FailAt(at, "Type identifier expected");
  ++p_;
  if (s->type->kind == TK::String && Accept(Tok::LBracket)) {  // String[20]
    const Token& lt = Cur();
    const Type* ty = nullptr;
    ConstVal n = ParseConstExpr(ty);
    Expect(Tok::RBracket);
    if (ty->kind != TK::Int || n.i < 1 || n.i > 255)
      FailAt(lt, "String length must be from 1 to 255");
    const Type*& t = shortStrings_[n.i];
    if (!t) {
      Type* st = NewType(TK::String, "String[" + std::to_string(n.i) + "]");
      st->maxLength = static_cast<int>(n.i);
      t = st;
    }
    return t;
  }
  return s->type;
}

const Type* Compiler::ParseType(const std::string& name) {
  DepthGuard guard(*this);
  // TMeters = type Double: a type of its own in compiled Pascal; here the same as Double.
  if (Is(Tok::KwType) && Peek().kind == Tok::Ident) ++p_;
  const Token& at = Cur();
  if (IsIdent("packed")) ++p_;
  if (Is(Tok::KwArray)) return ParseArrayType(name);
  if (Is(Tok::KwRecord)) return ParseRecordType(name);
  if (Is(Tok::KwSet)) {
    ++p_;
    Expect(Tok::KwOf);
    const Token& et = Cur();
    const Type* elem = ParseType();
    if (!elem->IsOrdinal() || elem->low < 0 || elem->high > 255)
      FailAt(et, "Sets may only have at most 256 elements of ordinal values 0..255");
    return SetOf(elem);
  }
  if (Is(Tok::Caret)) return ParsePointerType(name);
  if (Is(Tok::KwProcedure) || Is(Tok::KwFunction)) return ParseProcType(name);
  if (IsIdent("interface")) FailAt(at, "Interfaces are not supported");
  if (IsIdent("object")) FailAt(at, "Object types are not supported: declare a class");
  if (IsIdent("class"))
    FailAt(at, "A class is declared as a type of its own: type TName = class ... end;");
  if (Is(Tok::LParen)) {
    ++p_;
    Type* t = NewType(TK::Enum, name);
    std::vector<const Token*> names;
    std::vector<int64_t> values;
    for (int64_t next = 0;;) {
      names.push_back(&Cur());
      ExpectIdent();
      if (Accept(Tok::Eq)) {  // (Jan = 1, Feb, Mar): a value given, the next ones follow it
        const Token& vt = Cur();
        const Type* vtType = nullptr;
        ConstVal v = ParseConstExpr(vtType);
        if (vtType->kind != TK::Int || v.i < 0 || v.i > 65535)
          FailAt(vt, "An enumeration value must be a whole number from 0 to 65535");
        next = v.i;
      }
      if (next > 65535)
        FailAt(*names.back(), "An enumeration value must be a whole number from 0 to 65535");
      values.push_back(next++);
      if (!Accept(Tok::Comma)) break;
    }
    Expect(Tok::RParen);
    t->low = *std::min_element(values.begin(), values.end());
    t->high = *std::max_element(values.begin(), values.end());
    // The names by value; a value no name has is written as its number.
    t->enumNames.assign(static_cast<size_t>(t->high) + 1, std::string());
    for (size_t k = 0; k < names.size(); ++k) {
      t->enumNames[values[k]] = names[k]->text;
      Symbol& s = Declare(*names[k], names[k]->text, SymKind::Const);
      s.type = t;
      s.value.i = values[k];
    }
    return t;
  }
  if (Is(Tok::Ident)) {
    Symbol* s = Lookup(at.key);
    if (s && s->kind == SymKind::Type) return ParseTypeRef();
    if (at.key == "tarray" && Peek().kind == Tok::Less) return ParseTypeRef();
  }
  // A subrange: constant .. constant
  const Type* lt = nullptr;
  ConstVal lo = ParseConstExpr(lt);
  if (!Is(Tok::DotDot)) FailAt(at, "Type expected");
  ++p_;
  const Type* ht = nullptr;
  const Token& hiTok = Cur();
  ConstVal hi = ParseConstExpr(ht);
  Operand l, h;
  l.type = lt;
  l.isConst = true;
  l.k = lo;
  h.type = ht;
  h.isConst = true;
  h.k = hi;
  if (lt->kind == TK::String) l = Coerce(l, tChar_, at);
  if (ht->kind == TK::String) h = Coerce(h, tChar_, hiTok);
  return MakeSubrange(l, h, name);
}

const Type* Compiler::MakeSubrange(const Operand& lo, const Operand& hi, const std::string& name) {
  if (!lo.type->IsOrdinal() || !SameType(lo.type, hi.type)) Fail("Ordinal type required");
  if (lo.k.i > hi.k.i) Fail("Low bound exceeds high bound");
  Type* t = NewType(lo.type->kind, name);
  *t = *lo.type;
  t->name = name;
  t->layout = nullptr;
  t->low = lo.k.i;
  t->high = hi.k.i;
  if (lo.type->kind == TK::Int) {
    if (t->low >= 0 && t->high <= 255)
      t->bits = 8, t->isSigned = false;
    else if (t->low >= -128 && t->high <= 127)
      t->bits = 8, t->isSigned = true;
    else if (t->low >= 0 && t->high <= 65535)
      t->bits = 16, t->isSigned = false;
    else if (t->low >= -32768 && t->high <= 32767)
      t->bits = 16, t->isSigned = true;
    else if (t->low >= INT32_MIN && t->high <= INT32_MAX)
      t->bits = 32, t->isSigned = true;
    else
      t->bits = 64, t->isSigned = true;
  }
  if (lo.type->kind == TK::Enum) t->enumBase = lo.type->enumBase ? lo.type->enumBase : lo.type;
  return t;
}

const Type* Compiler::ParseArrayType(const std::string& name) {
  const Token& at = Cur();
  Expect(Tok::KwArray);
  if (Accept(Tok::KwOf)) {
    const Type* elem = ParseType();
    Type* t = NewType(TK::DynArray, name);
    t->elem = elem;
    LayoutFor(t);
    return t;
  }
  Expect(Tok::LBracket);
  std::vector<const Type*> indexes;
  for (;;) {
    const Token& it = Cur();
    const Type* idx = nullptr;
    Symbol* s = Is(Tok::Ident) ? Lookup(it.key) : nullptr;
    if (s && s->kind == SymKind::Type && Peek().kind != Tok::DotDot) {
      idx = ParseTypeRef();
      if (!idx->IsOrdinal()) FailAt(it, "Ordinal type required");
      if (idx->Count() > kMaxArrayLength || idx->Count() <= 0) FailAt(it, "Data type too large");
    } else {
      idx = ParseType();
      if (!idx->IsOrdinal()) FailAt(it, "Ordinal type required");
    }
    if (idx->high - idx->low >= kMaxArrayLength) FailAt(it, "Data type too large");
    indexes.push_back(idx);
    if (!Accept(Tok::Comma)) break;
  }
  Expect(Tok::RBracket);
  Expect(Tok::KwOf);
  const Type* elem = ParseType();
  for (size_t k = indexes.size(); k-- > 0;) {
    Type* t = NewType(TK::Array, k == 0 ? name : "");
    t->elem = elem;
    t->index = indexes[k];
    t->low = indexes[k]->low;
    t->high = indexes[k]->high;
    LayoutFor(t);
    elem = t;
  }
  (void)at;
  return elem;
}

const Type* Compiler::ParseRecordType(const std::string& name, Type* into) {
  Expect(Tok::KwRecord);
  Type* t = into ? into : NewType(TK::Record, name);
  ParseFieldList(t, 0);
  Expect(Tok::KwEnd);
  LayoutFor(t);
  return t;
}

// The fields an exception class adds: EParse = class(Exception) Line: Integer; end.
// They follow the message, the class and the place in the exception object.
void Compiler::ParseExceptionFields(Type* et) {
  while (!Is(Tok::KwEnd)) {
    if (SkipVisibility()) continue;
    if (IsIdent("constructor")) {
      ParseExceptionConstructor(et);
      continue;
    }
    if (IsIdent("property")) {
      ParseExceptionProperty(et);
      continue;
    }
    if (!Is(Tok::Ident) || IsIdent("destructor") ||
        Is(Tok::KwProcedure) || Is(Tok::KwFunction))
      Fail("Exception classes may add fields and constructors only");
    std::vector<const Token*> names = ParseNames();
    const Type* ft = ParseType();
    for (const Token* n : names) {
      if (n->key == "message" || et->FieldIndex(n->key) >= 0)
        FailAt(*n, "Duplicate identifier '" + n->text + "'");
      et->fields.push_back({n->text, n->key, ft});
    }
    Expect(Tok::Semicolon);
  }
  Expect(Tok::KwEnd);
}

// The slots of an exception class's objects: the message, class and place, then its fields
// and those it inherits.
void Compiler::BuildExceptionLayout(Type* et) {
  if (et->fields.empty()) return;
  auto layout = std::make_unique<Layout>(*prog_.exceptionLayout);
  for (const Field& f : et->fields) {
    layout->fieldModes.push_back(f.type->Mode());
    layout->fieldLayouts.push_back(f.type->Mode() == SlotMode::Value || f.type->kind == TK::DynArray
                                       ? LayoutFor(f.type)
                                       : nullptr);
  }
  layout->length = static_cast<int64_t>(layout->fieldModes.size());
  prog_.exceptionLayouts.resize(prog_.exceptionClasses.size());
  prog_.exceptionLayouts[et->exceptionClass] = layout.get();
  prog_.layouts.push_back(std::move(layout));
}

// property Shortfall: Currency read FShortfall [write FShortfall]; in an exception class:
// another name for a field.
void Compiler::ParseExceptionProperty(Type* et) {
  ++p_;
  const Token& nt = Cur();
  ExpectIdent();
  Expect(Tok::Colon);
  const Type* pt = ParseTypeRef();
  auto field = [&](const char* word) {
    if (!IsIdent(word)) return -1;
    ++p_;
    const Token& ft = Cur();
    ExpectIdent();
    int f = et->FieldIndex(ft.key);
    if (f < 0)
      FailAt(ft, "An exception class's property reads and writes a field: '" + ft.text +
                     "' is not one");
    if (!SameType(et->fields[f].type, pt)) FailAt(ft, "Incompatible types");
    return f;
  };
  int read = field("read");
  if (read < 0) FailAt(Cur(), "Property '" + nt.text + "' needs a read accessor");
  int write = field("write");
  if (write >= 0 && write != read)
    FailAt(nt, "An exception class's property reads and writes the same field");
  Expect(Tok::Semicolon);
  if (et->FieldIndex(nt.key) >= 0 || et->PropertyOf(nt.key) || nt.key == "message")
    FailAt(nt, "Duplicate identifier '" + nt.text + "'");
  et->fieldProperties.push_back({nt.key, read, write >= 0});
}

// constructor Create(const Msg: string; ACode: Integer); in an exception class.
void Compiler::ParseExceptionConstructor(Type* et) {
  ++p_;
  const Token& nt = Cur();
  ExceptionConstructor c;
  c.name = ExpectIdent();
  c.key = LowerAscii(c.name);
  c.callSig = ParseSignatureRest(false, false);
  Expect(Tok::Semicolon);
  while (IsIdent("overload") || IsIdent("reintroduce")) {
    ++p_;
    Expect(Tok::Semicolon);
  }
  c.sig = std::make_shared<Signature>(*c.callSig);
  Param self;
  self.name = "Self";
  self.type = et;
  self.mode = ParamMode::Value;
  c.sig->params.insert(c.sig->params.begin(), self);
  for (const ExceptionConstructor& own : et->excCtors)
    if (own.key == c.key && own.callSig->params.size() == c.callSig->params.size())
      FailAt(nt, "Identifier redeclared: '" + c.name + "'");
  c.func = NewFunction(et->name + "." + c.name, *c.sig, 1);
  c.line = nt.line;
  c.column = nt.column;
  et->excCtors.push_back(std::move(c));
}

// The constructors named `key` that exception class t or its nearest ancestor with some
// of that name declares.
std::vector<const ExceptionConstructor*> Compiler::ExceptionConstructors(
    const Type* t, const std::string& key) const {
  std::vector<const ExceptionConstructor*> found;
  for (; t && found.empty(); t = t->exceptionParent)
    for (const ExceptionConstructor& c : t->excCtors)
      if (c.key == key) found.push_back(&c);
  return found;
}

// The one of `ctors` whose parameters the argument list ahead fits by count.
const ExceptionConstructor* Compiler::ChooseByCount(
    const std::vector<const ExceptionConstructor*>& ctors, const Token& at) {
  size_t count = ArgumentCountAhead();
  for (const ExceptionConstructor* c : ctors) {
    size_t required = 0;
    for (const Param& p : c->callSig->params) required += !p.hasDefault;
    if (count >= required && count <= c->callSig->params.size()) return c;
  }
  FailAt(at, "There is no overloaded version of '" + ctors.front()->name +
                 "' that can be called with these arguments");
}

// a, b, c:  the names of a declaration, up to its colon.
std::vector<const Token*> Compiler::ParseNames() {
  std::vector<const Token*> names;
  for (;;) {
    names.push_back(&Cur());
    ExpectIdent();
    if (!Accept(Tok::Comma)) break;
  }
  Expect(Tok::Colon);
  return names;
}

// private, public ... in a class or record: accepted, and not enforced.
bool Compiler::SkipVisibility() {
  if (!(IsIdent("private") || IsIdent("protected") || IsIdent("public") || IsIdent("published") ||
        IsIdent("strict")))
    return false;
  ++p_;
  return true;
}

// Whether a value of type `outer` contains one of type `inner` in place (not through a
// reference): a record may not contain itself.
bool Compiler::Holds(const Type* outer, const Type* inner) const {
  if (outer == inner) return true;
  if (outer->kind == TK::Array) return Holds(outer->elem, inner);
  if (outer->kind == TK::Record)
    for (const Field& f : outer->fields)
      if (Holds(f.type, inner)) return true;
  return false;
}

// Fields, then maybe a variant part: `case [tag:] Type of 1: (a: Integer); 2: (b: Real)`.
// Every variant's fields get places of their own, so writing one variant never changes
// what another reads (the storage is not shared, as it is in compiled code).
void Compiler::ParseFieldList(Type* t, int depth) {
  DepthGuard guard(*this);
  auto addField = [&](const Token& n, const Type* ft) {
    if (t->FieldIndex(n.key) >= 0) FailAt(n, "Duplicate identifier '" + n.text + "'");
    if (Holds(ft, t)) FailAt(n, "Type '" + t->name + "' is not yet completely defined");
    t->fields.push_back({n.text, n.key, ft});
  };
  for (;;) {
    const bool ctor = depth == 0 && IsIdent("constructor");
    const bool classMethod =
        depth == 0 && IsIdent("class") &&
        (Peek().kind == Tok::KwFunction || Peek().kind == Tok::KwProcedure ||
         (Peek().kind == Tok::Ident && Peek().key == "operator"));
    if (depth == 0 && (Is(Tok::KwProcedure) || Is(Tok::KwFunction) || ctor || classMethod)) {
      // A method of the record (Delphi's advanced records): Self is the record itself. A
      // constructor fills a new record; a class function has none.
      if (!t->classDef) {
        classDefs_.push_back(std::make_unique<ClassDef>());
        t->classDef = classDefs_.back().get();
        t->classDef->complete = true;
      }
      if (classMethod) ++p_;
      ParseMethodDecl(t, Is(Tok::KwFunction) || IsIdent("operator"), ctor, false, classMethod);
      continue;
    }
    if (depth == 0 && SkipVisibility()) continue;
    if (depth == 0 && (IsIdent("property") || IsIdent("class")))
      Fail("Records may have fields and methods; '" + Cur().text + "' is not supported here");
    if (!Is(Tok::Ident)) break;
    std::vector<const Token*> names = ParseNames();
    const Type* ft = ParseType();
    for (const Token* n : names) addField(*n, ft);
    if (!Accept(Tok::Semicolon)) break;
  }
  if (!Accept(Tok::KwCase)) return;
  const Type* tagType;
  if (Is(Tok::Ident) && Peek().kind == Tok::Colon) {
    const Token& tag = Cur();
    p_ += 2;
    tagType = ParseType();
    addField(tag, tagType);
  } else {
    tagType = ParseType();
  }
  if (!tagType->IsOrdinal()) Fail("Ordinal type required");
  Expect(Tok::KwOf);
  if (depth == 0) t->variantFrom = t->fields.size();
  while (!Is(Tok::KwEnd) && !Is(Tok::RParen)) {
    for (;;) {
      const Type* lt = nullptr;
      ParseConstExpr(lt);
      if (Accept(Tok::DotDot)) ParseConstExpr(lt);
      if (!Accept(Tok::Comma)) break;
    }
    Expect(Tok::Colon);
    Expect(Tok::LParen);
    size_t first = t->fields.size();
    ParseFieldList(t, depth + 1);
    Expect(Tok::RParen);
    if (depth == 0) t->variants.push_back({first, t->fields.size()});
    if (!Accept(Tok::Semicolon)) break;
  }
}

int Compiler::DeclareVariable(const std::string& name, const Type* type, const Token& at) {
  Symbol& s = Declare(at, name, SymKind::Var);
  s.type = type;
  s.level = fs_->level;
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

std::shared_ptr<Signature> Compiler::ParseSignatureRest(bool isFunction, bool) {
  auto sig = std::make_shared<Signature>();
  if (Accept(Tok::LParen)) {
    if (!Is(Tok::RParen)) {
      for (;;) {
        ParamMode mode = ParamMode::Value;
        if (Accept(Tok::KwVar))
          mode = ParamMode::Var;
        else if (Accept(Tok::KwConst))
          mode = ParamMode::Const;
        else if (IsIdent("out")) {
          ++p_;
          mode = ParamMode::Out;
        }
        std::vector<std::string> names;
        for (;;) {
          names.push_back(ExpectIdent());
          if (!Accept(Tok::Comma)) break;
        }
        Expect(Tok::Colon);
        const Type* t;
        if (Is(Tok::KwArray)) {
          const Token& at = Cur();
          ++p_;
          Expect(Tok::KwOf);
          if (Is(Tok::KwConst)) FailAt(at, "'array of const' parameters are not supported");
          t = DynArrayOf(ParseTypeRef());
        } else {
          t = ParseTypeRef();
        }
        Param proto;
        proto.type = t;
        proto.mode = mode;
        if (Is(Tok::Eq)) {
          const Token& eq = Cur();
          ++p_;
          if (names.size() != 1 || mode == ParamMode::Var || mode == ParamMode::Out)
            FailAt(eq, "Default parameter must be by-value or const");
          const Type* dt = nullptr;
          const Token& vt = Cur();
          Operand dv;
          dv.isConst = true;
          dv.k = ParseConstExpr(dt);
          dv.type = dt;
          dv = Coerce(dv, t, vt);
          proto.hasDefault = true;
          proto.defaultValue = dv.k;
          proto.defaultType = dv.type;
        } else if (!sig->params.empty() && sig->params.back().hasDefault) {
          Fail("Default value required for '" + names[0] + "'");
        }
        for (auto& n : names) {
          proto.name = n;
          sig->params.push_back(proto);
        }
        if (!Accept(Tok::Semicolon)) break;
      }
    }
    Expect(Tok::RParen);
  }
  if (isFunction) {
    Expect(Tok::Colon);
    sig->result = ParseTypeRef();
  }
  return sig;
}

void Compiler::ParseRoutine() {
  DepthGuard guard(*this);
  bool isFunction = Is(Tok::KwFunction);
  bool special = Is(Tok::Ident);  // constructor or destructor
  ++p_;
  const Token& nt = Cur();
  std::string name = ExpectIdent();
  if (Is(Tok::Dot)) {
    ParseMethodBody(nt);
    return;
  }
  if (special) FailAt(nt, "Constructors and destructors belong to a class: 'TClass.Name' expected");
  std::string key = LowerAscii(name);
  auto sig = ParseSignatureRest(isFunction, false);
  Expect(Tok::Semicolon);
  bool forward = false, overload = false;
  for (;;) {
    if (IsIdent("forward"))
      forward = true;
    else if (IsIdent("overload"))
      overload = true;
    else if (!(IsIdent("register") || IsIdent("stdcall") || IsIdent("cdecl") || IsIdent("inline") ||
               IsIdent("pascal")))
      break;
    ++p_;
    Expect(Tok::Semicolon);
  }
  Symbol* sym = nullptr;
  auto it = scopes_.back().find(key);
  std::string declKey = key;  // an overload's own key: "name#2" ...
  if (it != scopes_.back().end() && it->second.kind == SymKind::Routine &&
      (overload || !it->second.userOverloads.empty())) {
    // The definition of a forward overload, a repeated declaration, or a new overload.
    Symbol& first = it->second;
    std::vector<Symbol*> same{&first};
    for (const std::string& k : first.userOverloads) same.push_back(&scopes_.back()[k]);
    Symbol* match = nullptr;
    for (Symbol* c : same)
      if (SameSignature(*c->sig, *sig)) match = c;
    if (match && match->forward && !prog_.functions[match->func]->defined && !forward) {
      match->forward = false;
      sym = match;
    } else if (match) {
      FailAt(nt, "Identifier redeclared: '" + name + "'");
    } else {
      declKey = key + "#" + std::to_string(first.userOverloads.size() + 2);
      first.userOverloads.push_back(declKey);
    }
  } else if (it != scopes_.back().end() && it->second.kind == SymKind::Routine &&
             it->second.forward && !prog_.functions[it->second.func]->defined) {
    sym = &it->second;
    if (sym->sig->params.size() != sig->params.size() ||
        sym->sig->IsFunction() != sig->IsFunction())
      FailAt(nt, "Declaration of '" + name + "' differs from previous declaration");
    if (forward) FailAt(nt, "Identifier redeclared: '" + name + "'");
    sym->forward = false;
  }
  if (!sym) {
    if (declKey != key && scopes_.back().count(declKey))
      FailAt(nt, "Identifier redeclared: '" + name + "'");
    Symbol& s = declKey == key ? Declare(nt, name, SymKind::Routine) : scopes_.back()[declKey];
    s.kind = SymKind::Routine;
    s.name = name;
    s.sig = sig;
    s.func = static_cast<int>(prog_.functions.size());
    s.forward = forward;
    s.line = nt.line;
    s.column = nt.column;
    s.level = fs_->level + 1;
    NewFunction(name, *sig, s.level);
    sym = &s;
  }
  if (forward) return;
  CompileBody(sym->func, sym->sig, nt, key, nullptr);
}

// A new function for a routine of signature `sig` at nesting `level` (1: top level).
int Compiler::NewFunction(const std::string& name, const Signature& sig, int level) {
  int index = static_cast<int>(prog_.functions.size());
  prog_.functions.push_back(std::make_unique<Function>());
  Function* fn = prog_.functions.back().get();
  fn->name = name;
  fn->paramCount = static_cast<int>(sig.params.size());
  for (const Param& p : sig.params) {
    bool byRef = p.mode == ParamMode::Var || p.mode == ParamMode::Out;
    SlotMode m = byRef ? SlotMode::Plain : p.type->Mode();
    if (p.mode == ParamMode::Const && m == SlotMode::Value)
      m = SlotMode::Ref;  // shared, never written
    fn->paramModes.push_back(m);
    if (m != SlotMode::Plain) fn->plainParams = false;
  }
  if (level >= 2) {  // nested: the enclosing frame's address comes last
    fn->paramCount++;
    fn->paramModes.push_back(SlotMode::Plain);
  }
  fn->hasResult = sig.IsFunction();
  fn->resultMode = sig.IsFunction() ? sig.result->Mode() : SlotMode::Plain;
  return index;
}

// The declarations and block of a routine. A method's Self (its first parameter) also
// opens its class's members to the body, behind the routine's own names.
void Compiler::CompileBody(int funcIndex, std::shared_ptr<Signature> usedSig, const Token& nt,
                           const std::string& key, const Type* selfClass) {
  FuncState fs;
  fs.fn = prog_.functions[funcIndex].get();
  fs.level = fs_->level + 1;
  fs.parent = fs_;
  fs.resultType = usedSig->result;
  fs.fn->frameSize = 1 + static_cast<int>(usedSig->params.size());
  if (fs.level >= 2) fs.linkReg = fs.fn->frameSize++;
  FuncState* saved = fs_;
  std::string savedKey = currentFuncKey_;
  auto savedWith = std::move(withStack_);
  withStack_.clear();
  fs_ = &fs;
  currentFuncKey_ = key;
  scopes_.emplace_back();
  SetPos(nt);
  if (usedSig->IsFunction()) {
    Symbol& r = Declare(nt, "Result", SymKind::Var);
    r.type = usedSig->result;
    r.reg = 0;
    r.level = fs.level;
    if (usedSig->result->Mode() == SlotMode::Value) {
      Emit(Op::InitObj, 0, 0, LayoutIndex(LayoutFor(usedSig->result)));
    }
  }
  for (size_t k = 0; k < usedSig->params.size(); ++k) {
    const Param& p = usedSig->params[k];
    Symbol& s = Declare(nt, p.name, SymKind::Var);
    s.type = p.type;
    s.reg = 1 + static_cast<int>(k);
    s.level = fs.level;
    s.isRef = p.mode == ParamMode::Var || p.mode == ParamMode::Out;
    s.readOnly = p.mode == ParamMode::Const && !(selfClass && k == 0);  // a record's Self
    if (!s.isRef && p.type->Managed()) fs.fn->managed.push_back(static_cast<uint16_t>(s.reg));
  }
  size_t savedScope = methodScope_;
  if (selfClass) {
    Desig self;
    self.kind = Desig::Local;
    self.a = 1;
    self.type = selfClass;
    self.self = true;
    withStack_.push_back(self);
    methodScope_ = scopes_.size() - 1;
  }
  ParseDeclarations(false);
  if (!Is(Tok::KwBegin)) Expected("'begin'");
  Block();
  CheckLabels();
  PatchList(fs.exitJumps);
  Emit(Op::Ret);
  Expect(Tok::Semicolon);
  fs.fn->defined = true;
  scopes_.pop_back();
  fs_ = saved;
  currentFuncKey_ = savedKey;
  withStack_ = std::move(savedWith);
  methodScope_ = savedScope;
}

}  // namespace orvane::script
