// Classes of the program's own: fields, methods (virtual, override, abstract),
// constructors and destructors, properties, inherited, is and as. An instance is a counted
// reference like a string, so Free runs the destructor and the memory goes with the last
// reference; what instances hold of each other is freed at the end of the run.
#include <cctype>

#include "engine/script/ascii.h"
#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

namespace {

// Self is always params[0] of a method signature; SameMethodSig drops it before comparing, and
// record methods switch its mode to Const after this returns.
Param SelfParam(const Type* cls) {
  Param p;
  p.name = "Self";
  p.type = cls;
  p.mode = ParamMode::Value;
  return p;
}

}  // namespace

// Must run before any class is declared: the push at 419 has to be the first entry of
// prog_.classes so that index 0 matches cd->id, which FinishClass uses to find its ClassInfo.
void Compiler::DeclareTObject() {
  Type* t = NewType(TK::Class, "TObject");
  classDefs_.push_back(std::make_unique<ClassDef>());
  ClassDef* cd = classDefs_.back().get();
  t->classDef = cd;
  cd->id = 0;
  cd->complete = true;
  // Each TObject method has only Self and func kNoCode, so CallMethod emits no call for it;
  // TObject.Create therefore allocates nothing extra and runs no code.
  auto method = [&](const char* name, bool ctor, bool dtor) {
    auto m = std::make_unique<MethodDef>();
    m->name = name;
    m->key = LowerAscii(name);
    m->sig = std::make_shared<Signature>();
    m->sig->params.push_back(SelfParam(t));
    m->func = ClassInfo::kNoCode;
    m->constructor = ctor;
    m->destructor = dtor;
    m->owner = t;
    cd->methods.push_back(std::move(m));
    return cd->methods.back().get();
  };
  method("Create", true, false);
  MethodDef* destroy = method("Destroy", false, true);
  // EmitFree always calls virtual slot 0, so Destroy must stay there; subclasses copy these slots
  // (469) and an override of Destroy reuses slot 0 (571).
  destroy->slot = 0;
  cd->slots.push_back(destroy);
  // ToString, virtual: the class's name unless a class says otherwise.
  MethodDef* toString = method("ToString", false, false);
  toString->sig->result = tString_;
  toString->slot = 1;
  // kClassName makes CallMethod and InheritedCall emit ClsName in place of a call, so ToString
  // yields the class name without compiled code.
  toString->func = ClassInfo::kClassName;
  cd->slots.push_back(toString);
  // The parent number -1 marks the root; the vtable and layout are filled in by FinishClass.
  prog_.classes.push_back({"TObject", -1, {}, nullptr});
  FinishClass(t);
  tObject_ = t;
  scopes_[0]["tobject"] = Symbol(SymKind::Type, "TObject");
  scopes_[0]["tobject"].type = t;
}

// `TNode = class;`: the type exists, its members follow later in the same section.
Type* Compiler::ForwardClass(const std::string& name) {
  // The new class is incomplete and has no id until ParseClassType runs, so Construct and use as a
  // parent both fail for it meanwhile; the parent set here is replaced there.
  Type* t = NewType(TK::Class, name);
  classDefs_.push_back(std::make_unique<ClassDef>());
  t->classDef = classDefs_.back().get();
  t->classDef->parent = tObject_;
  return t;
}

// Methods match by their parameters after Self, whose class differs down the hierarchy.
bool Compiler::SameMethodSig(const Signature& a, const Signature& b) const {
  // Works on copies so the stored signatures keep Self. Example: TBase.Foo(Self: TBase; x:
  // Integer) and TChild.Foo(Self: TChild; x: Integer) both reduce to (x: Integer) and match.
  Signature x = a, y = b;
  if (!x.params.empty()) x.params.erase(x.params.begin());
  if (!y.params.empty()) y.params.erase(y.params.begin());
  return SameSignature(x, y);
}

