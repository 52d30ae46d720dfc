// The host's declarations in the program's scope: its types, variables, routines,
// classes and objects, and the members of host objects.
#include "engine/script/ascii.h"
#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

// Runs `parse` over the tokens of a host declaration text instead of the program's.
template <typename F>
static auto WithTokens(std::vector<Token>& toks, size_t& p, const std::string& text, F parse) {
  // The program's tokens and position are parked and restored on both the normal and the error
  // path, so parsing resumes where it was; an error is rethrown with the declaration text and
  // position 0, 0, since it has no place in the program's source.
  std::vector<Token> saved = std::move(toks);
  size_t savedP = p;
  toks = Tokenize(text);
  p = 0;
  try {
    auto r = parse();
    toks = std::move(saved);
    p = savedP;
    return r;
  } catch (CompileError& e) {
    toks = std::move(saved);
    p = savedP;
    throw CompileError("In the host declaration \"" + text + "\": " + e.what(), 0, 0);
  }
}

// Types and classes are registered first, so the variables, objects and routines after them can
// name them; every symbol goes into the outermost scope under its lower-case name.
void Compiler::RegisterHost() {
  Token none;
  for (const auto& [name, decl] : host_.types) {
    // The type's own name is passed to ParseType, and a trailing semicolon is allowed here but not
    // in the declarations parsed by resolveType.
    const Type* t = WithTokens(toks_, p_, decl, [&] {
      const Type* ty = ParseType(name);
      if (!Is(Tok::End) && !Is(Tok::Semicolon)) Expected("end of declaration");
      return ty;
    });
    Symbol& s = scopes_.back()[LowerAscii(name)];
    s.kind = SymKind::Type;
    s.name = name;
    s.type = t;
  }
  for (const HostClass& c : host_.classes) {
    Type* t = NewType(TK::HostObject, c.name);
    t->hostClass = &c;
    Symbol& s = scopes_.back()[LowerAscii(c.name)];
    s.kind = SymKind::Type;
    s.name = c.name;
    s.type = t;
  }
  auto resolveType = [&](const std::string& text) {
    return WithTokens(toks_, p_, text, [&] {
      const Type* ty = ParseType();
      if (!Is(Tok::End)) Expected("end of declaration");
      return ty;
    });
  };
  for (size_t k = 0; k < host_.variables.size(); ++k) {
    const HostVariable& v = host_.variables[k];
    const Type* t = resolveType(v.typeName);
    Symbol& s = scopes_.back()[LowerAscii(v.name)];
    s.kind = SymKind::Var;
    s.name = v.name;
    s.type = t;
    s.level = 0;
    HostBinding b;
    // The binding's index is the variable's position in host_.variables.
    b.index = static_cast<int>(k);
    // Only three kinds bind: a storage-backed Extended becomes a Cell reached by reference, a
    // storage-backed array of Extended becomes an Array with its layout, and a value with no
    // storage that is neither array nor record is copied into a register; everything else is
    // rejected.
    if (v.storage && t->kind == TK::Float && t->floatBytes == 10) {
      b.kind = HostBinding::Cell;
      s.isRef = true;
      s.reg = NewReg(false);
    } else if (v.storage && t->kind == TK::Array && t->elem->kind == TK::Float &&
               t->elem->floatBytes == 10) {
      b.kind = HostBinding::Array;
      b.layout = LayoutFor(t);
      s.reg = NewReg(false);
    } else if (!v.storage && (t->kind != TK::Array && t->kind != TK::Record)) {
      b.kind = HostBinding::Copy;
      s.reg = NewReg(t->Managed());
    } else {
      throw CompileError("The host variable '" + v.name + "' has a type that cannot be bound", 0,
                         0);
    }
    b.reg = s.reg;
    prog_.hostBindings.push_back(b);
  }
  for (size_t k = 0; k < host_.objects.size(); ++k) {
    const HostObjectBinding& o = host_.objects[k];
    // An object's class must already be a host class type, which the class loop above guarantees
    // for declared classes.
    Symbol* ts = Lookup(LowerAscii(o.className));
    if (!ts || ts->kind != SymKind::Type || ts->type->kind != TK::HostObject)
      throw CompileError(
          "The host object '" + o.name + "' has an unknown class '" + o.className + "'", 0, 0);
    Symbol& s = scopes_.back()[LowerAscii(o.name)];
    s.kind = SymKind::Var;
    s.name = o.name;
    s.type = ts->type;
    s.level = 0;
    s.readOnly = true;
    s.reg = NewReg(false);
    prog_.hostBindings.push_back({HostBinding::Object, s.reg, static_cast<int>(k)});
  }
  for (size_t k = 0; k < host_.routines.size(); ++k) {
    const std::string& decl = host_.routines[k].declaration;
    std::string name;
    auto sig = WithTokens(toks_, p_, decl, [&] {
      bool isFunction = Is(Tok::KwFunction);
      if (!isFunction && !Is(Tok::KwProcedure)) Expected("'procedure' or 'function'");
      ++p_;
      name = ExpectIdent();
      auto sg = ParseSignatureRest(isFunction, true);
      Accept(Tok::Semicolon);
      if (!Is(Tok::End)) Expected("end of declaration");
      return sg;
    });
    // hostSigs_ grows in host_.routines order, so overload index k picks both the routine and its
    // signature.
    hostSigs_.push_back(sig);
    Symbol& s = scopes_.back()[LowerAscii(name)];
    // Routines of the same name collect in one symbol's overloads; a symbol of any other kind with
    // that name is replaced.
    if (s.kind != SymKind::HostRoutine || s.overloads.empty()) {
      s = Symbol{SymKind::HostRoutine, name};
    }
    s.overloads.push_back(static_cast<int>(k));
  }
  // Method signatures of every class, parsed once.
  for (const HostClass& c : host_.classes) {
    std::vector<std::pair<std::string, std::shared_ptr<Signature>>> sigs;
    for (const HostMethod& m : c.methods) {
      std::string name;
      auto sig = WithTokens(toks_, p_, m.declaration, [&] {
        bool isFunction = Is(Tok::KwFunction);
        if (!isFunction && !Is(Tok::KwProcedure)) Expected("'procedure' or 'function'");
        ++p_;
        name = ExpectIdent();
        auto sg = ParseSignatureRest(isFunction, true);
        Accept(Tok::Semicolon);
        return sg;
      });
      sigs.push_back({LowerAscii(name), sig});
    }
    // methodSigs_ is indexed like host_.classes, which HostMember relies on through ClassIndex.
    methodSigs_.push_back(std::move(sigs));
    // The member number must fit the low 8 bits of the CallH operand, counting methods, then
    // getters, then setters, and the class index the 7 bits above: class 127, member 255 gives
    // 0x7FFF, below the 0x8000 flag.
    if (c.methods.size() + 2 * c.properties.size() > 255 || methodSigs_.size() > 127)
      throw CompileError("The host class '" + c.name + "' has too many members", 0, 0);
  }
}

