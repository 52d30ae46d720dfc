// Reading and writing what a designator denotes: loads, addresses, stores (with the
// narrowing and rounding a variable's type asks for), and the stores that retarget the
// instruction that produced the value, or append to a string in place.
#include <algorithm>

#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

// Load makes an operand the caller can read. A local is used in place, in its own register, with
// nothing emitted. Every other place emits one read into the register Dest picks from the hint,
// and managed types use the M form of each read.
Operand Compiler::Load(const Desig& d, int hint) {
  // pos_ moves only for a designator with a recorded position (line above zero), so a range error
  // raised by an element read is reported at its index.
  if (d.at.line > 0) pos_ = d.at;
  Operand o;
  o.type = d.type;
  bool m = d.type->Managed();
  switch (d.kind) {
    case Desig::Local:
      // The result has temp false, so Store treats a later `x := x` as a no-op and never retargets
      // the local's own register.
      o.reg = d.a;
      return o;
    case Desig::Global:
      o.reg = Dest(d.type, hint);
      Emit(m ? Op::GetGM : Op::GetG, o.reg, d.a);
      break;
    case Desig::Ref:
      o.reg = Dest(d.type, hint);
      Emit(m ? Op::LdRefM : Op::LdRef, o.reg, d.a);
      break;
    case Desig::Elem:
      o.reg = Dest(d.type, hint);
      Emit(m ? Op::GetElM : Op::GetEl, o.reg, d.a, d.b);
      break;
    case Desig::Field:
      o.reg = Dest(d.type, hint);
      Emit(m ? Op::GetFldM : Op::GetFld, o.reg, d.a, d.b);
      break;
    case Desig::StrChar: {
      // The string is loaded whole through its base designator before ChAt takes character d.b,
      // and the result is always typed Char.
      Operand s = Load(*d.base);
      int sreg = Materialize(s);
      o.reg = Dest(tChar_, hint);
      Emit(Op::ChAt, o.reg, sreg, d.b);
      break;
    }
    case Desig::Value:
      // A Void value, such as what a procedure call yields, cannot be used as an operand.
      if (d.type->kind == TK::Void) Fail("Expression expected");
      return d.val;
    case Desig::HostProp:
      return HostMethodCall(d, -1, Cur(), hint, true);
    case Desig::ClassProp:
      return LoadClassProp(d, hint);
  }
  // temp is true only when Dest did not settle on the caller's hint. For example, with hint 3, a
  // result in register 7 is a fresh temp, while a result in register 3 is not.
  o.temp = o.reg != hint;
  return o;
}

// Returns a register holding the address of the place. A Ref already holds one, so it is returned
// without emitting anything. Each other addressable kind writes its address into a fresh plain
// temp, and the remaining kinds fail with "Variable required".
int Compiler::AddressOf(const Desig& d, const Token& at) {
  int t;
  switch (d.kind) {
    case Desig::Local:
      t = Temp(false);
      Emit(Op::AddrL, t, d.a);
      return t;
    case Desig::Global:
      t = Temp(false);
      Emit(Op::AddrG, t, d.a);
      return t;
    case Desig::Ref:
      return d.a;
    case Desig::Elem:
      t = Temp(false);
      Emit(Op::ElAddr, t, d.a, d.b);
      return t;
    case Desig::Field:
      t = Temp(false);
      Emit(Op::FldAddr, t, d.a, d.b);
      return t;
    default:
      FailAt(at, "Variable required");
  }
}

