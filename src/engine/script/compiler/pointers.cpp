// Typed pointers, the safe kind: New makes a cell, p^ is that cell, and the cell's memory
// lives as long as a pointer refers to it. Dispose empties the cell, and a pointer to a
// disposed cell fails when used instead of reading freed memory. The address of a
// variable cannot be taken.
#include "engine/script/compiler/compiler.h"

namespace orvane::script {

// ^T, the caret being the current token. In a type section T may be declared later on.
const Type* Compiler::ParsePointerType(const std::string& name) {
  Expect(Tok::Caret);
  const Token& tt = Cur();
  ExpectIdent();
  Type* t = NewType(TK::Pointer, name);
  Symbol* target = Lookup(tt.key);
  if (target && target->kind == SymKind::Type) {
    t->elem = target->type;
  } else if (target || !inTypeSection_) {
    FailAt(tt, target ? "Type identifier expected" : "Undeclared identifier: '" + tt.text + "'");
  } else {
    pendingPointers_.push_back({t, tt});
  }
  return t;
}

void Compiler::ResolvePointers() {
  for (auto& [t, tt] : pendingPointers_) {
    Symbol* target = Lookup(tt.key);
    if (!target || target->kind != SymKind::Type)
      FailAt(tt, "Undeclared identifier: '" + tt.text + "'");
    t->elem = target->type;
  }
  pendingPointers_.clear();
}

// The cell behind a pointer: one slot of the target type.
const Layout* Compiler::CellLayout(const Type* ptr) {
  if (ptr->layout) return ptr->layout;
  auto layout = std::make_unique<Layout>();
  layout->length = 1;
  layout->elemMode = ptr->elem->Mode();
  if (ptr->elem->Mode() == SlotMode::Value || ptr->elem->kind == TK::DynArray)
    layout->elemLayout = LayoutFor(ptr->elem);
  const Layout* out = layout.get();
  const_cast<Type*>(ptr)->layout = out;
  prog_.layouts.push_back(std::move(layout));
  return out;
}

// p^: the cell p points to.
Desig Compiler::Deref(const Desig& d, const Token& at) {
  if (!d.type->elem) FailAt(at, "Type '" + TypeName(d.type) + "' is not yet completely defined");
  int cell = Materialize(Load(d));
  SetPos(at);
  Emit(Op::ChkCell, cell);
  ConstVal zero;
  Desig n;
  n.kind = Desig::Elem;
  n.at = {at.line, at.column};
  n.a = cell;
  n.b = ConstReg(tInt64_, zero);
  n.type = d.type->elem;
  return n;
}

// New(p) and Dispose(p); the argument is the current token.
void Compiler::NewOrDispose(bool isNew, const Token& argTok) {
  Desig d = ParseDesignator();
  Expect(Tok::RParen);
  if (d.type->kind != TK::Pointer) FailAt(argTok, "Pointer type expected");
  if (d.readOnly || d.kind == Desig::Value) FailAt(argTok, "Variable required");
  if (!isNew) {
    Emit(Op::FreeBox, Materialize(Load(d)));
    return;
  }
  if (!d.type->elem)
    FailAt(argTok, "Type '" + TypeName(d.type) + "' is not yet completely defined");
  Operand v;
  v.type = d.type;
  v.temp = true;
  v.reg = Temp(true);
  Emit(Op::NewBox, v.reg, 0, LayoutIndex(CellLayout(d.type)));
  Store(d, v, argTok);
}

}  // namespace orvane::script
