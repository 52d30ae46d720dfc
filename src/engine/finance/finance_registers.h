#pragma once
// The Finance mode's registers: in memory only, back to their defaults at every start.
#include <cstdint>
#include <vector>

#include "engine/core/real.h"

namespace orvane {

// One entry of the cash-flow list: an amount repeated over `count` consecutive periods.
struct CashFlow {
  Real amount = 0;
  std::int32_t count = 1;
  bool operator==(const CashFlow&) const = default;
};

using CashFlowList = std::vector<CashFlow>;

// A register holding 0 counts as not given.
struct MarginRegisters {
  Real gm = 0;    // gross margin, % of the selling price without VAT
  Real sp = 0;    // selling price, VAT included
  Real cp = 0;    // cost price, without VAT
  Real vat = 0;   // VAT rate, %
  Real coef = 0;  // SP / CP
  Real mkp = 0;   // markup, % of the cost price
  Real gp = 0;    // gross profit: selling price without VAT minus cost price
  bool operator==(const MarginRegisters&) const = default;
};

struct FinanceRegisters {
  // Time value of money.
  Real n = 0;    // number of periods
  Real iyr = 0;  // nominal annual rate, %
  Real pv = 0;
  Real pmt = 0;
  Real fv = 0;
  Real pyr = 12;      // payment periods per year
  Real eff = 0;       // effective annual rate, %
  bool begin = true;  // payments at the beginning of each period

  CashFlowList cashFlows;
  MarginRegisters margin;
  bool operator==(const FinanceRegisters&) const = default;
};

// The "ClF" key: the TVM registers and the cash flows; Eff% and the timing stay.
inline void ClearFinanceRegisters(FinanceRegisters& r) {
  r.n = r.iyr = r.pv = r.pmt = r.fv = 0;
  r.pyr = 12;
  r.cashFlows.clear();
}

// What Clear all does to them. The payment timing is a setting shown in the status label
// and on a key, so it stays as the user chose it.
inline void ResetFinanceRegisters(FinanceRegisters& r) {
  ClearFinanceRegisters(r);
  r.eff = 0;
  r.margin = MarginRegisters{};
}

}  // namespace orvane
