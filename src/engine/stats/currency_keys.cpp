// The quick currency keys and the personal conversions: X times the rate the host gives.
#include <cmath>
#include <string>

#include "engine/convert/personal_conversions.h"
#include "engine/core/operation_frame.h"
#include "engine/stats/stat_keys.h"

namespace orvane::stats {

namespace {

// LastX and the operand line come first, so a failed lookup leaves them (X is kept).
void Convert(Calculator& c, std::string_view from, std::string_view to, std::string_view label) {
  c.BeginOperation();
  c.SaveLastX();
  c.AppendTape(" " + c.FormatTape(c.X()) + std::string(label));
  const RateAnswer rate = c.GetHost().ExchangeRate(from, to);
  if (!rate.ok) {
    c.PostEvent(EventKind::ErrorBox, rate.error.empty()
                                         ? "The exchange rate could not be obtained."
                                         : rate.error);
    return;
  }
  // A rate that is no positive number would turn X into nonsense that looks like an answer.
  if (!std::isfinite(rate.rate) || !(rate.rate > 0)) {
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
  c.SetX(out.value);
  c.ShowX();
  c.AppendTape("Total:" + c.FormatTape(c.X()));
}

}  // namespace

void KeyUsdToEur(Calculator& c) { Convert(c, "USD", "EUR", "$ to €"); }
void KeyUsdToGbp(Calculator& c) { Convert(c, "USD", "GBP", "$ to £"); }
void KeyUsdToJpy(Calculator& c) { Convert(c, "USD", "JPY", "$ to Y"); }
void KeyEurToUsd(Calculator& c) { Convert(c, "EUR", "USD", "€ to s"); }
void KeyEurToGbp(Calculator& c) { Convert(c, "EUR", "GBP", "€ to £"); }
void KeyEurToJpy(Calculator& c) { Convert(c, "EUR", "JPY", "€ to Y"); }
void KeyGbpToUsd(Calculator& c) { Convert(c, "GBP", "USD", "£ to $"); }
void KeyGbpToEur(Calculator& c) { Convert(c, "GBP", "EUR", "£ to €"); }
void KeyGbpToJpy(Calculator& c) { Convert(c, "GBP", "JPY", "£ to Y"); }
void KeyJpyToUsd(Calculator& c) { Convert(c, "JPY", "USD", "Y to $"); }
void KeyJpyToEur(Calculator& c) { Convert(c, "JPY", "EUR", "Y to €"); }
void KeyJpyToGbp(Calculator& c) { Convert(c, "JPY", "GBP", "Y to £"); }
// The personal conversions and their editor live with the other conversions.
void KeyPersonal1(Calculator& c) { RunPersonalConversion(c, 0); }
void KeyPersonal2(Calculator& c) { RunPersonalConversion(c, 1); }
void KeyPersonal3(Calculator& c) { RunPersonalConversion(c, 2); }
void KeyPersonal4(Calculator& c) { RunPersonalConversion(c, 3); }
void KeyEditPersonal(Calculator& c) { OpenPersonalEditor(c); }

void KeyReciprocal(Calculator& c) {
  RunReal(c, {.tapeName = "1/x"}, [](const Calculator& k) { return 1 / k.X(); });
}

}  // namespace orvane::stats
