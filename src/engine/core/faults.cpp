/*
 * Turns numeric faults into display texts and judges a result by the floating-point status flags.
 * CheckResult reads only flags raised since the last ClearFpFlags, so the clear must come before
 * the computation being judged.
 */
#include "engine/core/faults.h"

#include <cfenv>
#include <cmath>

#include "engine/texts/fault_texts.h"

namespace orvane {

const char* FaultMessage(Fault f) {
  switch (f) {
    case Fault::Overflow:
      return texts::kOverflow;
    case Fault::DataError:
      break;
    case Fault::DivisionByZero:
      return texts::kDivisionByZero;
  }
  return texts::kDataError;
}

namespace {
const char* PlatformText(Fault f) {
  switch (f) {
    case Fault::Overflow:
      return texts::kFloatingOverflow;
    case Fault::DivisionByZero:
      return texts::kFloatingDivisionByZero;
    case Fault::DataError:
      break;
  }
  return texts::kInvalidFloatingOperation;
}
}  // namespace

// what() carries the platform text, while fault() still lets ReportFailure show FaultMessage's
// words.
UncaughtFault::UncaughtFault(Fault f) : FaultError(f, PlatformText(f)) {}

void ClearFpFlags() { std::feclearexcept(FE_ALL_EXCEPT); }

void CheckResult(Real result, bool operandsFinite) {
  const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  if (std::isnan(result)) {
    // A NaN made from NaN operands with no invalid flag passes through; made from numbers, or with
    // the flag up, it is a Data Error.
    if (operandsFinite || (flags & FE_INVALID)) throw CalcError(Fault::DataError);
    return;
  }
  if (std::isinf(result) && operandsFinite) {
    throw CalcError((flags & FE_DIVBYZERO) ? Fault::DivisionByZero : Fault::Overflow);
  }
}

void CheckResult(Complex result, bool operandsFinite) {
  // The real part is checked first, so its fault wins when both parts fail.
  CheckResult(static_cast<Real>(result.real()), operandsFinite);
  CheckResult(static_cast<Real>(result.imag()), operandsFinite);
}

}  // namespace orvane
