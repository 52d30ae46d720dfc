/*
 * Runs one real-stack operation in a fixed order: LastX save, operand tape line, guarded compute,
 * then the X write, an optional pop, the "Total:" line and the display. A fault skips every stack
 * write and goes to ShowFault, which shows its message only when the fault's bit is set in
 * `caught`.
 */
#include "engine/core/operation_frame.h"

#include <cmath>
#include <string>

namespace orvane {

void RunReal(Calculator& c, const RealFrame& frame, Real (*compute)(const Calculator&)) {
  c.BeginOperation();
  if (frame.saveLastX) c.SaveLastX();
  c.AppendTape(" " + c.FormatTape(c.X()) + std::string(frame.tapeName));
  const bool finite = std::isfinite(c.X()) && (!frame.pop || std::isfinite(c.Y()));
  const auto out = Guarded([&] { return compute(c); },
                           [&](Real value) {
                             if (frame.check) CheckResult(value, finite);
                           });
  if (out.fault) {
    ShowFault(c, *out.fault, frame.caught);
    return;
  }
  c.SetX(out.value);
  if (frame.pop) c.DropStack();
  c.AppendTape("Total:" + c.FormatTape(c.X()));
  c.ShowX();
}

void ShowFault(Calculator& c, Fault f, unsigned caught) {
  if (!(caught & (1u << static_cast<int>(f)))) throw UncaughtFault(f);
  c.ShowError(FaultMessage(f));
}

}  // namespace orvane
