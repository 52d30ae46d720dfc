// Exception classes of the program's own (`class(Exception)`): their fields, properties
// and constructors, and the calls of those constructors.
#include "engine/script/ascii.h"
#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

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

}  // namespace orvane::script
