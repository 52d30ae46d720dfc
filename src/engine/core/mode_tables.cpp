// The operation tables of the modes, by mode and Fn level. Each mode's table lives with
// its operations, in the folder of its subsystem.
#include "core/mode_tables.h"

namespace orvane {

std::span<const ModeKey> ModeKeys(int mode, int fn) {
  if (fn < 0 || fn > 2) return {};
  switch (mode) {
    case kModeScientific: return ScientificKeys(fn);
    case kModeFinance: return FinanceKeys(fn);
    case kModeCustom: return CustomKeys(fn);
    case kModeStat: return StatKeys(fn);
    case kModeInteger: return IntegerKeys(fn);
    case kModeTime: return TimeKeys(fn);
    case kModeComplex: return ComplexKeys(fn);
    default: return {};
  }
}

}  // namespace orvane
