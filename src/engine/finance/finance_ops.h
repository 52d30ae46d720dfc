#pragma once
// The Finance operations on the calculator: the keys of the mode's table, and the solves
// the editor windows run as well. Each writes its registers, tape lines, X and display,
// and shows "Data Error" itself when it fails.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/calculator.h"
#include "engine/finance/finance_mode.h"
#include "engine/finance/margin.h"

namespace orvane {

enum class TvmRegister { IYR, N, PV, FV, PMT };

// Computes one TVM register from the others, writes it, six tape lines and X. Returns
// false after showing "Data Error" (nothing changed). An arithmetic failure no key
// handles propagates as ArithmeticFailure.
bool SolveTvm(Calculator& c, TvmRegister which);
inline bool SolveIYR(Calculator& c) {
  return SolveTvm(c, TvmRegister::IYR);
}
inline bool SolveN(Calculator& c) {
  return SolveTvm(c, TvmRegister::N);
}
inline bool SolvePV(Calculator& c) {
  return SolveTvm(c, TvmRegister::PV);
}
inline bool SolveFV(Calculator& c) {
  return SolveTvm(c, TvmRegister::FV);
}
inline bool SolvePMT(Calculator& c) {
  return SolveTvm(c, TvmRegister::PMT);
}

// PV := the net present value of the cash-flow list; with `show` also its tape line and
// X. Returns the number of periods of the flows, or nothing after "Data Error".
std::optional<std::int64_t> ComputeNPV(Calculator& c, bool show);
// I/YR := the internal rate of return of the cash-flow list, as an annual percentage.
// A negative rate is kept in I/YR but shown as "Data Error"; returns whether X got it.
bool ComputeIRR(Calculator& c);

// Runs a margin solve; shows "Data Error" and returns false when it cannot.
bool MarginSolve(Calculator& c, MarginSolveKind kind);

// The key caption and hint of the payment-timing key for the current timing.
const char* TimingKeyCaption(bool begin);
const char* TimingKeyHint(bool begin);
// Sets the payment timing, with the timing key's face (when it is showing) and the status
// label; the key and the editors' Begin/End buttons change it alike.
void SetPaymentTiming(Calculator& c, bool begin);

// " " + the tape text of v + label.
void TapeOperand(Calculator& c, Real v, const std::string& label);

// ---- key operations (the mode table) ----
void KeyIYR(Calculator& c);
void KeyN(Calculator& c);
void KeyPV(Calculator& c);
void KeyFV(Calculator& c);
void KeyPMT(Calculator& c);
void KeyAmort(Calculator& c);
void KeyToggleTiming(Calculator& c);
void KeyEdit(Calculator& c);
void KeyStorePYR(Calculator& c);
void KeyClearFinance(Calculator& c);
void KeyNominal(Calculator& c);
void KeyEffective(Calculator& c);
void KeyCFj(Calculator& c);
void KeyNj(Calculator& c);
void KeyIRR(Calculator& c);
void KeyNPV(Calculator& c);
void KeyNFV(Calculator& c);
void KeyGM(Calculator& c);
void KeySP(Calculator& c);
void KeyCP(Calculator& c);
void KeyVAT(Calculator& c);
void KeyCoef(Calculator& c);
void KeyMKP(Calculator& c);
void KeyGP(Calculator& c);
void KeyClearMargin(Calculator& c);

// The twelfths and percentage keys (Stat/Eco has the same five).
void KeyDivide12(Calculator& c);
void KeyMultiply12(Calculator& c);
void KeyPercentOfTotal(Calculator& c);
void KeyPercentDifference(Calculator& c);
void KeyPercent(Calculator& c);

}  // namespace orvane