// A class counts as descending from itself; the walk ends after TObject, whose parent is null.
bool Compiler::DescendsFrom(const Type* cls, const Type* ancestor) const {
  for (; cls; cls = cls->classDef->parent)
    if (cls == ancestor) return true;
  return false;
}

// class [(Parent)] members end
void Compiler::ParseClassType(Type* t, const Token& at) {
  ClassDef* cd = t->classDef;
  // A forward-declared class is still incomplete here, so its full declaration passes; a second
  // full one fails.
  if (cd->complete) FailAt(at, "Identifier redeclared: '" + t->name + "'");
  const Type* parent = tObject_;
  if (Accept(Tok::LParen)) {
    const Token& pt = Cur();
    Symbol* ps = Lookup(pt.key);
    ExpectIdent();
    if (!ps || ps->kind != SymKind::Type || ps->type->kind != TK::Class)
      FailAt(pt, "Class type expected but '" + pt.text + "' found");
    // A forward class cannot be a parent until its own members are declared.
    if (!ps->type->classDef->complete)
      FailAt(pt, "Type '" + pt.text + "' is not yet completely defined");
    parent = ps->type;
    Expect(Tok::RParen);
  }
  cd->parent = parent;
  // The id is the index of the entry pushed next, which FinishClass and NewInst rely on.
  cd->id = static_cast<int>(prog_.classes.size());
  prog_.classes.push_back({t->name, parent->classDef->id, {}, nullptr});
  // Copying the parent's fields and slots first keeps inherited field indexes and virtual slot
  // numbers the same in every descendant; own fields and new slots are appended after them.
  t->fields = parent->fields;
  cd->slots = parent->classDef->slots;
  // The semicolon is left for the caller, and no `end` is expected in this form.
  if (Is(Tok::Semicolon)) {  // class(TParent);  with nothing of its own
    FinishClass(t);
    return;
  }
  for (;;) {
    // Visibility words are skipped; they have no effect on lookup.
    if (IsIdent("private") || IsIdent("protected") || IsIdent("public") || IsIdent("published") ||
        IsIdent("strict")) {
      ++p_;
      continue;
    }
    if (Is(Tok::KwProcedure) || Is(Tok::KwFunction)) {
      ParseMethodDecl(t, Is(Tok::KwFunction), false, false);
      continue;
    }
    if (IsIdent("constructor") || IsIdent("destructor")) {
      ParseMethodDecl(t, false, IsIdent("constructor"), IsIdent("destructor"));
      continue;
    }
    if (IsIdent("property")) {
      ParsePropertyDecl(t);
      continue;
    }
    // Peek tells `class procedure`/`class function` (class methods) from `class var`; any other
    // `class` member is rejected at 501.
    if (IsIdent("class") && (Peek().kind == Tok::KwProcedure || Peek().kind == Tok::KwFunction)) {
      ++p_;
      ParseMethodDecl(t, Is(Tok::KwFunction), false, false, true);
      continue;
    }
    if (IsIdent("class") && Peek().kind == Tok::KwVar) {
      ParseClassVars(t);
      continue;
    }
    if (IsIdent("class")) Fail("Class properties are not supported");
    if (Is(Tok::KwConst) || Is(Tok::KwType))
      Fail("Nested declarations in classes are not supported");
    // A `var` section marker is skipped; the fields after it are parsed like any others.
    if (Is(Tok::KwVar)) {
      ++p_;
      continue;
    }
    // The first token that is not an identifier ends the members, and it must be `end`.
    if (!Is(Tok::Ident)) break;
    std::vector<const Token*> names = ParseNames();
    const Type* ft = ParseType();
    for (const Token* n : names) {
      // HasMember also checks ancestors, so a field cannot reuse a name inherited from a parent.
      if (HasMember(t, n->key)) FailAt(*n, "Duplicate identifier '" + n->text + "'");
      t->fields.push_back({n->text, n->key, ft});
    }
    Expect(Tok::Semicolon);
  }
  Expect(Tok::KwEnd);
  FinishClass(t);
}

