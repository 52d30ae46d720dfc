// The twelfths and percentage keys: X changes, Y, Z and T stay.
#include "engine/finance/finance_ops.h"

namespace orvane {

void KeyDivide12(Calculator& c) {
  c.RunOperation(
      "÷12", [](const Calculator& k) { return k.X() / 12; }, false);
}
void KeyMultiply12(Calculator& c) {
  c.RunOperation(
      "×12", [](const Calculator& k) { return k.X() * 12; }, false);
}
void KeyPercentOfTotal(Calculator& c) {
  c.RunOperation(
      "%T", [](const Calculator& k) { return k.X() * 100 / k.Y(); }, false);
}
void KeyPercentDifference(Calculator& c) {
  c.RunOperation(
      "Delta%", [](const Calculator& k) { return (k.X() - k.Y()) * 100 / k.Y(); }, false);
}
void KeyPercent(Calculator& c) {
  c.RunOperation(
      "%", [](const Calculator& k) { return k.Y() * k.X() / 100; }, false);
}

}  // namespace orvane
