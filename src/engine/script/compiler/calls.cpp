// Calls: the arguments of a routine's parameters (var, open arrays, defaults), calls of
// the program's routines, of the host's and of the library table's, and the standard
// names the system scope starts with.
#include <cfloat>
#include <cmath>

#include "engine/script/ascii.h"
#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"
#include "engine/script/runtime/builtins.h"

namespace orvane::script {

namespace {

// What an optional argument left out stands for, where it is not 0.
int64_t MissingArgument(Bi id) {
  switch (id) {
    case Bi::PosEx:
      return 1;  // the search starts at the first character
    case Bi::RolByte:
    case Bi::RorByte:
    case Bi::RolWord:
    case Bi::RorWord:
    case Bi::RolDWord:
    case Bi::RorDWord:
    case Bi::SarShortInt:
    case Bi::SarSmallInt:
    case Bi::SarLongint:
    case Bi::SarInt64:
      return 1;  // by one bit
    case Bi::SimpleRoundTo:
      return -2;  // to hundredths
    default:
      return 0;
  }
}

// The real or string form of a routine whose N or V parameters took integers otherwise.
Bi FormFor(Bi id, char kind) {
  if (id == Bi::EnsureRange && kind == 'E') return Bi::EnsureRangeF;
  if (id == Bi::IfThen) return kind == 'E' ? Bi::IfThenF : kind == 'S' ? Bi::IfThenS : id;
  return id;
}

}  // namespace

void Compiler::DeclareBuiltins() {
  auto& scope = scopes_[0];
  const auto library = LibraryRoutines();
  for (size_t k = 0; k < library.size(); ++k) {
    if (!library[k].name) continue;
    Symbol s{SymKind::Builtin, library[k].name};
    s.library = static_cast<int>(k);
    scope[LowerAscii(library[k].name)] = s;
  }
  for (const SpecialRoutine& r : SpecialRoutines()) {
    Symbol s{SymKind::Builtin, r.name};
    s.special = &r;
    scope[LowerAscii(r.name)] = s;
  }
  auto constant = [&](const char* name, const Type* t, int64_t i, long double e) {
    Symbol s{SymKind::Const, name};
    s.type = t;
    s.value.i = i;
    s.value.e = e;
    scope[LowerAscii(name)] = s;
  };
  constant("True", tBool_, 1, 0);
  constant("False", tBool_, 0, 0);
  constant("MaxInt", tInt_, INT32_MAX, 0);
  constant("MaxLongInt", tInt_, INT32_MAX, 0);
  constant("MaxInt64", tInt64_, INT64_MAX, 0);
  constant("Pi", tExtended_, 0, 3.14159265358979323846264338327950288L);
  constant("ffGeneral", tInt_, 0, 0);
  constant("ffExponent", tInt_, 1, 0);
  constant("ffFixed", tInt_, 2, 0);
  constant("ffNumber", tInt_, 3, 0);
  constant("ffCurrency", tInt_, 4, 0);
  constant("MaxSmallInt", tInt_, INT16_MAX, 0);
  constant("MaxShortInt", tInt_, INT8_MAX, 0);
  constant("MaxDouble", tExtended_, 0, 1.7976931348623157081e+308L);
  constant("MinDouble", tExtended_, 0, 4.9406564584124654418e-324L);
  constant("MaxSingle", tExtended_, 0, 3.40282346638528859812e+38L);
  constant("MinSingle", tExtended_, 0, 1.40129846432481707092e-45L);
  constant("MaxExtended", tExtended_, 0, LDBL_MAX);
  constant("MinExtended", tExtended_, 0, LDBL_TRUE_MIN);
  // StringReplace's flags.
  Type* flag = NewType(TK::Enum, "TReplaceFlag");
  flag->enumNames = {"rfReplaceAll", "rfIgnoreCase"};
  flag->low = 0;
  flag->high = 1;
  constant("rfReplaceAll", flag, 0, 0);
  constant("rfIgnoreCase", flag, 1, 0);
  tReplaceFlags_ = SetOf(flag);
  Symbol flags{SymKind::Type, "TReplaceFlags"};
  flags.type = tReplaceFlags_;
  scope["treplaceflags"] = flags;
  Symbol flagType{SymKind::Type, "TReplaceFlag"};
  flagType.type = flag;
  scope["treplaceflag"] = flagType;
}

// A static array given for an open array var parameter goes back after the call, also when
// the call raises: what the routine wrote before the exception stays written.
int Compiler::GuardWritebacks(size_t from) {
  return writebacks_.size() > from ? Emit(Op::Try) : -1;
}

void Compiler::EmitWritebacks(size_t from, int guard) {
  auto back = [&] {
    for (size_t k = from; k < writebacks_.size(); ++k)
      Emit(Op::ArrBack, writebacks_[k].first, writebacks_[k].second);
  };
  if (guard >= 0) OnRaise(guard, back);
  back();
  writebacks_.resize(from);
}

// Closes the Try at `tryAt`: when what it covers raises, `onRaise` runs and the exception
// goes on.
void Compiler::OnRaise(int tryAt, const std::function<void()>& onRaise) {
  Emit(Op::EndTry, 0);
  int skip = Emit(Op::Jmp);
  fs_->fn->code[tryAt].c = Here();
  MarkLabel();
  onRaise();
  Emit(Op::Raise, 0xFFFF);
  PatchHere(skip);
  MarkLabel();
}

// A call of library routine `id`, its result (of type `result`, or void) in a register
// the hint may give.
Operand Compiler::LibraryCall(Bi id, const std::vector<int>& regs, const Type* result, int hint) {
  Operand r;
  r.type = result;
  r.reg = result->kind == TK::Void ? 0 : Dest(result, hint);
  r.temp = true;
  int al = ArgList(regs);
  fs_->fn->argLists[al + 1] = result->kind == TK::Void ? 2 : result->Managed() ? 1 : 0;
  Emit(Op::CallB, r.reg, static_cast<int>(id), al);
  return r;
}

// A fresh dynamic array of type `type`, indexed from 0, with the elements of the array in
// `reg`.
int Compiler::CopyOfArray(int reg, const Type* type) {
  ConstVal zero, all;
  all.i = INT64_MAX;
  return LibraryCall(Bi::CopyArr, {reg, ConstReg(tInt64_, zero), ConstReg(tInt64_, all)}, type).reg;
}

// How many arguments the parenthesized list ahead holds (0 without one).
size_t Compiler::ArgumentCountAhead() const {
  if (!Is(Tok::LParen) || Peek().kind == Tok::RParen) return 0;
  size_t count = 1;
  int depth = 0;
  for (size_t k = p_; k < toks_.size() && toks_[k].kind != Tok::End; ++k) {
    Tok t = toks_[k].kind;
    if (t == Tok::LParen || t == Tok::LBracket) ++depth;
    if ((t == Tok::RParen || t == Tok::RBracket) && --depth == 0) break;
    if (t == Tok::Comma && depth == 1) ++count;
  }
  return count;
}

// [a, b, c] for a dynamic or open array: a fresh array of the items.
Operand Compiler::ArrayConstructor(const Type* arrayType, Tok open, Tok close) {
  Expect(open);
  std::vector<std::pair<Operand, Token>> items;
  if (!Is(close)) {
    for (;;) {
      const Token& et = Cur();
      const Type* elem = arrayType->elem;
      // [[1, 2], [3, 4]]: the inner brackets are arrays too, not sets
      if (elem->kind == TK::DynArray && open == Tok::LBracket && Is(Tok::LBracket))
        items.push_back({ArrayConstructor(elem), et});
      else
        items.push_back({Coerce(Expr(), elem, et), et});
      if (!Accept(Tok::Comma)) break;
    }
  }
  Expect(close);
  return NewArrayOf(arrayType, items);
}

Operand Compiler::NewArrayOf(const Type* arrayType,
                             const std::vector<std::pair<Operand, Token>>& items) {
  int arr = Temp(true);
  // A reused temporary still holds what it held last: start from nothing.
  Emit(Op::MovM, arr, ConstReg(tString_, ConstVal{}));
  ConstVal count, layout;
  count.i = static_cast<int64_t>(items.size());
  layout.i = static_cast<int64_t>(reinterpret_cast<intptr_t>(LayoutFor(arrayType)));
  int addr = Temp(false);
  Emit(Op::AddrL, addr, arr);
  Emit(Op::CallB, 0, static_cast<int>(Bi::SetLengthArr),
       ArgList({addr, ConstReg(tInt64_, count), ConstReg(tInt64_, layout)}));
  for (size_t k = 0; k < items.size(); ++k) {
    ConstVal idx;
    idx.i = static_cast<int64_t>(k);
    Desig ed;
    ed.kind = Desig::Elem;
    ed.a = arr;
    ed.b = ConstReg(tInt64_, idx);
    ed.type = arrayType->elem;
    Store(ed, items[k].first, items[k].second);
  }
  Operand o;
  o.type = arrayType;
  o.reg = arr;
  o.temp = true;
  return o;
}

std::vector<int> Compiler::Arguments(const Signature& sig, const Token& at) {
  std::vector<int> regs;
  size_t n = 0;
  bool paren = Accept(Tok::LParen);
  if (paren && !Is(Tok::RParen)) {
    for (;;) {
      if (n >= sig.params.size()) Fail("Too many actual parameters");
      const Param& p = sig.params[n];
      const Token& argTok = Cur();
      if (p.mode == ParamMode::Var || p.mode == ParamMode::Out) {
        if (!Is(Tok::Ident)) FailAt(argTok, "Variable required");
        Desig d = ParseDesignator();
        if (d.kind == Desig::Value || d.kind == Desig::StrChar || d.kind == Desig::HostProp ||
            d.kind == Desig::ClassProp)
          FailAt(argTok, "Variable required");
        if (d.readOnly) FailAt(argTok, "Constant object cannot be passed as var parameter");
        if (p.type->kind == TK::DynArray && p.type->name.empty() && d.type->kind == TK::Array &&
            SameType(p.type->elem, d.type->elem)) {
          // A static array for an open array var parameter: the routine works on a copy
          // indexed from 0, which goes back into the array after the call.
          int arr = Materialize(Load(d));
          int t = CopyOfArray(arr, p.type);
          int addr = Temp(false);
          Emit(Op::AddrL, addr, t);
          writebacks_.push_back({arr, t});
          regs.push_back(addr);
          ++n;
          if (!Accept(Tok::Comma)) break;
          continue;
        }
        if (!SameType(d.type, p.type) ||
            (d.type->kind == TK::Int && d.type->bits != p.type->bits) ||
            (d.type->kind == TK::Float && d.type->FloatCode() != p.type->FloatCode()))
          FailAt(argTok, "Types of actual and formal var parameters must be identical");
        regs.push_back(AddressOf(d, argTok));
        if (d.kind == Desig::Elem || d.kind == Desig::Field) {
          // The routine may resize or drop the array or object the element lives in: a
          // reference held for the call keeps the address valid.
          int keep = Temp(true);
          Emit(Op::MovM, keep, d.a);
        }
      } else if (p.type->kind == TK::DynArray && Is(Tok::LBracket)) {
        regs.push_back(ArrayConstructor(p.type).reg);
      } else {
        const Type* savedExpect = expectProc_;
        expectProc_ = p.type->kind == TK::Proc ? p.type : nullptr;
        Operand o = Expr();
        expectProc_ = savedExpect;
        if (p.type->kind == TK::DynArray && o.type->kind == TK::Array &&
            SameType(p.type->elem, o.type->elem)) {
          // A static array given for an open array parameter: the routine sees a copy
          // indexed from 0, as a value or const parameter would.
          int t = CopyOfArray(Materialize(o), p.type);
          o = Operand{};
          o.type = p.type;
          o.reg = t;
          o.temp = true;
        }
        if (p.mode == ParamMode::Value && p.type->kind == TK::DynArray && p.type->name.empty() &&
            o.type->kind == TK::DynArray && !o.isConst) {
          // A value open array is the routine's own copy: what it changes stays with it.
          int t = CopyOfArray(Materialize(o), p.type);
          o.reg = t;
          o.temp = true;
        }
        o = Coerce(o, p.type, argTok);
        int r = Materialize(o);
        int narrow = 0;
        if (p.type->kind == TK::Int && !o.isConst && o.type->bits > p.type->bits)
          narrow = NarrowCode(p.type);
        if (narrow) {
          r = NarrowTemp(o, r, narrow);
        } else if (p.type->kind == TK::Float && p.type->floatBytes != 10 && !o.isConst) {
          int t = Temp(false);
          Emit(Op::Rnd, t, r, p.type->FloatCode());
          r = t;
        }
        regs.push_back(r);
      }
      ++n;
      if (!Accept(Tok::Comma)) break;
    }
  }
  if (paren) Expect(Tok::RParen);
  for (; n < sig.params.size() && sig.params[n].hasDefault; ++n) {
    const Param& p = sig.params[n];
    Operand d;
    d.isConst = true;
    d.type = p.defaultType;
    d.k = p.defaultValue;
    regs.push_back(Materialize(Coerce(d, p.type, at)));
  }
  if (n < sig.params.size()) FailAt(paren ? toks_[p_ - 1] : at, "Not enough actual parameters");
  return regs;
}

Operand Compiler::CallRoutine(Symbol& named, const Token& at, int hint, bool) {
  Symbol& s = named.userOverloads.empty() ? named : ResolveOverload(named, at);
  size_t backs = writebacks_.size();
  std::vector<int> regs = Arguments(*s.sig, at);
  if (s.level >= 2) regs.push_back(StaticBase(s.level - 1));
  SetPos(at);
  Operand o;
  o.type = s.sig->result ? s.sig->result : tVoid_;
  o.reg = s.sig->result ? Dest(o.type, hint) : 0;
  o.temp = true;
  int guard = GuardWritebacks(backs);
  Emit(Op::Call, o.reg, s.func, ArgList(regs));
  EmitWritebacks(backs, guard);
  return o;
}

Operand Compiler::CallHost(Symbol& s, const Token& at, int hint, bool) {
  // Overloads differ by their number of parameters.
  size_t count = ArgumentCountAhead();
  int chosen = s.overloads.back();
  for (int h : s.overloads)
    if (hostSigs_[h]->params.size() == count) chosen = h;
  const Signature& sig = *hostSigs_[chosen];
  size_t backs = writebacks_.size();
  std::vector<int> regs = Arguments(sig, at);
  SetPos(at);
  Operand o;
  o.type = sig.result ? sig.result : tVoid_;
  o.reg = sig.result ? Dest(o.type, hint) : 0;
  o.temp = true;
  int al = ArgList(regs);
  fs_->fn->argLists[al + 1] = !sig.result ? 2 : o.type->Managed() ? 1 : 0;
  Emit(Op::CallH, o.reg, chosen, al);
  EmitWritebacks(backs);
  if (sig.result && sig.result->kind == TK::Int && NarrowCode(sig.result))
    Emit(Op::Narrow, o.reg, o.reg, NarrowCode(sig.result));
  return o;
}

Symbol* Compiler::StandardInsteadOfHost(const Symbol& host, const Token& at) {
  auto standard = scopes_[0].find(LowerAscii(host.name));
  if (standard == scopes_[0].end() || standard->second.kind != SymKind::Builtin) return nullptr;
  const size_t count = ArgumentCountAhead();
  const bool statement = statementStart_ == &at;
  int depth = 0;
  for (size_t k = p_; count > 0 && k < toks_.size() && toks_[k].kind != Tok::End; ++k) {
    const Tok t = toks_[k].kind;
    if (t == Tok::LParen || t == Tok::LBracket) ++depth;
    if ((t == Tok::RParen || t == Tok::RBracket) && --depth == 0) break;
    if (t == Tok::Colon && depth == 1) return &standard->second;  // a width: x:8:2
  }
  const std::vector<const Type*> types = count > 0 ? ArgumentTypes() : std::vector<const Type*>{};
  for (int h : host.overloads) {
    const Signature& sig = *hostSigs_[h];
    if (sig.params.size() != count) continue;
    if (statement && sig.result) continue;  // its value would be dropped
    bool fits = true;
    for (size_t k = 0; k < count; ++k)
      fits = fits && types[k] && ArgumentFit(sig.params[k], types[k]) >= 0;
    if (fits) return nullptr;
  }
  return &standard->second;
}

// A call of a routine of the library's table, its arguments checked against the
// routine's parameter codes.
Operand Compiler::CallLibrary(Bi id, const Token& at, int hint) {
  const LibraryRoutine& b = Library(id);
  std::vector<int> regs;
  std::vector<std::pair<Operand, const Token*>> numbers;  // N and V arguments, typed at the end
  int realBytes = 0;  // of the E arguments: the widest real variable they come from
  const Type* realElem = nullptr;  // of an A argument that is an array variable
  const char* p = b.params;
  bool optional = false;
  bool paren = Accept(Tok::LParen);
  bool first = true;
  for (; *p; ++p) {
    if (*p == '?') {
      optional = true;
      continue;
    }
    bool have = paren && !Is(Tok::RParen) && (first || Is(Tok::Comma));
    if (have && !first) Expect(Tok::Comma);
    if (!have) {
      if (!optional) FailAt(Cur(), "Not enough actual parameters");
      ConstVal missing;
      const Type* t = *p == 'E' ? tExtended_ : *p == 'S' ? tString_ : *p == 'B' ? tBool_ : tInt64_;
      missing.i = MissingArgument(id);
      missing.e = static_cast<long double>(missing.i);
      regs.push_back(ConstReg(t, missing));
      continue;
    }
    first = false;
    const Token& argTok = Cur();
    switch (*p) {
      case 'E': {
        Operand x = Expr();
        realBytes = std::max(realBytes, x.RealBytes());
        regs.push_back(Materialize(Coerce(x, tExtended_, argTok)));
        break;
      }
      case 'S':
        regs.push_back(Materialize(Coerce(Expr(), tString_, argTok)));
        break;
      case 'C':
        regs.push_back(Materialize(Coerce(Expr(), tChar_, argTok)));
        break;
      case 'B':
        regs.push_back(Materialize(Coerce(Expr(), tBool_, argTok)));
        break;
      case 'F':
        regs.push_back(Materialize(Coerce(Expr(), tReplaceFlags_, argTok)));
        break;
      case 'N':
      case 'V': {
        Operand o = Expr();
        bool text = *p == 'V' && (o.type->kind == TK::String || o.type->kind == TK::Char);
        if (!o.type->IsNumeric() && !text)
          FailAt(argTok, "Incompatible types: 'Integer' and '" + TypeName(o.type) + "'");
        numbers.push_back({o, &argTok});
        break;
      }
      case 'A':
      case 'a': {
        const Type* elem = *p == 'A' ? tExtended_ : tInt64_;
        if (Is(Tok::LBracket)) {
          regs.push_back(ArrayConstructor(DynArrayOf(elem)).reg);
          break;
        }
        Operand x = Expr();
        const Type* t = x.type;
        if (!((t->kind == TK::DynArray || t->kind == TK::Array) && t->elem &&
              t->elem->kind == elem->kind))
          FailAt(argTok, std::string("Incompatible types: 'array of ") +
                             (*p == 'A' ? "Double" : "Integer") + "' and '" + TypeName(t) + "'");
        if (*p == 'A') realElem = t->elem;
        regs.push_back(Materialize(x));
        break;
      }
      case 'I': {
        Operand o = Expr();
        if (o.type->kind != TK::Int)
          FailAt(argTok, "Incompatible types: 'Integer' and '" + TypeName(o.type) + "'");
        int r = Materialize(o);
        if (id == Bi::IntToHex && regs.empty() && o.type->bits <= 32) {
          // IntToHex of a 32-bit value shows its 32-bit pattern, as for Integer in Delphi.
          int t = Temp(false);
          Emit(Op::Narrow, t, r, 6);
          r = t;
        }
        regs.push_back(r);
        break;
      }
      case 's':
      case 'i':
      case 'e': {
        Desig d = ParseDesignator();
        TK want = *p == 's' ? TK::String : *p == 'i' ? TK::Int : TK::Float;
        if (d.type->kind != want || d.kind == Desig::Value)
          FailAt(argTok, "Types of actual and formal var parameters must be identical");
        if (d.readOnly) FailAt(argTok, "Constant object cannot be passed as var parameter");
        regs.push_back(AddressOf(d, argTok));
        // The routine rounds to the variable's precision, or narrows to its type.
        ConstVal size;
        size.i = *p == 'e' ? d.type->FloatCode() : NarrowCode(d.type);
        if (*p != 's') regs.push_back(ConstReg(tInt64_, size));
        break;
      }
    }
  }
  if (paren) {
    if (Is(Tok::Comma)) Fail("Too many actual parameters");
    Expect(Tok::RParen);
  }
  // All integers: the integer form; else every number becomes a real (or, with a string
  // among V arguments, a string).
  char kind = 'I';
  for (const auto& n : numbers) {
    TK k = n.first.type->kind;
    if (k == TK::String || k == TK::Char) kind = 'S';
    if (k == TK::Float && kind == 'I') kind = 'E';
  }
  const Type* unified = kind == 'S' ? tString_ : kind == 'E' ? tExtended_ : tInt64_;
  for (const auto& [o, tok] : numbers) regs.push_back(Materialize(Coerce(o, unified, *tok)));
  id = FormFor(id, kind);
  if (id == Bi::SameValue || id == Bi::IsZero) {
    // The tolerance of the overload compiled Pascal would choose for these arguments.
    ConstVal resolution;
    resolution.e = realBytes == 4 ? 1E-4L : realBytes == 8 ? 1E-12L : kExtendedResolution;
    regs.push_back(ConstReg(tExtended_, resolution));
  }
  SetPos(at);
  Operand o;
  switch (b.result == 'N' || b.result == 'V' ? kind : b.result) {
    case 'E':
      // The extremes of an array of Double are Doubles, as the overload for that array
      // returns, and are written as Doubles are.
      o.type = realElem && (id == Bi::MaxValue || id == Bi::MinValue) ? realElem : tExtended_;
      break;
    case 'I':
      o.type = tInt64_;
      break;
    case 'S':
      o.type = tString_;
      break;
    case 'C':
      o.type = tChar_;
      break;
    case 'B':
      o.type = tBool_;
      break;
    default:
      o.type = tVoid_;
      break;
  }
  o.reg = b.result == 'v' ? 0 : Dest(o.type, hint);
  o.temp = true;
  int al = ArgList(regs);
  fs_->fn->argLists[al + 1] = b.result == 'v' ? 2 : o.type->Managed() ? 1 : 0;
  Emit(Op::CallB, o.reg, static_cast<int>(id), al);
  return o;
}

}  // namespace orvane::script