void Compiler::ParseMethodDecl(Type* t, bool isFunction, bool ctor, bool dtor, bool classMethod) {
  ClassDef* cd = t->classDef;
  // Operator names are stored under OperatorKey, so they never collide with ordinary methods of
  // the same name.
  const bool isOperator = IsIdent("operator");  // class operator Add(a, b: TVec): TVec
  ++p_;
  const Token& nt = Cur();
  std::string name = ExpectIdent();
  auto sig = ParseSignatureRest(isFunction, false);
  sig->params.insert(sig->params.begin(), SelfParam(t));
  // A record's methods work on the record itself, not on a copy.
  if (t->kind == TK::Record) sig->params[0].mode = ParamMode::Const;
  Expect(Tok::Semicolon);
  auto m = std::make_unique<MethodDef>();
  m->name = name;
  m->key = isOperator ? OperatorKey(name) : LowerAscii(name);
  m->sig = sig;
  m->constructor = ctor;
  m->destructor = dtor;
  m->classMethod = classMethod;
  m->owner = t;
  m->line = nt.line;
  m->column = nt.column;
  bool isVirtual = false, isOverride = false;
  // Each directive is followed by its own semicolon; overload, reintroduce, inline and (for class
  // methods) static are accepted and ignored, and the first other token ends the loop.
  for (;;) {
    if (IsIdent("virtual") || IsIdent("dynamic"))
      isVirtual = true;
    else if (IsIdent("override"))
      isOverride = true;
    else if (IsIdent("abstract"))
      m->abstract = true;
    else if (!(IsIdent("overload") || IsIdent("reintroduce") || IsIdent("inline") ||
               (classMethod && IsIdent("static"))))
      break;
    ++p_;
    Expect(Tok::Semicolon);
  }
  // Only this class's own methods are checked, so overloads with different parameters and
  // overrides of ancestor methods pass.
  for (const auto& own : cd->methods)
    if (own->key == m->key && SameMethodSig(*own->sig, *sig))
      FailAt(nt, "Identifier redeclared: '" + name + "'");
  if (t->FieldIndex(m->key) >= 0) FailAt(nt, "Duplicate identifier '" + name + "'");
  if (m->abstract && !isVirtual && !isOverride) FailAt(nt, "Abstract methods must be virtual");
  if (classMethod && (isVirtual || isOverride))
    FailAt(nt, "Virtual class methods are not supported");
  if (t->kind == TK::Record && (isVirtual || isOverride || m->abstract))
    FailAt(nt, "Record methods cannot be virtual");
  // The override takes the slot of the last ancestor virtual with the same name and parameters
  // after Self; the write at 577 then replaces that entry in this class's copy of the slots.
  if (isOverride) {
    const MethodDef* base = nullptr;
    for (const MethodDef* v : cd->slots)
      if (v->key == m->key && SameMethodSig(*v->sig, *sig)) base = v;
    if (!base)
      FailAt(nt, "There is no method in an ancestor class to be overridden: '" + name + "'");
    m->slot = base->slot;
  } else if (isVirtual) {
    m->slot = static_cast<int>(cd->slots.size());
    cd->slots.push_back(nullptr);
  }
  // An abstract method gets no function; FinishClass stores kAbstract in its vtable entry.
  if (!m->abstract) m->func = NewFunction(t->name + "." + name, *sig, 1);
  if (m->slot >= 0) cd->slots[m->slot] = m.get();
  cd->methods.push_back(std::move(m));
}

