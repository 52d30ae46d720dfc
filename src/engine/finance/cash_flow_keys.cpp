// The cash-flow keys (CFj, Nj, NPV, NFV, IRR) and the amortization key.
#include <cmath>
#include <string>

#include "engine/core/faults.h"
#include "engine/finance/amortization.h"
#include "engine/finance/cash_flow.h"
#include "engine/finance/finance_ops.h"
#include "engine/finance/store_or_solve.h"
#include "engine/finance/tvm.h"
#include "engine/texts/fault_texts.h"

namespace orvane {

namespace {

FinanceRegisters& Regs(Calculator& c) { return Registers(c); }

void ComputeIRRKey(Calculator& c) {
  ComputeIRR(c);
}

}  // namespace

std::optional<std::int64_t> ComputeNPV(Calculator& c, bool show) {
  FinanceRegisters& f = Regs(c);
  Real npv;
  try {
    // Both failures end the same way: a data error, no change to PV, and no count returned.
    npv = Checked(NetPresentValue(PeriodicRate(f.iyr, f.pyr), f.cashFlows, f.begin ? 1 : 0));
  } catch (const EInvalidArgument&) {
    c.ShowError(texts::kDataError);
    return std::nullopt;
  } catch (const CalcError&) {  // P/YR = 0
    c.ShowError(texts::kDataError);
    return std::nullopt;
  }
  f.pv = npv;
  if (show) {
    TapeOperand(c, npv, "NPV");
    c.SetX(npv);
    c.ShowX();
  }
  // The count is the length of the flow sequence, which NFV takes as N.
  return FlowCount(f.cashFlows);
}

bool ComputeIRR(Calculator& c) {
  FinanceRegisters& f = Regs(c);
  try {
    // Starts from a periodic guess of 0.05, then scales the periodic rate by 100 × P/YR to give
    // I/YR as a yearly percentage.
    f.iyr = Checked(InternalRateOfReturn(0.05L, f.cashFlows) * 100 * f.pyr);
  } catch (const EInvalidArgument&) {
    c.ShowError(texts::kDataError);
    return false;
  }
  // All flows of one sign give a rate of −100 %: kept in I/YR, but no answer.
  if (!(f.iyr >= 0)) {
    c.ShowError(texts::kDataError);
    return false;
  }
  TapeOperand(c, RoundToHundredths(f.iyr), "IRR");
  c.SetX(f.iyr);
  c.ShowX();
  return true;
}

void KeyCFj(Calculator& c) {
  c.BeginOperation();
  const Real x = c.X();
  // A flow that is not a finite number would only poison every later NPV and IRR.
  if (!std::isfinite(x)) {
    c.ShowError(texts::kDataError);
    return;
  }
  CashFlowList& list = Regs(c).cashFlows;
  // A new flow starts with count 1 until Nj sets it.
  list.push_back({x, 1});
  c.SaveLastX();
  // Flows are numbered from 0, so the first one stored is taped as CF0.
  TapeOperand(c, x, "CF" + std::to_string(list.size() - 1));
}

void KeyNj(Calculator& c) {
  c.BeginOperation();
  const Real x = c.X();
  CashFlowList& list = Regs(c).cashFlows;
  // Accepts exactly the values whose truncation fits in an int32. For example, −2147483648.9
  // truncates to −2147483648, and NaN fails both comparisons.
  if (list.empty() || !(x > -2147483649.0L && x < 2147483648.0L)) {
    c.ShowError(texts::kDataError);
    return;
  }
  const auto count = static_cast<std::int32_t>(std::trunc(x));
  list.back().count = count;
  c.SaveLastX();
  TapeOperand(c, count, "n" + std::to_string(list.size() - 1));
}

void KeyNPV(Calculator& c) {
  c.BeginOperation();
  // Only when SameAsLastX holds does this key compute NPV. Otherwise it only tapes X, after giving
  // an empty list one entry.
  if (SameAsLastX(c)) {
    ComputeNPV(c, true);
    c.SaveLastX();
    return;
  }
  CashFlowList& list = Regs(c).cashFlows;
  // Count 0 makes this entry contribute nothing to NPV, IRR or the flow count.
  if (list.empty()) list.push_back({0, 0});
  c.SaveLastX();
  TapeOperand(c, c.X(), "NPV");
}

void KeyNFV(Calculator& c) {
  c.BeginOperation();
  const auto m = ComputeNPV(c, false);
  if (!m) return;
  // N is set to the number of flows so that SolveFV works over the whole sequence.
  Regs(c).n = static_cast<Real>(*m);
  SolveFV(c);
}

void KeyIRR(Calculator& c) {
  StoreOrSolve(c, Regs(c).iyr, AnyValue, "IRR", ComputeIRRKey, true);
}

void KeyAmort(Calculator& c) {
  c.BeginOperation();
  c.SaveLastX();
  TapeOperand(c, c.Y(), "Amort S");
  TapeOperand(c, c.X(), "Amort E");
  if (c.Y() == 0) c.SetLevel(1, c.X());
  const FinanceRegisters& f = Regs(c);
  const Real first = c.Y(), last = c.X();
  // NaN fails every comparison here and is reported as a data error.
  if (!(1 <= first && first <= last && last <= f.n)) {
    c.ShowError(texts::kDataError);
    return;
  }
  // Past the range check no failure is expected; one that comes goes to the failure report.
  const std::int32_t n = WholePeriods(f.n);
  // Fractional bounds are truncated, so a range of 2.7 to 5.2 amortizes payments 2 to 5.
  const AmortizationSums sums =
      Amortize(PeriodicRate(f.iyr, f.pyr), static_cast<std::int64_t>(std::trunc(first)),
               static_cast<std::int64_t>(std::trunc(last)), n, f.pv, f.fv, f.begin ? 1 : 0);
  const Real principal = Checked(sums.principal), interest = Checked(sums.interest);
  // Adds the principal of payments 1 to last onto PV, giving the balance left after the last
  // payment.
  const Real balance = Checked(sums.before + f.pv + principal);
  c.SetLevel(0, principal);
  c.SetLevel(1, interest);
  c.SetLevel(2, balance);
  // Only the taped values are rounded to cents; the stack keeps full precision.
  TapeOperand(c, RoundToHundredths(balance), "BAL");
  TapeOperand(c, RoundToHundredths(interest), "INT");
  TapeOperand(c, RoundToHundredths(principal), "PRIN");
  c.ShowX();
}

}  // namespace orvane
