/*
 * Multiplies X by a rate the host returns, writing LastX and the tape around the step.
 */
#include "engine/convert/currency_operation.h"

#include <cmath>
#include <string>

#include "engine/core/operation_frame.h"

namespace orvane {

void ConvertXAtRate(Calculator& c, std::string_view from, std::string_view to,
                    std::string_view label) {
  c.BeginOperation();
  // LastX and the operand line are written before the host is asked, so they change even when no
  // rate comes back.
  c.SaveLastX();
  c.AppendTape(" " + c.FormatTape(c.X()) + std::string(label));
  const RateAnswer rate = c.GetHost().ExchangeRate(from, to);
  if (!rate.ok) {
    // Redisplays the unchanged X, which ends entry after the operand line.
    c.ShowX();
    c.PostEvent(EventKind::ErrorBox, rate.error.empty()
                                         ? "The exchange rate could not be obtained."
                                         : rate.error);
    return;
  }
  // A rate that is no positive number would turn X into nonsense that looks like an answer.
  if (!std::isfinite(rate.rate) || !(rate.rate > 0)) {
    c.ShowX();
    c.PostEvent(EventKind::ErrorBox, "The exchange-rate service gave no usable rate for " +
                                         std::string(from) + " to " + std::string(to) + ".");
    return;
  }
  const Real x = c.X();
  const auto out = Guarded([&] { return x * static_cast<Real>(rate.rate); }, std::isfinite(x));
  if (out.fault) {
    ShowFault(c, *out.fault, kAll);
    return;
  }
  // X is replaced only once the product has come back without a fault.
  c.SetX(out.value);
  c.ShowX();
  c.AppendTape("Total:" + c.FormatTape(c.X()));
}

}  // namespace orvane
