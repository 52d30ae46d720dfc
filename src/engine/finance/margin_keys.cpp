// The margin keys of Finance mode's third Fn level.
#include "engine/finance/finance_ops.h"
#include "engine/finance/store_or_solve.h"
#include "engine/texts/fault_texts.h"

namespace orvane {

namespace {

// The margin registers are part of the calculator's Finance registers.
MarginRegisters& Margin(Calculator& c) {
  return Registers(c).margin;
}

// On success X shows the solved register with its tape line; LastX stays, so the next
// key pressed solves again.
template <MarginSolveKind kind, Real MarginRegisters::*reg>
void Solve(Calculator& c) {
  // Indexed by MarginSolveKind, so the labels follow the enum's order: GM, SP, CP, Coef, MKP, GP.
  static constexpr const char* kLabels[] = {"GM", "SP", "CP", "Coef", "MKP", "GP"};
  // On failure MarginSolve has already shown the error, and X is left as it was.
  if (!MarginSolve(c, kind)) return;
  const Real x = Margin(c).*reg;
  c.SetX(x);
  c.ShowX();
  TapeOperand(c, x, kLabels[static_cast<int>(kind)]);
}

}  // namespace

// SolveMargin leaves the registers untouched on failure, so a Data Error never leaves a
// half-solved set.
bool MarginSolve(Calculator& c, MarginSolveKind kind) {
  if (SolveMargin(Margin(c), kind)) return true;
  c.ShowError(texts::kDataError);
  return false;
}

// A fresh entry stores a positive X as GM; a repeated press solves for GM without updating LastX.
void KeyGM(Calculator& c) {
  StoreOrSolve(c, Margin(c).gm, Positive, "GM", Solve<MarginSolveKind::GM, &MarginRegisters::gm>,
               false);
}
void KeySP(Calculator& c) {
  StoreOrSolve(c, Margin(c).sp, Positive, "SP", Solve<MarginSolveKind::SP, &MarginRegisters::sp>,
               false);
}
void KeyCP(Calculator& c) {
  StoreOrSolve(c, Margin(c).cp, Positive, "CP", Solve<MarginSolveKind::CP, &MarginRegisters::cp>,
               false);
}
void KeyCoef(Calculator& c) {
  StoreOrSolve(c, Margin(c).coef, Positive, "Coef",
               Solve<MarginSolveKind::Coef, &MarginRegisters::coef>, false);
}
void KeyMKP(Calculator& c) {
  StoreOrSolve(c, Margin(c).mkp, Positive, "MKP",
               Solve<MarginSolveKind::MKP, &MarginRegisters::mkp>, false);
}
void KeyGP(Calculator& c) {
  StoreOrSolve(c, Margin(c).gp, Positive, "GP", Solve<MarginSolveKind::GP, &MarginRegisters::gp>,
               false);
}

void KeyVAT(Calculator& c) {
  c.BeginOperation();
  const Real x = c.X();
  // Written negated so that a NaN X also fails; 0 and 100 are both rejected.
  if (!(x > 0 && x < 100)) {
    c.ShowError(texts::kDataError);
    return;
  }
  Margin(c).vat = x;
  TapeOperand(c, x, "VAT");
  c.SaveLastX();
}

void KeyClearMargin(Calculator& c) {
  c.BeginOperation();
  // Resets every margin register, the VAT rate included, to its default value.
  Margin(c) = MarginRegisters{};
}

}  // namespace orvane
