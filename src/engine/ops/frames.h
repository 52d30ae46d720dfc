#pragma once
// How the operations of the Scientific, Integer and Complex tables are framed: the
// LastX save, the operand and result tape lines, and the faults a key shows itself.
// A fault a key does not show leaves as an UncaughtFault, which the key press turns
// into a message box; the stack is written only after a computation succeeded.
#include <stdexcept>
#include <string_view>

#include "engine/core/calculator.h"

namespace orvane::ops {

// A failure the key leaves to the window's error report, with the platform's text.
class UncaughtFault : public std::runtime_error {
 public:
  explicit UncaughtFault(Fault f);
};

// The faults a key catches, as a set of bits.
enum Caught : unsigned {
  kNone = 0,
  kOverflow = 1u << static_cast<int>(Fault::Overflow),
  kInvalid = 1u << static_cast<int>(Fault::DataError),
  kZeroDivide = 1u << static_cast<int>(Fault::DivisionByZero),
  kAll = kOverflow | kInvalid | kZeroDivide,
};

struct RealFrame {
  std::string_view tapeName;
  bool pop = false;        // the result replaces X and Y
  bool saveLastX = true;   // Hyp keeps LastX
  unsigned caught = kAll;  // faults shown with their message; others are uncaught
  bool check = true;       // sin and cos store whatever the library gives, NaN included
};

// BeginOperation, LastX, operand line, compute, store, "Total:" line, display.
void RunReal(Calculator& c, const RealFrame& frame, Real (*compute)(const Calculator&));

// ToRad of an angular mode: π/180, 1 or π/200, the nearest extended values.
Real ToRad(AngleMode m);

}  // namespace orvane::ops
