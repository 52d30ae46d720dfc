#pragma once
// How an operation on the real stack is framed, for every mode's keys: the LastX save,
// the operand and result tape lines, and the faults a key shows itself. A fault a key
// does not show leaves as an UncaughtFault, which the key press turns into a message
// box; the stack is written only after a computation succeeded.
#include <string_view>

#include "engine/core/calculator.h"

namespace orvane {

struct RealFrame {
  std::string_view tapeName;
  bool pop = false;        // the result replaces X and Y
  bool saveLastX = true;   // Hyp keeps LastX
  unsigned caught = kAll;  // faults shown with their message; others are uncaught
  bool check = true;       // sin and cos store whatever the library gives, NaN included
};

// BeginOperation, LastX, operand line, compute, store, "Total:" line, display.
void RunReal(Calculator& c, const RealFrame& frame, Real (*compute)(const Calculator&));

// Shows `f` with its message when it is among the `caught` faults; throws UncaughtFault
// otherwise.
void ShowFault(Calculator& c, Fault f, unsigned caught);

}  // namespace orvane
