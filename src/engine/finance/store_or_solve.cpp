/*
 * Implements the register keys' two-press rule. StoreOrSolve begins the operation, then either
 * runs the solve callback when X still equals LastX, or checks X, stores it into the given
 * register, writes its tape line and sets LastX, so the next press with X unchanged solves.
 */
#include "engine/finance/store_or_solve.h"

#include <cmath>

#include "engine/finance/finance_ops.h"
#include "engine/texts/fault_texts.h"

namespace orvane {

bool SameAsLastX(const Calculator& c) {
  const Real x = c.X(), last = c.State().lastX;
  return x == last || std::isnan(x) || std::isnan(last);
}

void TapeOperand(Calculator& c, Real v, const std::string& label) {
  c.AppendTape(" " + c.FormatTape(v) + label);
}

void StoreOrSolve(Calculator& c, Real& reg, bool (*check)(Real), const char* label,
                  void (*solve)(Calculator&), bool lastXAfterSolve) {
  c.BeginOperation();
  if (SameAsLastX(c)) {
    solve(c);
    if (lastXAfterSolve) c.SaveLastX();
    return;
  }
  const Real x = c.X();
  if (!check(x)) {
    c.ShowError(texts::kDataError);
    return;
  }
  reg = x;
  TapeOperand(c, x, label);
  c.SaveLastX();
}

}  // namespace orvane
