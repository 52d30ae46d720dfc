// The twelfths and percentage keys: X changes, Y, Z and T stay.
#include "engine/core/operation_frame.h"
#include "engine/finance/finance_ops.h"

namespace orvane {

void KeyDivide12(Calculator& c) {
  RunReal(c, {.tapeName = "÷12"}, [](const Calculator& k) { return k.X() / 12; });
}
void KeyMultiply12(Calculator& c) {
  RunReal(c, {.tapeName = "×12"}, [](const Calculator& k) { return k.X() * 12; });
}
void KeyPercentOfTotal(Calculator& c) {
  // X as a percentage of Y: X 25 with Y 200 gives 12.5.
  RunReal(c, {.tapeName = "%T"}, [](const Calculator& k) { return k.X() * 100 / k.Y(); });
}
void KeyPercentDifference(Calculator& c) {
  // The change from Y to X in percent: Y 80 with X 100 gives 25.
  RunReal(c, {.tapeName = "Delta%"},
          [](const Calculator& k) { return (k.X() - k.Y()) * 100 / k.Y(); });
}
void KeyPercent(Calculator& c) {
  // X percent of Y: Y 200 with X 15 gives 30.
  RunReal(c, {.tapeName = "%"}, [](const Calculator& k) { return k.Y() * k.X() / 100; });
}

}  // namespace orvane