// Lets the instruction that computed a temporary write straight into the variable,
// which saves the copy in `i := i + 1` and lets `s := s + t` append in place.
bool Compiler::Retarget(const Operand& o, int reg, int narrow, int round, SlotMode mode) {
  int last = Here() - 1;
  // Only the newest instruction can be redirected, and only if no label has been placed after it.
  // If one had, another path could reach the store without running that instruction. A store that
  // needs rounding must emit Rnd, so it always declines.
  if (last < 0 || lastLabel_ > last || round) return false;
  Instr& in = fs_->fn->code[last];
  // The last instruction must be the one that produced the operand.
  if (in.a != o.reg) return false;
  if (mode == SlotMode::Value) return false;  // assignment copies into the existing storage
  // A managed value may be redirected only into a Ref slot, and a plain value only into a Plain
  // slot.
  if (o.type->Managed() != (mode != SlotMode::Plain)) return false;
  if (narrow) {
    // Only narrow code 5 can be folded, and only into Add, Sub or Mul. Any other narrowing needs
    // an explicit Narrow.
    if (narrow != 5) return false;
    switch (in.op) {
      case Op::Add:
        in.op = Op::Add32;
        break;
      case Op::Sub:
        in.op = Op::Sub32;
        break;
      case Op::Mul:
        in.op = Op::Mul32;
        break;
      default:
        return false;
    }
    in.a = static_cast<uint16_t>(reg);
    return true;
  }
  // Each op listed here writes its result to field a, so pointing a at the variable's register
  // stores the result directly. Any other op declines, and Store falls back to a copy.
  switch (in.op) {
    case Op::Add:
    case Op::Sub:
    case Op::Mul:
    case Op::Add32:
    case Op::Sub32:
    case Op::Mul32:
    case Op::Div:
    case Op::Mod:
    case Op::Neg:
    case Op::And:
    case Op::Or:
    case Op::Xor:
    case Op::Not:
    case Op::NotB:
    case Op::Shl:
    case Op::Shr:
    case Op::Shl32:
    case Op::Shr32:
    case Op::FAdd:
    case Op::FSub:
    case Op::FMul:
    case Op::FDiv:
    case Op::FNeg:
    case Op::I2F:
    case Op::FMulAdd:
    case Op::FMulSub:
    case Op::FAddI:
    case Op::FSubI:
    case Op::FISub:
    case Op::FMulI:
    case Op::FDivI:
    case Op::FIDiv:
    case Op::FChain:
    case Op::Eq:
    case Op::Ne:
    case Op::Lt:
    case Op::Le:
    case Op::Gt:
    case Op::Ge:
    case Op::FEq:
    case Op::FNe:
    case Op::FLt:
    case Op::FLe:
    case Op::FGt:
    case Op::FGe:
    case Op::SEq:
    case Op::SNe:
    case Op::SLt:
    case Op::SLe:
    case Op::SGt:
    case Op::SGe:
    case Op::GetG:
    case Op::GetGM:
    case Op::LdRef:
    case Op::LdRefM:
    case Op::GetEl:
    case Op::GetElM:
    case Op::GetFld:
    case Op::GetFldM:
    case Op::Concat:
    case Op::Chr2S:
    case Op::ChAt:
    case Op::SLen:
    case Op::ALen:
    case Op::Call:
    case Op::CallB:
    case Op::CallH:
      in.a = static_cast<uint16_t>(reg);
      return true;
    default:
      return false;
  }
}

