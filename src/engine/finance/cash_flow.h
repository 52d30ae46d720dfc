#pragma once
// Net present value and internal rate of return of the cash-flow list.
//
// The list stands for its flow sequence: each entry's amount (rounded to a double)
// repeated `count` times, entries with a count ≤ 0 contributing nothing. The sums run
// by Horner's rule over the entries, each entry's repeated amount summed in closed form,
// so a count of a billion costs no more than a count of 1.
#include <cstdint>
#include <span>

#include "engine/core/real.h"
#include "engine/finance/finance_registers.h"

namespace orvane {

// The length of the flow sequence: the sum of the positive counts.
std::int64_t FlowCount(std::span<const CashFlow> flows);

// Σ flows[k]·x^k with x = 1 ÷ (1 + i) in Begin timing (b = 1); one more factor x in End
// timing. Fails when i ≤ −1.
Real NetPresentValue(Real i, std::span<const CashFlow> flows, int b);

// The periodic rate r at which Σ flows[k] ÷ (1 + r)^k = 0; −1 when the flows are all of
// one sign. Fails when every flow is 0, when the guess is consulted and ≤ −1, and when
// 15 Newton steps do not converge.
Real InternalRateOfReturn(Real guess, std::span<const CashFlow> flows);

}  // namespace orvane
