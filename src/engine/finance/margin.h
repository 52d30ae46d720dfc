#pragma once
// The trade-margin solver: from the registers that are known (non-zero), fill in the rest
// so that cost price, selling price, VAT rate and the four margin figures agree.
#include "engine/finance/finance_registers.h"

namespace orvane {

enum class MarginSolveKind { GM, SP, CP, Coef, MKP, GP };

// Solves for `kind`, filling every register. Returns false, with the registers untouched,
// when a required price or the VAT rate is missing, when no register it can derive the
// missing price from is known, or when the data leave no finite answer (a gross margin of
// 100 %, a selling price without VAT of 0).
bool SolveMargin(MarginRegisters& r, MarginSolveKind kind);

}  // namespace orvane
