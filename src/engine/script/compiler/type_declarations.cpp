// The type section and the types it declares: aliases, subranges, enumerations, arrays,
// records (with variant parts), and what a record may hold of itself.
#include <algorithm>

#include "engine/script/ascii.h"
#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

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

}  // namespace orvane::script