// property Name[Index: T]: T read X write Y; default;
void Compiler::ParsePropertyDecl(Type* t) {
  // Skips the `property` word.
  ++p_;
  const Token& nt = Cur();
  PropDef p;
  p.name = ExpectIdent();
  p.key = LowerAscii(p.name);
  if (HasMember(t, p.key)) FailAt(nt, "Duplicate identifier '" + p.name + "'");
  if (Accept(Tok::LBracket)) {
    Accept(Tok::KwConst);  // Values[const Key: string]: the index is passed as the getter takes it
    ExpectIdent();
    Expect(Tok::Colon);
    p.indexType = ParseTypeRef();
    if (!p.indexType->IsOrdinal() && p.indexType->kind != TK::String)
      Fail("Ordinal or string index expected");
    Expect(Tok::RBracket);
  }
  Expect(Tok::Colon);
  p.type = ParseTypeRef();
  // The fixed index is stored as an Integer index, so accessors must take an Integer parameter;
  // ClassMember passes this constant where an indexed property would parse brackets.
  if (IsIdent("index")) {  // property Left: Integer index 0 read GetCoord write SetCoord;
    if (p.indexType) Fail("An indexed property cannot also have an index specifier");
    ++p_;
    const Token& it = Cur();
    const Type* itType = nullptr;
    ConstVal v = ParseConstExpr(itType);
    if (itType->kind != TK::Int) FailAt(it, "Ordinal constant expected");
    p.indexType = tInt_;
    p.fixedIndex = true;
    p.index = v.i;
  }
  // The expected parameter count is Self, plus the index if any, plus the value for a writer: an
  // indexed setter needs 3, a plain getter 1. The first fitting method found, nearest class first,
  // is taken.
  auto accessor = [&](bool write, int& field, const MethodDef*& method) {
    const Token& at = Cur();
    std::string key = Cur().key;
    ExpectIdent();
    int f = t->FieldIndex(key);
    // A field serves only an unindexed property, and only when its type is exactly the property's;
    // otherwise the name is looked up among methods.
    if (f >= 0 && !p.indexType) {
      if (!SameType(t->fields[f].type, p.type)) FailAt(at, "Incompatible types");
      field = f;
      return;
    }
    for (const MethodDef* m : FindMethods(t, key)) {
      size_t want = 1 + (p.indexType ? 1 : 0) + (write ? 1 : 0);
      const auto& ps = m->sig->params;
      if (ps.size() != want) continue;
      if (p.indexType && !SameType(ps[1].type, p.indexType)) continue;
      if (write ? !SameType(ps.back().type, p.type) || m->sig->IsFunction()
                : !m->sig->IsFunction() || !SameType(m->sig->result, p.type))
        continue;
      method = m;
      return;
    }
    FailAt(at, std::string(write ? "Setter" : "Getter") + " of property '" + p.name +
                   "' must be a field or a method of the right type");
  };
  if (IsIdent("read")) {
    ++p_;
    accessor(false, p.readField, p.reader);
  }
  if (IsIdent("write")) {
    ++p_;
    accessor(true, p.writeField, p.writer);
  }
  // A read accessor is required, so a write-only property cannot be declared.
  if (p.readField < 0 && !p.reader) FailAt(nt, "Property '" + p.name + "' needs a read accessor");
  Expect(Tok::Semicolon);
  if (IsIdent("default")) {
    ++p_;
    // A property with a fixed `index` specifier cannot be the default; FindProperty returns the
    // default one when asked with an empty key.
    if (!p.indexType || p.fixedIndex) Fail("Only an indexed property can be the default");
    p.isDefault = true;
    Expect(Tok::Semicolon);
  }
  t->classDef->props.push_back(p);
}

// Slots are final here: abstract entries become kAbstract and all others keep their function
// index, kNoCode included.
void Compiler::FinishClass(Type* t) {
  ClassDef* cd = t->classDef;
  cd->complete = true;
  ClassInfo& info = prog_.classes[cd->id];
  for (const MethodDef* m : cd->slots)
    info.vtable.push_back(m->abstract ? ClassInfo::kAbstract : m->func);  // kNoCode stays
  // The class's own slot 0 holds its number; the fields follow.
  auto layout = std::make_unique<Layout>();
  layout->isRecord = true;
  // One slot more than the fields, for the class number in slot 0; this is why ClassMember and
  // property access add 1 to field indexes.
  layout->length = static_cast<int64_t>(t->fields.size()) + 1;
  layout->fieldModes.push_back(SlotMode::Plain);
  layout->fieldLayouts.push_back(nullptr);
  for (const Field& f : t->fields) {
    layout->fieldModes.push_back(f.type->Mode());
    // Only value-mode fields and dynamic arrays get a nested layout; the others get null.
    layout->fieldLayouts.push_back(f.type->Mode() == SlotMode::Value || f.type->kind == TK::DynArray
                                       ? LayoutFor(f.type)
                                       : nullptr);
  }
  // prog_.layouts owns the layout; the type and ClassInfo keep plain pointers to it.
  t->layout = layout.get();
  info.layout = layout.get();
  prog_.layouts.push_back(std::move(layout));
}

