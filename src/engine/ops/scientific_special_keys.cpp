// The Scientific keys whose frame differs from the common one: π pushes without a tape
// line, the factorial shows its truncated operand, the polar and rectangular
// conversions leave two results, and a unit conversion to the current unit only notes
// its operand.
#include <cmath>
#include <utility>

#include "engine/ops/frames.h"
#include "engine/ops/real_math.h"
#include "engine/ops/scientific_keys.h"

namespace orvane::ops {

void PiKey(Calculator& c) {
  c.BeginOperation();
  c.LiftStack();
  c.SetX(kPi);
  c.ShowX();
}

void FactorialKey(Calculator& c) {
  c.BeginOperation();
  c.SaveLastX();  // the untruncated value
  const Real n = std::trunc(c.X());
  c.AppendTape(" " + c.FormatTape(n) + "Fact");
  // Factorial tells its own faults: its value is taken as it comes.
  const auto out = Guarded([n] { return Factorial(n); }, [](Real) {});
  if (out.fault) {
    ShowFault(c, *out.fault, kAll);
    return;
  }
  c.SetX(out.value);
  c.AppendTape("Total:" + c.FormatTape(out.value));
  c.ShowX();
}

// Radius Y and angle X become Y = r·sin a, X = r·cos a. Nothing is caught: extreme
// values give what the library gives.
void ToRectangularKey(Calculator& c) {
  c.BeginOperation();
  c.SaveLastX();
  c.AppendTape(" " + c.FormatTape(c.X()) + "To R");
  const Real a = SineArgument(c.X(), c.State().angle), r = c.Y();
  const Real y = r * std::sin(a), x = r * std::cos(a);
  c.SetLevel(1, y);
  c.SetLevel(0, x);
  c.AppendTape("Y:" + c.FormatTape(y));
  c.AppendTape("X:" + c.FormatTape(x));
  c.ShowX();
}

// x = X and y = Y become the radius in Y and the angle in X, the angle taken with both
// signs (atan2), so every quadrant comes back from →R to the same point.
void ToPolarKey(Calculator& c) {
  c.BeginOperation();
  c.SaveLastX();
  c.AppendTape(" " + c.FormatTape(c.X()) + "To P");
  const Real x = c.X(), y = c.Y();
  const AngleMode unit = c.State().angle;
  const auto out = Guarded(
      [x, y, unit] {
        if (x == 0 && y == 0) throw CalcError(Fault::DataError);
        return std::pair{Hypotenuse(y, x), RadiansToAngle(std::atan2(y, x), unit)};
      },
      [finite = std::isfinite(x) && std::isfinite(y)](const std::pair<Real, Real>& polar) {
        CheckResult(polar.first, finite);
        CheckResult(polar.second, finite);
      });
  if (out.fault) {
    ShowFault(c, *out.fault, kInvalid);
    return;
  }
  const auto [r, angle] = out.value;
  c.SetLevel(1, r);
  c.SetLevel(0, angle);
  c.AppendTape("Dist:" + c.FormatTape(r));
  c.AppendTape("Angle:" + c.FormatTape(angle));
  c.ShowX();
}

namespace {
void ConvertTo(Calculator& c, AngleMode to, const char* tapeName) {
  if (c.State().angle == to) {
    c.BeginOperation();
    c.SaveLastX();
    c.AppendTape(" " + c.FormatTape(c.X()) + tapeName);
    return;
  }
  switch (to) {
    case AngleMode::Rad:
      RunReal(c, {.tapeName = tapeName, .caught = kOverflow}, [](const Calculator& k) {
        return ConvertAngle(k.X(), k.State().angle, AngleMode::Rad);
      });
      break;
    case AngleMode::Deg:
      RunReal(c, {.tapeName = tapeName, .caught = kOverflow}, [](const Calculator& k) {
        return ConvertAngle(k.X(), k.State().angle, AngleMode::Deg);
      });
      break;
    case AngleMode::Grad:
      RunReal(c, {.tapeName = tapeName, .caught = kOverflow}, [](const Calculator& k) {
        return ConvertAngle(k.X(), k.State().angle, AngleMode::Grad);
      });
      break;
  }
}
}  // namespace

void ToRadiansKey(Calculator& c) {
  ConvertTo(c, AngleMode::Rad, "To Rad");
}
void ToDegreesKey(Calculator& c) {
  ConvertTo(c, AngleMode::Deg, "To Deg");
}
void ToGradsKey(Calculator& c) {
  ConvertTo(c, AngleMode::Grad, "To Grad");
}

}  // namespace orvane::ops