// `s := s + a + b` compiles to a chain of concatenations starting from s. When nothing
// else in the chain reads s, each link can append to s itself: building a string in a
// loop then costs linear time instead of quadratic.
bool Compiler::AppendInPlace(const Operand& o, int reg) {
  const auto& code = fs_->fn->code;
  int last = Here() - 1;
  if (last < 0 || lastLabel_ > last) return false;
  std::vector<int> chain;
  int want = o.reg;
  int k = last;
  for (;;) {
    while (k >= lastLabel_ && code[k].a != want) --k;
    if (k < lastLabel_ || code[k].op != Op::Concat) return false;
    chain.push_back(k);
    if (code[k].b == reg) break;
    want = code[k].b;
    if (want == reg) return false;
    --k;
  }
  int first = chain.back();
  // For `s + s`, the right operand would be s itself, which is already being appended to.
  if (code[first].c == reg) return false;
  for (int j = first; j <= last; ++j) {
    const Instr& in = code[j];
    bool link = std::find(chain.begin(), chain.end(), j) != chain.end();
    if (link) {
      // No link may read s as its right operand, because by then s holds part of the result.
      if (in.c == reg) return false;
      continue;
    }
    switch (in.op) {
      case Op::Call:
      case Op::Jmp:
      case Op::Loop:
      case Op::Jt:
      case Op::Jf:
      case Op::JEq:
      case Op::JNe:
      case Op::JLt:
      case Op::JLe:
      case Op::JGt:
      case Op::JGe:
      case Op::Try:
      case Op::Raise:
        // If control leaves the chain or another routine runs before the chain finishes, s would
        // already be half built, so the rewrite declines.
        return false;
      case Op::CallB:
      case Op::CallH: {
        // The argument list starts at argLists[c]: al[0] is the count and the arguments begin at
        // al[2]. If s is passed as an argument or receives the result, the rewrite declines.
        const uint16_t* al = fs_->fn->argLists.data() + in.c;
        for (int q = 0; q < al[0]; ++q)
          if (al[2 + q] == reg) return false;
        if (in.a == reg) return false;
        break;
      }
      default:
        // Any other instruction in the span must not name s in a, b or c.
        if (in.a == reg || in.b == reg || in.c == reg) return false;
    }
  }
  // Each link becomes s := Concat(s, x). The first link now writes s, so the next link reads s in
  // place of the temp it used to read.
  for (int j : chain) {
    fs_->fn->code[j].a = static_cast<uint16_t>(reg);
    fs_->fn->code[j].b = static_cast<uint16_t>(reg);
  }
  return true;
}

// A value narrowed to a 32-bit Integer: an addition, subtraction or multiplication that
// has just produced it wraps by itself when switched to its 32-bit form.
int Compiler::NarrowTemp(const Operand& o, int reg, int code) {
  int last = Here() - 1;
  // The switch to a 32-bit op happens only for a fresh, non-constant result written by the last
  // instruction with no label after it. Otherwise a Narrow into a new temp is emitted, and the
  // register holding the narrowed value is returned.
  if (code == 5 && o.temp && !o.isConst && last >= 0 && lastLabel_ <= last &&
      fs_->fn->code[last].a == reg) {
    Instr& in = fs_->fn->code[last];
    switch (in.op) {
      case Op::Add:
        in.op = Op::Add32;
        return reg;
      case Op::Sub:
        in.op = Op::Sub32;
        return reg;
      case Op::Mul:
        in.op = Op::Mul32;
        return reg;
      default:
        break;
    }
  }
  int t = Temp(false);
  Emit(Op::Narrow, t, reg, code);
  return t;
}