int Compiler::ClassIndex(const HostClass* c) const {
  // Pointer difference, so c must point into host_.classes itself.
  return static_cast<int>(c - host_.classes.data());
}

Desig Compiler::HostMember(Desig obj, const Token& at) {
  const HostClass* c = obj.type->hostClass;
  int ci = ClassIndex(c);
  // The object is evaluated once into a register, which every property or method access below
  // reuses.
  Operand self = Load(obj);
  int selfReg = Materialize(self);
  auto propType = [&](const HostProperty& p) -> const Type* {
    Symbol* ts = Lookup(LowerAscii(p.typeName));
    if (!ts || ts->kind != SymKind::Type)
      FailAt(at, "Unknown type '" + p.typeName + "' of property '" + p.name + "'");
    return ts->type;
  };
  // Anything but an identifier means obj[i]: the first property marked default takes the index,
  // which must be an integer.
  if (at.kind != Tok::Ident) {
    // obj[i]: the default indexed property; the caller reads the closing bracket.
    for (size_t k = 0; k < c->properties.size(); ++k) {
      const HostProperty& p = c->properties[k];
      if (!p.isDefault) continue;
      const Token& it = Cur();
      Operand idx = Expr();
      if (idx.type->kind != TK::Int) FailAt(it, "Ordinal type required");
      Desig d;
      d.kind = Desig::HostProp;
      d.type = propType(p);
      d.hostObjReg = selfReg;
      d.hostClass = c;
      d.hostProp = static_cast<int>(k);
      d.b = Materialize(idx);
      return d;
    }
    FailAt(at, "Class '" + c->name + "' has no default property");
  }
  ++p_;
  for (size_t k = 0; k < c->properties.size(); ++k) {
    const HostProperty& p = c->properties[k];
    // Properties are searched before methods, by lower-case name.
    if (LowerAscii(p.name) != at.key) continue;
    const Type* t = propType(p);
    Desig d;
    d.kind = Desig::HostProp;
    d.type = t;
    d.hostObjReg = selfReg;
    d.hostClass = c;
    d.hostProp = static_cast<int>(k);
    // -1 marks a property with no index register, which HostMethodCall reads to leave the index
    // out.
    d.b = -1;
    if (p.indexed) {
      Expect(Tok::LBracket);
      const Token& it = Cur();
      Operand idx = Expr();
      if (idx.type->kind != TK::Int) FailAt(it, "Ordinal type required");
      Expect(Tok::RBracket);
      d.b = Materialize(idx);
    }
    if (t->kind == TK::HostObject) {
      // A nested object: fetch it now, its members follow.
      Operand o = HostMethodCall(d, -1, at, -1, true);
      Desig n;
      n.kind = Desig::Value;
      n.type = t;
      n.val = o;
      return n;
    }
    return d;
  }
  // The first method with that name is called; arguments are parsed against its one signature,
  // with no choice among several.
  const auto& sigs = methodSigs_[ci];
  for (size_t m = 0; m < sigs.size(); ++m) {
    if (sigs[m].first != at.key) continue;
    const Signature& sig = *sigs[m].second;
    std::vector<int> regs = {selfReg};
    for (int r : Arguments(sig, at)) regs.push_back(r);
    SetPos(at);
    Operand o;
    o.type = sig.result ? sig.result : tVoid_;
    o.reg = sig.result ? Temp(o.type) : 0;
    o.temp = true;
    int al = ArgList(regs);
    // The entry after the list's start flags the result: 2 for none, 1 for a managed value, 0 for
    // a plain one.
    fs_->fn->argLists[al + 1] = !sig.result ? 2 : o.type->Managed() ? 1 : 0;
    // 0x8000 marks a host call, the class index sits in bits 8 and up, and the member in the low
    // 8: method 3 of class 2 is 0x8203.
    Emit(Op::CallH, o.reg, 0x8000 | (ci << 8) | static_cast<int>(m), al);
    Desig n;
    n.kind = Desig::Value;
    n.type = o.type;
    n.val = o;
    return n;
  }
  FailAt(at, "Undeclared identifier: '" + at.text + "'");
}

