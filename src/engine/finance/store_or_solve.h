#pragma once
// The rule of the Finance register keys: a freshly keyed value is stored, a second press
// (X still equal to LastX) solves for the register.
#include "engine/core/calculator.h"

namespace orvane {

// X equals LastX as extended reals; a NaN on either side counts as equal.
bool SameAsLastX(const Calculator& c);

// BeginOperation; then the solve when X equals LastX (and LastX := X afterwards when
// `lastXAfterSolve`), else X is stored into `reg` when it passes `check` ("Data Error"
// otherwise) with its tape line and LastX := X.
void StoreOrSolve(Calculator& c, Real& reg, bool (*check)(Real), const char* label,
                  void (*solve)(Calculator&), bool lastXAfterSolve);

inline bool AnyValue(Real) {
  return true;
}
inline bool NotNegative(Real x) {
  return x >= 0;
}
inline bool Positive(Real x) {
  return x > 0;
}

}  // namespace orvane