// Classes are searched nearest first, so an override is found before the method it overrides and
// hides it. Example: TChild.Foo(x: Integer) hides TBase.Foo(x: Integer), while TBase.Foo(s:
// string) is still returned as an overload.
std::vector<const MethodDef*> Compiler::FindMethods(const Type* cls, const std::string& key) const {
  std::vector<const MethodDef*> out;
  for (; cls; cls = cls->classDef->parent) {
    for (const auto& m : cls->classDef->methods)
      if (m->key == key) {
        bool hidden = false;  // an override stands for the method it overrides
        for (const MethodDef* o : out) hidden = hidden || SameMethodSig(*o->sig, *m->sig);
        if (!hidden) out.push_back(m.get());
      }
  }
  return out;
}

// Nearest class first; an empty key returns the first default property up the chain.
const PropDef* Compiler::FindProperty(const Type* cls, const std::string& key) const {
  for (; cls; cls = cls->classDef->parent)
    for (const PropDef& p : cls->classDef->props)
      if (p.key == key || (key.empty() && p.isDefault)) return &p;
  return nullptr;
}

// class var A, B: Integer; C: string;  up to the next member of another kind.
void Compiler::ParseClassVars(Type* t) {
  // Skips `class var`; the loop ends at any non-identifier or at a word that starts another kind
  // of member.
  p_ += 2;
  while (Is(Tok::Ident) && !SkipVisibility() && !IsIdent("property") && !IsIdent("class") &&
         !IsIdent("constructor") && !IsIdent("destructor")) {
    std::vector<const Token*> names = ParseNames();
    const Type* vt = ParseType();
    Expect(Tok::Semicolon);
    if (vt->Mode() == SlotMode::Value)
      FailAt(*names.front(), "A class variable of a record or static array type is not supported");
    for (const Token* n : names) {
      if (HasMember(t, n->key)) FailAt(*n, "Duplicate identifier '" + n->text + "'");
      // The register is taken from the main function's state, so a class variable lives for the
      // whole run wherever the class is declared; fs_ is restored afterwards.
      FuncState* saved = fs_;
      fs_ = &mainFs_;
      int reg = NewReg(vt->Managed());
      fs_ = saved;
      t->classDef->classVars.push_back({n->key, vt, reg});
    }
  }
}

const ClassVar* Compiler::FindClassVar(const Type* cls, const std::string& key) const {
  for (; cls && cls->classDef; cls = cls->classDef->parent)
    for (const ClassVar& v : cls->classDef->classVars)
      if (v.key == key) return &v;
  return nullptr;
}

Desig Compiler::ClassVarDesig(const ClassVar& v) {
  Desig d;
  // From a nested function (level > 0) the main register is reached as a global, from the main
  // level as a local.
  d.kind = fs_->level > 0 ? Desig::Global : Desig::Local;
  d.a = v.reg;
  d.type = v.type;
  return d;
}

bool Compiler::HasMember(const Type* cls, const std::string& key) const {
  // Records without a classDef have only fields; classes also reserve free and classname for
  // ClassMember's built-ins.
  if (!cls->classDef) return cls->FieldIndex(key) >= 0;
  return cls->FieldIndex(key) >= 0 || FindProperty(cls, key) || !FindMethods(cls, key).empty() ||
         FindClassVar(cls, key) ||
         (cls->kind == TK::Class && (key == "free" || key == "classname"));
}

