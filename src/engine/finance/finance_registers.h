#pragma once
// The Finance mode's registers: in memory only, back to their defaults at every start.

namespace orvane {

struct FinanceRegisters {
  bool begin = false;  // payments at the beginning of each period
};

// What Clear all does to them.
inline void ResetFinanceRegisters(FinanceRegisters& r) { r = FinanceRegisters{}; }

}  // namespace orvane
