#include "engine/ops/frames.h"

#include <cmath>

namespace orvane::ops {

namespace {
const char* PlatformText(Fault f) {
  switch (f) {
    case Fault::Overflow:
      return "Floating point overflow";
    case Fault::DivisionByZero:
      return "Floating point division by zero";
    case Fault::DataError:
      break;
  }
  return "Invalid floating point operation";
}
}  // namespace

UncaughtFault::UncaughtFault(Fault f) : std::runtime_error(PlatformText(f)) {}

void RunReal(Calculator& c, const RealFrame& frame, Real (*compute)(const Calculator&)) {
  c.BeginOperation();
  if (frame.saveLastX) c.SaveLastX();
  c.AppendTape(" " + c.FormatTape(c.X()) + std::string(frame.tapeName));
  Real result;
  try {
    const bool finite = std::isfinite(c.X()) && (!frame.pop || std::isfinite(c.Y()));
    ClearFpFlags();
    result = compute(c);
    if (frame.check) CheckResult(result, finite);
  } catch (const CalcError& e) {
    if (!(frame.caught & (1u << static_cast<int>(e.fault())))) throw UncaughtFault(e.fault());
    c.ShowError(e.what());
    return;
  }
  c.SetX(result);
  if (frame.pop) c.DropStack();
  c.AppendTape("Total:" + c.FormatTape(c.X()));
  c.ShowX();
}

Real ToRad(AngleMode m) {
  switch (m) {
    case AngleMode::Deg:
      return 0.0174532925199432957692369076848861271L;
    case AngleMode::Grad:
      return 0.0157079632679489661923132169163975144L;
    case AngleMode::Rad:
      break;
  }
  return 1;
}

}  // namespace orvane::ops