// procedure TFoo.Bar(...); ... begin ... end;
void Compiler::ParseMethodBody(const Token& classTok) {
  // On entry p_ is at the dot after the class name, so p_-2 is the procedure, function or operator
  // keyword; an operator always has a result.
  const bool isOperator = toks_[p_ - 2].kind == Tok::Ident && toks_[p_ - 2].key == "operator";
  bool isFunction = toks_[p_ - 2].kind == Tok::KwFunction || isOperator;
  Symbol* cs = Lookup(classTok.key);
  if (cs && cs->kind == SymKind::Type && cs->type->kind == TK::Exception) {
    ParseExceptionConstructorBody(cs->type, toks_[p_ - 2]);
    return;
  }
  if (!cs || cs->kind != SymKind::Type ||
      (cs->type->kind != TK::Class && !(cs->type->kind == TK::Record && cs->type->classDef)))
    FailAt(classTok, "Class type expected but '" + classTok.text + "' found");
  const Type* cls = cs->type;
  Expect(Tok::Dot);
  const Token& nt = Cur();
  std::string name = ExpectIdent();
  std::string key = isOperator ? OperatorKey(name) : LowerAscii(name);
  // A bare heading such as `procedure TFoo.Bar;` binds to the declared Bar when only one method of
  // that name exists; the declared signature is the one compiled.
  bool bare = !Is(Tok::LParen) && !Is(Tok::Colon);
  auto sig = ParseSignatureRest(isFunction, true);
  sig->params.insert(sig->params.begin(), SelfParam(cls));
  if (cls->kind == TK::Record) sig->params[0].mode = ParamMode::Const;
  Expect(Tok::Semicolon);
  while (IsIdent("overload") || IsIdent("inline")) {
    ++p_;
    Expect(Tok::Semicolon);
  }
  MethodDef* method = nullptr;
  std::vector<MethodDef*> named;
  // Only this class's own methods can get a body here, not inherited ones.
  for (const auto& m : cls->classDef->methods)
    if (m->key == key) named.push_back(m.get());
  for (MethodDef* m : named)
    if (SameMethodSig(*m->sig, *sig) || (bare && named.size() == 1)) method = m;
  if (!method) {
    if (named.empty())
      FailAt(nt,
             "Method identifier expected: '" + name + "' is not declared in '" + cls->name + "'");
    FailAt(nt, "Declaration of '" + name + "' differs from previous declaration");
  }
  if (method->abstract) FailAt(nt, "Abstract methods have no body");
  // A method may get only one body.
  if (prog_.functions[method->func]->defined) FailAt(nt, "Identifier redeclared: '" + name + "'");
  // Saving and restoring lets InheritedCall see the method whose body is being compiled; class
  // methods compile with no Self class.
  const Type* savedClass = selfClass_;
  const MethodDef* savedMethod = selfMethod_;
  selfClass_ = cls;
  selfMethod_ = method;
  CompileBody(method->func, method->sig, nt, key, method->classMethod ? nullptr : cls);
  selfClass_ = savedClass;
  selfMethod_ = savedMethod;
}

// Runs after the whole program: the first exception constructor or method with a function but no
// body throws. Methods whose func is negative are not checked.
void Compiler::CheckMethodsDefined() const {
  for (const auto& t : ownedTypes_)
    for (const ExceptionConstructor& c : t->excCtors)
      if (!prog_.functions[c.func]->defined)
        throw CompileError(
            "Unsatisfied forward or external declaration: '" + t->name + "." + c.name + "'", c.line,
            c.column);
  for (const auto& cd : classDefs_) {
    for (const auto& m : cd->methods)
      if (m->func >= 0 && !prog_.functions[m->func]->defined)
        throw CompileError(
            "Unsatisfied forward or external declaration: '" + m->owner->name + "." + m->name + "'",
            m->line, m->column);
  }
}

}  // namespace orvane::script
