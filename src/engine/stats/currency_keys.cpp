// The quick currency keys and the personal conversions: X times the rate the host gives.
#include "engine/convert/currency_operation.h"
#include "engine/convert/personal_conversions.h"
#include "engine/core/operation_frame.h"
#include "engine/stats/stat_keys.h"

namespace orvane::stats {

// Each key passes the source code, then the target code, then a short text to ConvertXAtRate; the
// rate itself comes from the host, so these keys hold no rates.
void KeyUsdToEur(Calculator& c) { ConvertXAtRate(c, "USD", "EUR", "$ to €"); }
void KeyUsdToGbp(Calculator& c) { ConvertXAtRate(c, "USD", "GBP", "$ to £"); }
void KeyUsdToJpy(Calculator& c) { ConvertXAtRate(c, "USD", "JPY", "$ to Y"); }
void KeyEurToUsd(Calculator& c) { ConvertXAtRate(c, "EUR", "USD", "€ to s"); }
void KeyEurToGbp(Calculator& c) { ConvertXAtRate(c, "EUR", "GBP", "€ to £"); }
void KeyEurToJpy(Calculator& c) { ConvertXAtRate(c, "EUR", "JPY", "€ to Y"); }
void KeyGbpToUsd(Calculator& c) { ConvertXAtRate(c, "GBP", "USD", "£ to $"); }
void KeyGbpToEur(Calculator& c) { ConvertXAtRate(c, "GBP", "EUR", "£ to €"); }
void KeyGbpToJpy(Calculator& c) { ConvertXAtRate(c, "GBP", "JPY", "£ to Y"); }
void KeyJpyToUsd(Calculator& c) { ConvertXAtRate(c, "JPY", "USD", "Y to $"); }
void KeyJpyToEur(Calculator& c) { ConvertXAtRate(c, "JPY", "EUR", "Y to €"); }
void KeyJpyToGbp(Calculator& c) { ConvertXAtRate(c, "JPY", "GBP", "Y to £"); }
// The personal conversions and their editor live with the other conversions.
void KeyPersonal1(Calculator& c) { RunPersonalConversion(c, 0); }
// The personal keys number from 1 and their slots from 0: key 2 runs slot 1, and key 4 runs slot
// 3.
void KeyPersonal2(Calculator& c) { RunPersonalConversion(c, 1); }
void KeyPersonal3(Calculator& c) { RunPersonalConversion(c, 2); }
void KeyPersonal4(Calculator& c) { RunPersonalConversion(c, 3); }
void KeyEditPersonal(Calculator& c) { OpenPersonalEditor(c); }

// The lambda reads only X from the calculator it is given; RunReal receives it along with the tape
// name "1/x".
void KeyReciprocal(Calculator& c) {
  RunReal(c, {.tapeName = "1/x"}, [](const Calculator& k) { return 1 / k.X(); });
}

}  // namespace orvane::stats