// Reads (which == -1) or writes (which == -2, the value in `reg`) a host property.
Operand Compiler::HostMethodCall(const Desig& d, int which, const Token& at, int reg, bool) {
  const HostClass* c = d.hostClass;
  const HostProperty& p = c->properties[d.hostProp];
  int ci = ClassIndex(c);
  // Getters follow the methods and setters follow the getters: with 4 methods and 3 properties,
  // property 1 reads as member 5 and writes as member 8.
  int member = static_cast<int>(c->methods.size()) + d.hostProp;
  std::vector<int> regs = {d.hostObjReg};
  if (d.b >= 0) regs.push_back(d.b);
  Operand o;
  o.temp = true;
  if (which == -2) {
    if (!p.set) FailAt(at, "Property '" + p.name + "' is read-only");
    member += static_cast<int>(c->properties.size());
    regs.push_back(reg);
    o.type = tVoid_;
    o.reg = 0;
  } else {
    if (!p.get) FailAt(at, "Property '" + p.name + "' is write-only");
    o.type = d.type;
    o.reg = Temp(d.type);
  }
  SetPos(at);
  int al = ArgList(regs);
  fs_->fn->argLists[al + 1] = which == -2 ? 2 : o.type->Managed() ? 1 : 0;
  Emit(Op::CallH, o.reg, 0x8000 | (ci << 8) | member, al);
  return o;
}

}  // namespace orvane::script