void Compiler::Store(const Desig& d, const Operand& value, const Token& at) {
  if (d.readOnly) FailAt(at, "Left side cannot be assigned to");
  const Type* t = d.type;
  if (t->kind == TK::HostObject) FailAt(at, "Left side cannot be assigned to");
  Operand o = Coerce(value, t, at);
  if (t->kind == TK::String && t->maxLength > 0) {
    // A String[n] keeps its first n characters, as a short string does.
    if (o.isConst) {
      // Constants are cut at compile time; for example, 'hello' into String[3] becomes 'hel'.
      // Runtime values go through LeftStr instead.
      if (o.k.s.size() > static_cast<size_t>(t->maxLength)) o.k.s.resize(t->maxLength);
    } else {
      ConstVal n;
      n.i = t->maxLength;
      o = LibraryCall(Bi::LeftStr, {Materialize(o), ConstReg(tInt64_, n)}, tString_);
    }
  }
  // Only constants can be checked here, and only for targets narrower than 64 bits; for example,
  // 11 into 1..10 fails.
  if (t->kind == TK::Int && o.isConst && (o.k.i < t->low || o.k.i > t->high) && t->bits < 64)
    FailAt(at, "Constant expression violates subrange bounds");
  // `x := x` on a local emits nothing, since Load returned the local's own register.
  if (d.kind == Desig::Local && !o.isConst && o.reg == d.a) return;
  SlotMode mode = t->Mode();
  // Integers wider than the target wrap; reals round to the target's precision.
  int narrow = 0, round = 0;
  if (t->kind == TK::Int || t->kind == TK::Char) {
    // Int64 into a 32-bit integer narrows, and so does a signed value into an unsigned one of the
    // same width below 64 bits.
    if (!o.isConst && (o.type->bits > t->bits || (o.type->isSigned != t->isSigned && t->bits < 64)))
      narrow = NarrowCode(t);
  }
  // A variable of the same type holds a value of it already: nothing to round.
  bool sameReal = !value.isConst && !value.temp && value.type->kind == TK::Float &&
                  value.type->FloatCode() == t->FloatCode();
  // A 10-byte real is never rounded.
  if (t->kind == TK::Float && t->floatBytes != 10 && !sameReal) round = t->FloatCode();
  // Three shortcuts are tried in order, and each only for a fresh, non-constant temp stored into a
  // local: append in place, retarget the producer, then a rounded store.
  if (d.kind == Desig::Local && o.temp && !o.isConst && t->kind == TK::String &&
      AppendInPlace(o, d.a))
    return;
  if (d.kind == Desig::Local && o.temp && !o.isConst && Retarget(o, d.a, narrow, round, mode))
    return;
  if (d.kind == Desig::Local && o.temp && !o.isConst && StoreRounded(d.a, o.reg, round)) return;
  int src = Materialize(o);
  if (d.kind == Desig::Local) {
    // For a local, narrowing or rounding takes precedence over the slot mode, and Value mode
    // copies with Clone.
    if (narrow)
      Emit(Op::Narrow, d.a, src, narrow);
    else if (round)
      Emit(Op::Rnd, d.a, src, round);
    else if (mode == SlotMode::Plain)
      Emit(Op::Mov, d.a, src);
    else if (mode == SlotMode::Ref)
      Emit(Op::MovM, d.a, src);
    else
      Emit(Op::Clone, d.a, src);
    return;
  }
  if (d.at.line > 0) pos_ = d.at;
  if (narrow) {
    // Places other than locals take only a source register, so narrowing and rounding go into a
    // temp first.
    src = NarrowTemp(o, src, narrow);
  } else if (round) {
    int tmp = Temp(false);
    if (!(o.temp && StoreRounded(tmp, src, round))) Emit(Op::Rnd, tmp, src, round);
    src = tmp;
  }
  Op plain, ref, val;
  switch (d.kind) {
    case Desig::Global:
      plain = Op::SetG, ref = Op::SetGM, val = Op::SetGC;
      Emit(mode == SlotMode::Plain ? plain : mode == SlotMode::Ref ? ref : val, d.a, src);
      return;
    case Desig::Ref:
      plain = Op::StRef, ref = Op::StRefM, val = Op::StRefC;
      Emit(mode == SlotMode::Plain ? plain : mode == SlotMode::Ref ? ref : val, d.a, src);
      return;
    case Desig::Elem:
      plain = Op::SetEl, ref = Op::SetElM, val = Op::SetElC;
      // The operand order differs here: SetEl takes (array, index, value), while SetFld takes
      // (object, value, field).
      Emit(mode == SlotMode::Plain ? plain : mode == SlotMode::Ref ? ref : val, d.a, d.b, src);
      return;
    case Desig::Field:
      plain = Op::SetFld, ref = Op::SetFldM, val = Op::SetFldC;
      Emit(mode == SlotMode::Plain ? plain : mode == SlotMode::Ref ? ref : val, d.a, src, d.b);
      return;
    case Desig::StrChar: {
      // A character is written through the base string's address, so the base must itself be a
      // variable.
      int addr = AddressOf(*d.base, at);
      Emit(Op::SetChr, addr, d.b, src);
      return;
    }
    case Desig::HostProp: {
      Operand v;
      v.type = t;
      v.reg = src;
      HostMethodCall(d, -2, at, src, false);
      return;
    }
    case Desig::ClassProp:
      StoreClassProp(d, src, at);
      return;
    default:
      FailAt(at, "Left side cannot be assigned to");
  }
}

}  // namespace orvane::script
