// Routines: their headings (parameters, results, directives), forward and overloaded
// declarations, and the compiling of their bodies.
#include <algorithm>

#include "engine/script/ascii.h"
#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

// Parses the parameter list, if any, and then the result type that follows a routine's name.
// Groups are separated by semicolons, and each group has an optional mode, comma-separated names,
// a colon and a type. One Param is built per group and copied once for each name, so `x, y:
// Extended` gives two parameters with the same type and mode. A function heading requires `: T` at
// the end.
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
        // `array of T` in a parameter becomes a dynamic array of T, which is the type an open
        // array constructor fits exactly.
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
          // A default needs a group of one name with a by-value or const mode, so `a, b: Integer =
          // 0` and `var a: Integer = 0` both fail here.
          if (names.size() != 1 || mode == ParamMode::Var || mode == ParamMode::Out)
            FailAt(eq, "Default parameter must be by-value or const");
          const Type* dt = nullptr;
          const Token& vt = Cur();
          Operand dv;
          dv.isConst = true;
          dv.k = ParseConstExpr(dt);
          dv.type = dt;
          // The constant is converted to the parameter's type before it is kept, so a call that
          // leaves the argument out gets a value already of that type.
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

// Compiles one routine declaration; a dotted name goes to ParseMethodBody instead. After the
// heading and its directives, the name is matched against the current scope to finish a forward
// declaration, add an overload or declare a new routine. Unless the heading is forward, the body
// is compiled at once.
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
  // Each directive ends with a semicolon. forward and overload are recorded, the
  // calling-convention names and inline are accepted with no effect, and any other token ends the
  // list.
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
    // The heading is compared by SameSignature with the first routine and with each alternate kept
    // under its own key. A matching undefined forward is completed, any other match is a
    // redeclaration, and no match adds an alternate. Keys count from 2: the first alternate of
    // `sq` is `sq#2`, the next one `sq#3`.
    std::vector<Symbol*> same{&first};
    for (const std::string& k : first.userOverloads) same.push_back(&scopes_.back()[k]);
    Symbol* match = nullptr;
    for (Symbol* c : same)
      if (SameSignature(*c->sig, *sig)) match = c;
    // `defined` is set only when CompileBody finishes, so a second body for the same forward is a
    // redeclaration.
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
    // For a plain forward, only the parameter count and function-ness are compared. The forward's
    // own signature stays in sym and is used for the body, and the one just parsed is dropped.
    sym = &it->second;
    if (sym->sig->params.size() != sig->params.size() ||
        sym->sig->IsFunction() != sig->IsFunction())
      FailAt(nt, "Declaration of '" + name + "' differs from previous declaration");
    if (forward) FailAt(nt, "Identifier redeclared: '" + name + "'");
    sym->forward = false;
  }
  // The plain key goes through Declare, while an overload's key is first checked for a clash and
  // then created in the scope.
  if (!sym) {
    if (declKey != key && scopes_.back().count(declKey))
      FailAt(nt, "Identifier redeclared: '" + name + "'");
    Symbol& s = declKey == key ? Declare(nt, name, SymKind::Routine) : scopes_.back()[declKey];
    s.kind = SymKind::Routine;
    s.name = name;
    s.sig = sig;
    // This value is taken before NewFunction appends, so it equals the index NewFunction returns.
    s.func = static_cast<int>(prog_.functions.size());
    s.forward = forward;
    s.line = nt.line;
    s.column = nt.column;
    s.level = fs_->level + 1;
    NewFunction(name, *sig, s.level);
    sym = &s;
  }
  if (forward) return;
  // For a completed forward, sym->sig is the first heading's signature, so the parameter names
  // come from there. key is the plain name even for an overload.
  CompileBody(sym->func, sym->sig, nt, key, nullptr);
}

// A new function for a routine of signature `sig` at nesting `level` (1: top level).
int Compiler::NewFunction(const std::string& name, const Signature& sig, int level) {
  int index = static_cast<int>(prog_.functions.size());
  prog_.functions.push_back(std::make_unique<Function>());
  Function* fn = prog_.functions.back().get();
  fn->name = name;
  fn->paramCount = static_cast<int>(sig.params.size());
  // Each parameter gets one slot mode: var and out parameters are Plain, and the others take their
  // type's mode. plainParams is cleared by any slot that isn't Plain.
  for (const Param& p : sig.params) {
    bool byRef = p.mode == ParamMode::Var || p.mode == ParamMode::Out;
    SlotMode m = byRef ? SlotMode::Plain : p.type->Mode();
    if (p.mode == ParamMode::Const && m == SlotMode::Value)
      m = SlotMode::Ref;  // shared, never written
    fn->paramModes.push_back(m);
    if (m != SlotMode::Plain) fn->plainParams = false;
  }
  // For example, a nested routine with two parameters has paramCount 3.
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
  // Register 0 holds Result, 1..n hold the parameters, and a nested routine's link comes next. So
  // a nested function with two parameters uses registers 0 to 3 and starts with frameSize 4.
  fs.fn->frameSize = 1 + static_cast<int>(usedSig->params.size());
  if (fs.level >= 2) fs.linkReg = fs.fn->frameSize++;
  // The enclosing routine's state is saved here and restored at the end. The with stack is emptied
  // so that the enclosing `with` blocks do not reach into this body.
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
    // A Value-mode result is initialized from its layout before any code of the body runs.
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
    // Managed parameters passed by value are listed in fn->managed; var and out ones are not.
    if (!s.isRef && p.type->Managed()) fs.fn->managed.push_back(static_cast<uint16_t>(s.reg));
  }
  size_t savedScope = methodScope_;
  // Self, in register 1, goes on the with stack so that member names resolve through it, and
  // methodScope_ records the body's scope.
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
  // Every exit jump recorded during the body is patched to the Ret emitted next.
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
