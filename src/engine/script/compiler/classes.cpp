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

Param SelfParam(const Type* cls) {
  Param p;
  p.name = "Self";
  p.type = cls;
  p.mode = ParamMode::Value;
  return p;
}

}  // namespace

void Compiler::DeclareTObject() {
  Type* t = NewType(TK::Class, "TObject");
  classDefs_.push_back(std::make_unique<ClassDef>());
  ClassDef* cd = classDefs_.back().get();
  t->classDef = cd;
  cd->id = 0;
  cd->complete = true;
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
  destroy->slot = 0;
  cd->slots.push_back(destroy);
  // ToString, virtual: the class's name unless a class says otherwise.
  MethodDef* toString = method("ToString", false, false);
  toString->sig->result = tString_;
  toString->slot = 1;
  toString->func = ClassInfo::kClassName;
  cd->slots.push_back(toString);
  prog_.classes.push_back({"TObject", -1, {}, nullptr});
  FinishClass(t);
  tObject_ = t;
  scopes_[0]["tobject"] = Symbol(SymKind::Type, "TObject");
  scopes_[0]["tobject"].type = t;
}

// `TNode = class;`: the type exists, its members follow later in the same section.
Type* Compiler::ForwardClass(const std::string& name) {
  Type* t = NewType(TK::Class, name);
  classDefs_.push_back(std::make_unique<ClassDef>());
  t->classDef = classDefs_.back().get();
  t->classDef->parent = tObject_;
  return t;
}

// Methods match by their parameters after Self, whose class differs down the hierarchy.
bool Compiler::SameMethodSig(const Signature& a, const Signature& b) const {
  Signature x = a, y = b;
  if (!x.params.empty()) x.params.erase(x.params.begin());
  if (!y.params.empty()) y.params.erase(y.params.begin());
  return SameSignature(x, y);
}

bool Compiler::DescendsFrom(const Type* cls, const Type* ancestor) const {
  for (; cls; cls = cls->classDef->parent)
    if (cls == ancestor) return true;
  return false;
}

