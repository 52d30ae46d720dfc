#pragma once
// How the payments of the loan in the TVM registers split into interest and principal.
//
// The payment is the one that pays off PV down to FV over N periods at the periodic rate i.
// In End timing payment p falls at the end of period p and carries the interest of that
// period; in Begin timing it falls at the start, so payment 1 is all principal and payment
// p carries the interest of period p − 1. Signs follow the payment's.
#include <cstdint>

#include "engine/core/real.h"

namespace orvane {

struct PaymentSplit {
  Real interest;
  Real principal;
};

// Payment p of N. Fails when i ≤ −1, p < 1 or N < p.
PaymentSplit PaymentParts(Real i, std::int64_t p, std::int64_t n, Real pv, Real fv, int b);
Real PeriodPayment(Real i, std::int64_t p, std::int64_t n, Real pv, Real fv, int b);
Real InterestPayment(Real i, std::int64_t p, std::int64_t n, Real pv, Real fv, int b);

struct AmortizationSums {
  Real interest;   // over the payments first..last
  Real principal;  // over the payments first..last
  Real before;     // principal of the payments 1..first − 1
};

// The sums over the payments first..last, in closed form (bounded time for any N).
// Fails when i ≤ −1 or unless 1 ≤ first ≤ last ≤ N.
AmortizationSums Amortize(Real i, std::int64_t first, std::int64_t last, std::int64_t n, Real pv,
                          Real fv, int b);

}  // namespace orvane
