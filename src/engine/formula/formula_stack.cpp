/*
 * Keeps the compiler's operator stack as 16-bit entries and turns each popped entry into code
 * units, while EntryLevel gives the precedence PopBefore compares. A builtin emits its code and
 * arity; a user function emits 248, the table index from the entry's high byte, and its arity; an
 * operator emits itself; the "(" and "," markers emit nothing.
 */
#include "engine/formula/formula_stack.h"

#include "engine/formula/builtins.h"
#include "engine/formula/formula_codes.h"
#include "engine/formula/quillon_state.h"

namespace orvane::formula {

void TFormulaStackN::Push(std::uint16_t entry) {
  if (count_ == entries_.size()) entries_.resize(entries_.size() + 256);
  entries_[count_++] = entry;
}

void TFormulaStackN::PopEmit(std::u16string& out) {
  if (count_ == 0) return;
  const std::uint16_t entry = entries_[--count_];
  const int low = entry & 0xFF;
  if (entry >= 1 && entry <= kBuiltinCount) {
    const int arity = kBuiltins[entry].arity;
    out += static_cast<char16_t>(entry);
    out += arity < 0 ? kAnyArity : static_cast<char16_t>(arity);
  } else if (low == kUnitUserFunction) {
    const int index = entry >> 8;
    const int arity = (*userFunctions_)[static_cast<std::size_t>(index)].argCount;
    out += kUnitUserFunction;
    out += static_cast<char16_t>(index);
    // 255 stands for any count, where builtins write kAnyArity; CheckCode reads only the low byte,
    // so both come to 255.
    out += static_cast<char16_t>(arity < 0 ? 255 : arity);
  } else if (entry != kTokenOpen && entry != kTokenComma) {
    out += static_cast<char16_t>(entry);
  }
}

// Equal levels pop, so one level groups from the left, 2^3^2 being (2^3)^2; negation lies below ^,
// so -2^2 is -(2^2), and & and | bind tighter than comparisons.
int EntryLevel(std::uint16_t entry) {
  if ((entry >= 1 && entry <= kBuiltinCount) || (entry & 0xFF) == kUnitUserFunction) return 1;
  switch (entry) {
    case kUnitPow:
      return 2;
    case kUnitNegate:
    case kUnitTruth:
      return 3;
    case kUnitMul:
    case kUnitDiv:
    case kUnitMod:
      return 4;
    case kUnitAdd:
    case kUnitSub:
      return 5;
    case kUnitAnd:
    case kUnitOr:
      return 6;
    case kUnitLess:
    case kUnitGreater:
    case kUnitEqual:
    case kUnitLessEqual:
    case kUnitGreaterEqual:
    case kUnitNotEqual:
      return 7;
    default:
      return kMarkerLevel;
  }
}

}  // namespace orvane::formula