// class [(Parent)] members end
void Compiler::ParseClassType(Type* t, const Token& at) {
  ClassDef* cd = t->classDef;
  if (cd->complete) FailAt(at, "Identifier redeclared: '" + t->name + "'");
  const Type* parent = tObject_;
  if (Accept(Tok::LParen)) {
    const Token& pt = Cur();
    Symbol* ps = Lookup(pt.key);
    ExpectIdent();
    if (!ps || ps->kind != SymKind::Type || ps->type->kind != TK::Class)
      FailAt(pt, "Class type expected but '" + pt.text + "' found");
    if (!ps->type->classDef->complete)
      FailAt(pt, "Type '" + pt.text + "' is not yet completely defined");
    parent = ps->type;
    Expect(Tok::RParen);
  }
  cd->parent = parent;
  cd->id = static_cast<int>(prog_.classes.size());
  prog_.classes.push_back({t->name, parent->classDef->id, {}, nullptr});
  t->fields = parent->fields;
  cd->slots = parent->classDef->slots;
  if (Is(Tok::Semicolon)) {  // class(TParent);  with nothing of its own
    FinishClass(t);
    return;
  }
  for (;;) {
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
    if (Is(Tok::KwVar)) {
      ++p_;
      continue;
    }
    if (!Is(Tok::Ident)) break;
    std::vector<const Token*> names = ParseNames();
    const Type* ft = ParseType();
    for (const Token* n : names) {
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
  for (const auto& own : cd->methods)
    if (own->key == m->key && SameMethodSig(*own->sig, *sig))
      FailAt(nt, "Identifier redeclared: '" + name + "'");
  if (t->FieldIndex(m->key) >= 0) FailAt(nt, "Duplicate identifier '" + name + "'");
  if (m->abstract && !isVirtual && !isOverride) FailAt(nt, "Abstract methods must be virtual");
  if (classMethod && (isVirtual || isOverride))
    FailAt(nt, "Virtual class methods are not supported");
  if (t->kind == TK::Record && (isVirtual || isOverride || m->abstract))
    FailAt(nt, "Record methods cannot be virtual");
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
  if (!m->abstract) m->func = NewFunction(t->name + "." + name, *sig, 1);
  if (m->slot >= 0) cd->slots[m->slot] = m.get();
  cd->methods.push_back(std::move(m));
}

// property Name[Index: T]: T read X write Y; default;
void Compiler::ParsePropertyDecl(Type* t) {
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
  auto accessor = [&](bool write, int& field, const MethodDef*& method) {
    const Token& at = Cur();
    std::string key = Cur().key;
    ExpectIdent();
    int f = t->FieldIndex(key);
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
  if (p.readField < 0 && !p.reader) FailAt(nt, "Property '" + p.name + "' needs a read accessor");
  Expect(Tok::Semicolon);
  if (IsIdent("default")) {
    ++p_;
    if (!p.indexType || p.fixedIndex) Fail("Only an indexed property can be the default");
    p.isDefault = true;
    Expect(Tok::Semicolon);
  }
  t->classDef->props.push_back(p);
}

void Compiler::FinishClass(Type* t) {
  ClassDef* cd = t->classDef;
  cd->complete = true;
  ClassInfo& info = prog_.classes[cd->id];
  for (const MethodDef* m : cd->slots)
    info.vtable.push_back(m->abstract ? ClassInfo::kAbstract : m->func);  // kNoCode stays
  // The class's own slot 0 holds its number; the fields follow.
  auto layout = std::make_unique<Layout>();
  layout->isRecord = true;
  layout->length = static_cast<int64_t>(t->fields.size()) + 1;
  layout->fieldModes.push_back(SlotMode::Plain);
  layout->fieldLayouts.push_back(nullptr);
  for (const Field& f : t->fields) {
    layout->fieldModes.push_back(f.type->Mode());
    layout->fieldLayouts.push_back(f.type->Mode() == SlotMode::Value || f.type->kind == TK::DynArray
                                       ? LayoutFor(f.type)
                                       : nullptr);
  }
  t->layout = layout.get();
  info.layout = layout.get();
  prog_.layouts.push_back(std::move(layout));
}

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

const PropDef* Compiler::FindProperty(const Type* cls, const std::string& key) const {
  for (; cls; cls = cls->classDef->parent)
    for (const PropDef& p : cls->classDef->props)
      if (p.key == key || (key.empty() && p.isDefault)) return &p;
  return nullptr;
}

// class var A, B: Integer; C: string;  up to the next member of another kind.
void Compiler::ParseClassVars(Type* t) {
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
  d.kind = fs_->level > 0 ? Desig::Global : Desig::Local;
  d.a = v.reg;
  d.type = v.type;
  return d;
}

bool Compiler::HasMember(const Type* cls, const std::string& key) const {
  if (!cls->classDef) return cls->FieldIndex(key) >= 0;
  return cls->FieldIndex(key) >= 0 || FindProperty(cls, key) || !FindMethods(cls, key).empty() ||
         FindClassVar(cls, key) ||
         (cls->kind == TK::Class && (key == "free" || key == "classname"));
}

// procedure TFoo.Bar(...); ... begin ... end;
void Compiler::ParseMethodBody(const Token& classTok) {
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
  if (prog_.functions[method->func]->defined) FailAt(nt, "Identifier redeclared: '" + name + "'");
  const Type* savedClass = selfClass_;
  const MethodDef* savedMethod = selfMethod_;
  selfClass_ = cls;
  selfMethod_ = method;
  CompileBody(method->func, method->sig, nt, key, method->classMethod ? nullptr : cls);
  selfClass_ = savedClass;
  selfMethod_ = savedMethod;
}

// constructor EMyError.Create(...); begin inherited Create(Msg); Code := ACode; end;
void Compiler::ParseExceptionConstructorBody(const Type* et, const Token& kind) {
  if (!kind.key.empty() && kind.key != "constructor")
    FailAt(kind, "Exception classes may add fields and constructors only");
  Expect(Tok::Dot);
  const Token& nt = Cur();
  std::string name = ExpectIdent();
  std::string key = LowerAscii(name);
  bool bare = !Is(Tok::LParen);
  auto sig = ParseSignatureRest(false, true);
  Expect(Tok::Semicolon);
  while (IsIdent("overload") || IsIdent("reintroduce")) {
    ++p_;
    Expect(Tok::Semicolon);
  }
  const ExceptionConstructor* c = nullptr;
  size_t named = 0;
  for (const ExceptionConstructor& own : et->excCtors) {
    if (own.key != key) continue;
    ++named;
    if (SameSignature(*own.callSig, *sig)) c = &own;
  }
  if (!c && bare && named == 1)
    for (const ExceptionConstructor& own : et->excCtors)
      if (own.key == key) c = &own;
  if (!c) {
    if (named == 0)
      FailAt(nt,
             "Method identifier expected: '" + name + "' is not declared in '" + et->name + "'");
    FailAt(nt, "Declaration of '" + name + "' differs from previous declaration");
  }
  if (prog_.functions[c->func]->defined) FailAt(nt, "Identifier redeclared: '" + name + "'");
  const Type* saved = excSelf_;
  excSelf_ = et;
  CompileBody(c->func, c->sig, nt, key, et);
  excSelf_ = saved;
}

// inherited Create(Msg) or CreateFmt(Fmt, Args) in an exception class's constructor: the
// parent's own constructor of that name, or the message set as Exception's would.
Operand Compiler::InheritedExceptionCall(const Token& at) {
  SetPos(at);
  ++p_;
  Operand none;
  none.type = tVoid_;
  if (!Is(Tok::Ident)) return none;  // a bare inherited: Exception's has nothing to do
  const Token& nt = Cur();
  Symbol* self = Lookup("self");
  auto parents = ExceptionConstructors(excSelf_->exceptionParent, nt.key);
  if (!parents.empty()) {
    ++p_;
    return CallExceptionConstructor(self->reg, *ChooseByCount(parents, nt), nt);
  }
  if (nt.key != "create" && nt.key != "createfmt")
    FailAt(nt, "Undeclared identifier: '" + nt.text + "'");
  ++p_;
  Operand msg = ExceptionMessage(nt);
  Desig field;
  field.kind = Desig::Field;
  field.a = self->reg;
  field.b = 0;
  field.type = tString_;
  Store(field, msg, nt);
  return none;
}

// The message Exception's own Create(Msg) or CreateFmt(Fmt, [Args]) gives; `m` is the
// name, the parenthesis is next.
Operand Compiler::ExceptionMessage(const Token& m) {
  if (m.key == "createfmt") return FormatCall(m, -1);  // it reads the parenthesis itself
  Expect(Tok::LParen);
  Operand msg = Coerce(Expr(), tString_, m);
  Expect(Tok::RParen);
  return msg;
}

// Runs constructor c on the new exception object in register `self`, with the arguments
// ahead.
Operand Compiler::CallExceptionConstructor(int self, const ExceptionConstructor& c,
                                           const Token& at) {
  size_t backs = writebacks_.size();
  std::vector<int> regs = Arguments(*c.callSig, at);
  regs.insert(regs.begin(), self);
  SetPos(at);
  int guard = GuardWritebacks(backs);
  Emit(Op::Call, 0, c.func, ArgList(regs));
  EmitWritebacks(backs, guard);
  Operand o;
  o.type = tVoid_;
  return o;
}

// A class operator is kept under a name no call can spell.
std::string Compiler::OperatorKey(const std::string& name) {
  return "operator:" + LowerAscii(name);
}

// The class operator of a record among the operand types that takes operands of these
// types, or null.
const MethodDef* Compiler::RecordOperator(const std::string& name,
                                          const std::vector<const Type*>& operands) const {
  for (const Type* t : operands) {
    if (t->kind != TK::Record || !t->classDef) continue;
    for (const MethodDef* m : FindMethods(t, OperatorKey(name))) {
      const auto& ps = m->sig->params;  // Self first
      bool fits = ps.size() == operands.size() + 1 && m->sig->result;
      for (size_t k = 0; fits && k < operands.size(); ++k)
        fits = Assignable(ps[k + 1].type, operands[k]) ||
               ImplicitOperator(ps[k + 1].type, operands[k]) != nullptr;
      if (fits) return m;
    }
  }
  return nullptr;
}

// The class operator Implicit that converts `from` to `to`, or null.
const MethodDef* Compiler::ImplicitOperator(const Type* to, const Type* from) const {
  if (SameType(to, from)) return nullptr;
  for (const Type* owner : {to, from}) {
    if (owner->kind != TK::Record || !owner->classDef) continue;
    for (const MethodDef* m : FindMethods(owner, OperatorKey("Implicit")))
      if (m->sig->params.size() == 2 && SameType(m->sig->result, to) &&
          Assignable(m->sig->params[1].type, from))
        return m;
  }
  return nullptr;
}

// Calls class operator m on the operands.
Operand Compiler::CallOperator(const MethodDef* m, std::vector<Operand> operands,
                               const Token& at, int hint) {
  std::vector<int> regs{ConstReg(tString_, ConstVal{})};  // no Self
  for (size_t k = 0; k < operands.size(); ++k)
    regs.push_back(Materialize(Coerce(operands[k], m->sig->params[k + 1].type, at)));
  SetPos(at);
  Operand o;
  o.type = m->sig->result;
  o.reg = Dest(o.type, hint);
  o.temp = true;
  Emit(Op::Call, o.reg, m->func, ArgList(regs));
  return o;
}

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

// obj.Name: a field, a property, a method call, Free or ClassName. The name is the
// current token.
Desig Compiler::ClassMember(const Desig& obj, const Token& at) {
  const Type* cls = obj.type;
  Operand self = Load(obj);
  int selfReg = Materialize(self);
  const std::string& key = at.key;
  ++p_;
  int f = cls->FieldIndex(key);
  bool isClass = cls->kind == TK::Class;
  if (const ClassVar* v = f < 0 ? FindClassVar(cls, key) : nullptr) return ClassVarDesig(*v);
  if (f >= 0) {
    if (isClass) Emit(Op::ChkNil, selfReg);
    Desig d;
    d.kind = Desig::Field;
    d.a = selfReg;
    d.b = isClass ? f + 1 : f;  // an instance's slot 0 holds its class
    d.type = cls->fields[f].type;
    return d;
  }
  if (const PropDef* p = FindProperty(cls, key)) {
    Desig d;
    d.kind = Desig::ClassProp;
    d.type = p->type;
    d.hostObjReg = selfReg;
    d.prop = p;
    d.b = -1;
    if (p->fixedIndex) {
      ConstVal v;
      v.i = p->index;
      d.b = ConstReg(tInt_, v);
    } else if (p->indexType) {
      Expect(Tok::LBracket);
      const Token& it = Cur();
      d.b = Materialize(Coerce(Expr(), p->indexType, it));
      Expect(Tok::RBracket);
    }
    return d;
  }
  Desig d;
  d.kind = Desig::Value;
  if (isClass && key == "classname" && FindMethods(cls, key).empty()) {
    if (Accept(Tok::LParen)) Expect(Tok::RParen);
    Emit(Op::ChkNil, selfReg);
    d.val.reg = Temp(true);
    d.val.temp = true;
    d.val.type = tString_;
    Emit(Op::ClsName, d.val.reg, selfReg);
    d.type = tString_;
    return d;
  }
  if (isClass && key == "free" && FindMethods(cls, key).empty()) {
    if (Accept(Tok::LParen)) Expect(Tok::RParen);
    EmitFree(selfReg);
    d.type = tVoid_;
    d.val.type = tVoid_;
    return d;
  }
  std::vector<const MethodDef*> methods = FindMethods(cls, key);
  if (methods.empty()) FailAt(at, "Undeclared identifier: '" + at.text + "'");
  d.val = CallMethod(selfReg, methods, at, -1, true);
  d.type = d.val.type;
  return d;
}

// Free: nothing on nil, else the (virtual) destructor.
void Compiler::EmitFree(int objReg) {
  int live = Temp(false);
  Emit(Op::IsCls, live, objReg, 0);
  int skip = Emit(Op::Jf, live);
  Emit(Op::CallV, 0, 0, ArgList({objReg}));
  PatchHere(skip);
}

// A call of one of `methods` (the overloads of one name) on the object in selfReg;
// `dispatch` sends a virtual method to the receiver's class.
Operand Compiler::CallMethod(int selfReg, const std::vector<const MethodDef*>& methods,
                             const Token& at, int hint, bool dispatch) {
  const MethodDef* m = methods.front();
  if (methods.size() > 1) {
    std::vector<const Type*> args = ArgumentTypes();
    int best = -1;
    m = nullptr;
    for (const MethodDef* c : methods) {
      const auto& ps = c->sig->params;
      if (args.size() + 1 > ps.size()) continue;
      int score = 0;
      for (size_t k = 1; k < ps.size() && score >= 0; ++k) {
        if (k - 1 >= args.size()) {
          if (!ps[k].hasDefault) score = -1;
          continue;
        }
        int fit = ArgumentFit(ps[k], args[k - 1]);
        score = fit < 0 ? -1 : score + fit;
      }
      if (score >= 0 && (best < 0 || score < best)) {
        best = score;
        m = c;
      }
    }
    if (!m)
      FailAt(at, "There is no overloaded version of '" + methods.front()->name +
                     "' that can be called with these arguments");
  }
  Signature rest;
  rest.params.assign(m->sig->params.begin() + 1, m->sig->params.end());
  rest.result = m->sig->result;
  std::vector<int> regs{selfReg};
  size_t backs = writebacks_.size();
  for (int r : Arguments(rest, at)) regs.push_back(r);
  SetPos(at);
  Operand o;
  o.type = m->sig->result ? m->sig->result : tVoid_;
  o.reg = m->sig->result ? Dest(o.type, hint) : 0;
  o.temp = true;
  int guard = GuardWritebacks(backs);
  if (m->slot >= 0 && dispatch) {
    Emit(Op::CallV, o.reg, m->slot, ArgList(regs));
  } else if (m->abstract) {
    FailAt(at, "Abstract method '" + m->name + "' cannot be called directly");
  } else if (m->func == ClassInfo::kClassName) {
    Emit(Op::ClsName, o.reg, selfReg);
  } else if (m->func != ClassInfo::kNoCode) {
    Emit(Op::Call, o.reg, m->func, ArgList(regs));
  }
  EmitWritebacks(backs, guard);
  return o;
}

// TFoo.Create(...): a new instance, then its constructor.
Operand Compiler::Construct(const Type* cls, const Token& at, int hint) {
  if (!cls->classDef->complete)
    FailAt(at, "Type '" + cls->name + "' is not yet completely defined");
  std::vector<const MethodDef*> ctors = FindMethods(cls, at.key);
  if (ctors.empty()) FailAt(at, "Undeclared identifier: '" + at.text + "'");
  bool statics = true;
  for (const MethodDef* m : ctors) statics = statics && m->classMethod;
  if (statics) {  // TFoo.Make(...): a class method, with no instance
    ++p_;
    return CallMethod(ConstReg(tString_, ConstVal{}), ctors, at, hint, false);
  }
  for (const MethodDef* m : ctors)
    if (!m->constructor) FailAt(at, "Constructor expected: '" + at.text + "' is a method");
  ++p_;
  Operand o;
  o.type = cls;
  o.reg = Temp(true);
  o.temp = true;
  SetPos(at);
  Emit(Op::NewInst, o.reg, 0, cls->classDef->id);
  // A constructor that raises leaves a half-built object: its destructor runs (it may
  // free what the constructor had made) before the exception goes on.
  int tryAt = Emit(Op::Try);
  CallMethod(o.reg, ctors, at, hint, false);
  OnRaise(tryAt, [&] { EmitFree(o.reg); });
  return o;
}

// inherited Name(args), or a bare `inherited`: the same method of the parent class,
// with this method's own arguments.
Operand Compiler::InheritedCall(const Token& at, int hint) {
  if (excSelf_ && !selfClass_) return InheritedExceptionCall(at);
  if (!selfClass_ || !selfMethod_) FailAt(at, "'inherited' is only allowed in a method");
  ++p_;
  const Type* parent = selfClass_->classDef->parent;
  Symbol* self = Lookup("self");
  int selfReg = self->reg;
  if (Is(Tok::Ident)) {
    const Token& nt = Cur();
    std::vector<const MethodDef*> methods = FindMethods(parent, nt.key);
    if (methods.empty()) FailAt(nt, "Undeclared identifier: '" + nt.text + "'");
    ++p_;
    return CallMethod(selfReg, methods, nt, hint, false);
  }
  Operand o;
  o.type = tVoid_;
  const MethodDef* m = nullptr;
  for (const MethodDef* c : FindMethods(parent, selfMethod_->key))
    if (SameMethodSig(*c->sig, *selfMethod_->sig)) m = c;
  if (!m || m->func == ClassInfo::kNoCode || m->abstract) return o;  // nothing to run
  if (m->func == ClassInfo::kClassName) {  // TObject's ToString
    o.type = tString_;
    o.reg = Dest(tString_, hint);
    o.temp = true;
    Emit(Op::ClsName, o.reg, selfReg);
    return o;
  }
  std::vector<int> regs{selfReg};
  for (size_t k = 1; k < m->sig->params.size(); ++k) {
    Symbol* ps = Lookup(LowerAscii(selfMethod_->sig->params[k].name));
    bool byRef =
        m->sig->params[k].mode == ParamMode::Var || m->sig->params[k].mode == ParamMode::Out;
    if (byRef && !ps->isRef) {
      int t = Temp(false);
      Emit(Op::AddrL, t, ps->reg);
      regs.push_back(t);
    } else {
      regs.push_back(ps->reg);
    }
  }
  SetPos(at);
  o.type = m->sig->result ? m->sig->result : tVoid_;
  o.reg = m->sig->result ? Dest(o.type, hint) : 0;
  o.temp = true;
  Emit(Op::Call, o.reg, m->func, ArgList(regs));
  return o;
}

Operand Compiler::LoadClassProp(const Desig& d, int hint) {
  const PropDef* p = d.prop;
  Operand o;
  o.type = p->type;
  o.temp = true;
  if (p->readField >= 0) {
    Emit(Op::ChkNil, d.hostObjReg);
    o.reg = Dest(p->type, hint);
    Emit(p->type->Managed() ? Op::GetFldM : Op::GetFld, o.reg, d.hostObjReg, p->readField + 1);
    o.temp = o.reg != hint;
    return o;
  }
  std::vector<int> regs{d.hostObjReg};
  if (d.b >= 0) regs.push_back(d.b);
  o.reg = Dest(p->type, hint);
  const MethodDef* m = p->reader;
  if (m->slot >= 0)
    Emit(Op::CallV, o.reg, m->slot, ArgList(regs));
  else
    Emit(Op::Call, o.reg, m->func, ArgList(regs));
  o.temp = o.reg != hint;
  return o;
}

void Compiler::StoreClassProp(const Desig& d, int src, const Token& at) {
  const PropDef* p = d.prop;
  if (p->writeField >= 0) {
    Emit(Op::ChkNil, d.hostObjReg);
    SlotMode mode = p->type->Mode();
    Emit(mode == SlotMode::Plain ? Op::SetFld
         : mode == SlotMode::Ref ? Op::SetFldM
                                 : Op::SetFldC,
         d.hostObjReg, src, p->writeField + 1);
    return;
  }
  if (!p->writer) FailAt(at, "Cannot assign to a read-only property");
  std::vector<int> regs{d.hostObjReg};
  if (d.b >= 0) regs.push_back(d.b);
  regs.push_back(src);
  const MethodDef* m = p->writer;
  if (m->slot >= 0)
    Emit(Op::CallV, 0, m->slot, ArgList(regs));
  else
    Emit(Op::Call, 0, m->func, ArgList(regs));
}

// v is T / v as T, the type being the current token.
Operand Compiler::ClassTest(Operand v, bool cast, const Token& at, int hint) {
  const Token& tt = Cur();
  Symbol* ts = Lookup(tt.key);
  ExpectIdent();
  if (!cast && ts && ts->kind == SymKind::Type && ts->type->kind == TK::Exception &&
      v.type->kind == TK::Exception) {  // E is EConvertError
    Operand o;
    o.type = tBool_;
    o.temp = true;
    o.reg = Dest(tBool_, hint);
    SetPos(at);
    Emit(Op::IsExc, o.reg, Materialize(v), ts->type->exceptionClass);
    return o;
  }
  if (cast && ts && ts->kind == SymKind::Type && ts->type->kind == TK::Exception &&
      v.type->kind == TK::Exception) {  // (E as EConvertError).Message
    Operand o;
    o.type = ts->type;
    o.temp = true;
    o.reg = Temp(true);
    SetPos(at);
    Emit(Op::AsExc, o.reg, Materialize(v), ts->type->exceptionClass);
    return o;
  }
  if (!ts || ts->kind != SymKind::Type || ts->type->kind != TK::Class)
    FailAt(tt, "Class type expected but '" + tt.text + "' found");
  if (v.type->kind != TK::Class) FailAt(at, "Operator not applicable to this operand type");
  const Type* t = ts->type;
  if (!DescendsFrom(t, v.type) && !DescendsFrom(v.type, t))
    FailAt(at, "Incompatible types: '" + TypeName(t) + "' and '" + TypeName(v.type) + "'");
  int src = Materialize(v);
  SetPos(at);
  Operand o;
  o.temp = true;
  if (cast) {
    o.type = t;
    o.reg = Temp(true);
    Emit(Op::AsCls, o.reg, src, t->classDef->id);
  } else {
    o.type = tBool_;
    o.reg = Dest(tBool_, hint);
    Emit(Op::IsCls, o.reg, src, t->classDef->id);
  }
  return o;
}

}  // namespace orvane::script
