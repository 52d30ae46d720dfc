#include "engine/finance/amortization.h"

#include <cmath>

#include "engine/finance/tvm.h"

namespace orvane {

namespace {

// Σ_{p=s}^{e} (1 + i)^{p−1} ÷ Σ_{k=0}^{N−1} (1 + i)^k, the share of the payments s..e in
// the annuity, written so that no factor overflows however large N is.
Real Share(Real l, std::int64_t s, std::int64_t e, std::int64_t n) {
  const Real cnt = static_cast<Real>(e - s + 1), nr = static_cast<Real>(n);
  if (l > 0)
    return std::exp(static_cast<Real>(e - n) * l) * ExpMinusOne(-cnt * l) / ExpMinusOne(-nr * l);
  return std::exp(static_cast<Real>(s - 1) * l) * ExpMinusOne(cnt * l) / ExpMinusOne(nr * l);
}

struct Loan {
  Real l;     // ln(1 + i)
  Real pmt;   // the payment in End timing
  Real pvFv;  // PV + FV
};

Loan MakeLoan(Real i, std::int64_t n, Real pv, Real fv) {
  Loan loan{LnOnePlus(i), 0, pv + fv};
  const Real nr = static_cast<Real>(n);
  if (loan.l == 0) {
    loan.pmt = -(pv + fv) / nr;
  } else {
    // K ÷ A and 1 ÷ A of the End-timing annuity.
    const Real kOverA = -i / ExpMinusOne(-nr * loan.l);
    const Real oneOverA = i / ExpMinusOne(nr * loan.l);
    loan.pmt = -pv * kOverA - fv * oneOverA;
  }
  return loan;
}

// Interest and principal of the payments s..e (1 ≤ s ≤ e ≤ N).
PaymentSplit Sums(Real i, const Loan& loan, std::int64_t s, std::int64_t e, std::int64_t n, int b) {
  const Real cnt = static_cast<Real>(e - s + 1);
  if (loan.l == 0) return {0, cnt * loan.pmt};
  if (b == 0) {
    const Real principal = -loan.pvFv * Share(loan.l, s, e, n);
    return {cnt * loan.pmt - principal, principal};
  }
  // Begin timing: the payments fall one period earlier, and the first carries no interest.
  const Real pmt = loan.pmt / (1 + i);
  const std::int64_t from = s < 2 ? 2 : s;
  Real interest = 0;
  if (from <= e)
    interest =
        loan.pvFv * Share(loan.l, from, e, n) / (1 + i) + static_cast<Real>(e - from + 1) * pmt;
  return {interest, cnt * pmt - interest};
}

void CheckArguments(Real i, std::int64_t first, std::int64_t last, std::int64_t n,
                    const char* function) {
  if (!(i > -1) || first < 1 || last < first || n < last) throw EInvalidArgument(function);
}

}  // namespace

PaymentSplit PaymentParts(Real i, std::int64_t p, std::int64_t n, Real pv, Real fv, int b) {
  CheckArguments(i, p, p, n, "PaymentParts");
  return Sums(i, MakeLoan(i, n, pv, fv), p, p, n, b);
}

Real PeriodPayment(Real i, std::int64_t p, std::int64_t n, Real pv, Real fv, int b) {
  CheckArguments(i, p, p, n, "PeriodPayment");
  return PaymentParts(i, p, n, pv, fv, b).principal;
}

Real InterestPayment(Real i, std::int64_t p, std::int64_t n, Real pv, Real fv, int b) {
  CheckArguments(i, p, p, n, "InterestPayment");
  return PaymentParts(i, p, n, pv, fv, b).interest;
}

AmortizationSums Amortize(Real i, std::int64_t first, std::int64_t last, std::int64_t n, Real pv,
                          Real fv, int b) {
  CheckArguments(i, first, last, n, "Amortize");
  const Loan loan = MakeLoan(i, n, pv, fv);
  const PaymentSplit range = Sums(i, loan, first, last, n, b);
  const Real before = first > 1 ? Sums(i, loan, 1, first - 1, n, b).principal : 0;
  return {range.interest, range.principal, before};
}

}  // namespace orvane
