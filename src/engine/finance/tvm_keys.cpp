// The TVM keys: the five store-or-solve registers, the rate conversions, the payment
// timing, P/YR and ClF.
#include <cmath>

#include "engine/core/faults.h"
#include "engine/finance/finance_ops.h"
#include "engine/finance/store_or_solve.h"
#include "engine/finance/tvm.h"
#include "engine/texts/fault_texts.h"

namespace orvane {

namespace {

FinanceRegisters& Regs(Calculator& c) { return Registers(c); }

// Rounds to cents for the tape only; the registers keep the unrounded value.
Real Money(Real v) {
  return RoundToHundredths(v);
}

// Evaluates the solve for one register from the others: b is 1 in Begin mode, N is truncated by
// WholePeriods, and the periodic rate is I/YR ÷ (P/YR × 100).
Real Compute(const FinanceRegisters& f, TvmRegister which) {
  const int b = f.begin ? 1 : 0;
  switch (which) {
    case TvmRegister::IYR:
      // InterestRate gives the periodic rate, turned back into an annual percentage: 0.01 per
      // period with P/YR 12 gives 12.
      return InterestRate(WholePeriods(f.n), f.pmt, f.pv, f.fv, b) * f.pyr * 100;
    case TvmRegister::N:
      // The period count comes back as a real and is rounded to a whole number before it is
      // stored.
      return RoundHalfEven(NumberOfPeriods(PeriodicRate(f.iyr, f.pyr), f.pmt, f.pv, f.fv, b));
    case TvmRegister::PV:
      return PresentValue(PeriodicRate(f.iyr, f.pyr), WholePeriods(f.n), f.pmt, f.fv, b);
    case TvmRegister::FV:
      return FutureValue(PeriodicRate(f.iyr, f.pyr), WholePeriods(f.n), f.pmt, f.pv, b);
    case TvmRegister::PMT:
      return Payment(PeriodicRate(f.iyr, f.pyr), WholePeriods(f.n), f.pv, f.fv, b);
  }
  // Reached only for a value outside the enumerators.
  return 0;
}

// Solve callbacks for StoreOrSolve, one per TVM register.
void SolveIYRKey(Calculator& c) {
  SolveIYR(c);
}
void SolveNKey(Calculator& c) {
  SolveN(c);
}
void SolvePVKey(Calculator& c) {
  SolvePV(c);
}
void SolveFVKey(Calculator& c) {
  SolveFV(c);
}
void SolvePMTKey(Calculator& c) {
  SolvePMT(c);
}

// Nom%: the nominal rate of the effective one.
void NominalFromEffective(Calculator& c) {
  FinanceRegisters& f = Regs(c);
  c.SaveLastX();
  // Thrown rather than shown, so it reaches the key press's message box instead of appearing as a
  // Data Error.
  if (f.pyr == 0) throw ArithmeticFailure(Fault::DivisionByZero);
  // Nominal = ((1 + Eff/100)^(1/P/YR) − 1) × 100 × P/YR, computed through log1p and expm1: Eff
  // 12.6825 with P/YR 12 gives 12.
  const Real iyr = Checked(ExpMinusOne(LnOnePlus(f.eff / 100) / f.pyr) * 100 * f.pyr);
  f.iyr = iyr;
  c.SetX(iyr);
  TapeOperand(c, f.eff, "Eff%");
  TapeOperand(c, f.pyr, "P/YR");
  TapeOperand(c, iyr, "I/YR");
  c.ShowX();
}

// Eff%: the effective rate of the nominal one.
void EffectiveFromNominal(Calculator& c) {
  FinanceRegisters& f = Regs(c);
  c.SaveLastX();
  if (f.pyr == 0) {
    c.ShowError(texts::kDataError);
    return;
  }
  // Eff = ((1 + I/YR ÷ (P/YR × 100))^P/YR − 1) × 100: I/YR 12 with P/YR 12 gives about 12.6825.
  const Real eff = Checked(ExpMinusOne(f.pyr * LnOnePlus(f.iyr / (f.pyr * 100))) * 100);
  f.eff = eff;
  c.SetX(eff);
  TapeOperand(c, f.iyr, "Int/Year");
  TapeOperand(c, f.pyr, "P/YR");
  TapeOperand(c, eff, "Eff %");
  c.ShowX();
}

}  // namespace

bool SolveTvm(Calculator& c, TvmRegister which) {
  FinanceRegisters& f = Regs(c);
  Real result;
  try {
    // The registers change only after Compute and Checked both return, so a failed solve leaves
    // them as they were.
    result = Checked(Compute(f, which));
  } catch (const EInvalidArgument&) {
    c.ShowError(texts::kDataError);
    return false;
  } catch (const CalcError&) {  // P/YR = 0, or no payments to spread a value over
    c.ShowError(texts::kDataError);
    return false;
  }
  // The solved register is stored first; the tape then lists the inputs and ends with the solved
  // value, with money amounts rounded to cents.
  switch (which) {
    case TvmRegister::IYR:
      f.iyr = result;
      TapeOperand(c, Money(f.pv), "PV");
      TapeOperand(c, Money(f.fv), "FV");
      TapeOperand(c, f.n, "n");
      TapeOperand(c, Money(f.pmt), "PMT");
      TapeOperand(c, f.pyr, "P/YR");
      TapeOperand(c, Money(f.iyr), "INT_YR");
      break;
    case TvmRegister::N:
      f.n = result;
      TapeOperand(c, Money(f.pv), "PV");
      TapeOperand(c, Money(f.fv), "FV");
      TapeOperand(c, Money(f.pmt), "PMT");
      TapeOperand(c, Money(f.iyr), "INT_YR");
      TapeOperand(c, f.pyr, "P/YR");
      TapeOperand(c, f.n, "n");
      break;
    case TvmRegister::PV:
      f.pv = result;
      TapeOperand(c, Money(f.fv), "FV");
      TapeOperand(c, Money(f.pmt), "PMT");
      TapeOperand(c, Money(f.iyr), "INT_YR");
      TapeOperand(c, f.pyr, "P/YR");
      TapeOperand(c, f.n, "n");
      TapeOperand(c, Money(f.pv), "PV");
      break;
    case TvmRegister::FV:
      f.fv = result;
      TapeOperand(c, Money(f.pv), "PV");
      TapeOperand(c, Money(f.pmt), "PMT");
      TapeOperand(c, Money(f.iyr), "INT_YR");
      TapeOperand(c, f.pyr, "P/YR");
      TapeOperand(c, f.n, "n");
      TapeOperand(c, Money(f.fv), "FV");
      break;
    case TvmRegister::PMT:
      f.pmt = result;
      TapeOperand(c, Money(f.pv), "PV");
      TapeOperand(c, Money(f.iyr), "INT_YR");
      TapeOperand(c, f.pyr, "P/YR");
      TapeOperand(c, f.n, "n");
      TapeOperand(c, Money(f.fv), "FV");
      TapeOperand(c, Money(f.pmt), "PMT");
      break;
  }
  c.SetX(result);
  c.ShowX();
  return true;
}

// The caption names the timing a press switches to, for example End while in Begin mode.
const char* TimingKeyCaption(bool begin) {
  return begin ? "End" : "Begin";
}
const char* TimingKeyHint(bool begin) {
  return begin ? "Switch to End mode" : "Switch to Begin mode";
}

// lastXAfterSolve is true, so after a solve LastX equals the result and another press solves
// again.
void KeyIYR(Calculator& c) {
  StoreOrSolve(c, Regs(c).iyr, NotNegative, "I/YR", SolveIYRKey, true);
}
void KeyN(Calculator& c) {
  StoreOrSolve(c, Regs(c).n, Positive, "n", SolveNKey, true);
}
// PV, FV and PMT accept a value of any sign.
void KeyPV(Calculator& c) {
  StoreOrSolve(c, Regs(c).pv, AnyValue, "PV", SolvePVKey, true);
}
void KeyFV(Calculator& c) {
  StoreOrSolve(c, Regs(c).fv, AnyValue, "FV", SolveFVKey, true);
}
void KeyPMT(Calculator& c) {
  StoreOrSolve(c, Regs(c).pmt, AnyValue, "MPT", SolvePMTKey, true);
}

// Nom% stores a fresh X into I/YR; a repeated press computes I/YR from Eff% and P/YR instead.
void KeyNominal(Calculator& c) {
  StoreOrSolve(c, Regs(c).iyr, NotNegative, "I/YR", NominalFromEffective, false);
}
void KeyEffective(Calculator& c) {
  StoreOrSolve(c, Regs(c).eff, NotNegative, "Eff%", EffectiveFromNominal, false);
}

void SetPaymentTiming(Calculator& c, bool begin) {
  Regs(c).begin = begin;
  // B23 carries the timing caption only on Finance mode's first Fn level; the mode label is
  // refreshed in every case.
  if (c.Mode() == kModeFinance && c.Fn() == 0)
    c.SetKeyCaption(KeyId::B23, TimingKeyCaption(begin), TimingKeyHint(begin));
  c.ShowModeLabel();
}

void KeyToggleTiming(Calculator& c) {
  c.BeginOperation();
  SetPaymentTiming(c, !Regs(c).begin);
}

void KeyStorePYR(Calculator& c) {
  c.BeginOperation();
  const Real x = c.X();
  // Negated so that a NaN fails. 0 is accepted, and a later solve that needs the periodic rate
  // then divides by zero, which SolveTvm shows as a Data Error.
  if (!(x >= 0)) {
    c.ShowError(texts::kDataError);
    return;
  }
  Regs(c).pyr = x;
  TapeOperand(c, x, "P/YR");
  c.SaveLastX();
}

void KeyClearFinance(Calculator& c) {
  c.BeginOperation();
  ClearFinanceRegisters(Regs(c));
}

// Edit opens the editor of the registers of its level: TVM, cash flows, margins.
void KeyEdit(Calculator& c) {
  c.BeginOperation();
  static constexpr EventKind kEditors[3] = {EventKind::OpenTvmEditor, EventKind::OpenCashFlowEditor,
                                            EventKind::OpenMarginEditor};
  // Fn must be 0, 1 or 2 to index kEditors.
  c.PostEvent(kEditors[c.Fn()]);
}

}  // namespace orvane
