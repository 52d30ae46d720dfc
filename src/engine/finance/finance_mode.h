#pragma once
// The Finance mode: its descriptor, and the registers it owns beside the core state.
#include "engine/core/calculator.h"
#include "engine/finance/finance_registers.h"

namespace orvane {

extern const ModeDescriptor kFinanceMode;

// The calculator's finance registers (attached by the calculator's owner).
FinanceRegisters& Registers(const Calculator& c);

}  // namespace orvane
