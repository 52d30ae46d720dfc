#include "engine/calculator/full_calculator.h"

#include "engine/convert/convert_mode.h"
#include "engine/finance/finance_mode.h"
#include "engine/ops/ops_modes.h"
#include "engine/programs/custom_mode.h"
#include "engine/stats/stat_mode.h"

namespace orvane {

const ModeSet& AllModes() {
  static const ModeSet modes = [] {
    ModeSet m;
    for (const ModeDescriptor* d : {&kScientificMode, &kFinanceMode, &kCustomMode, &kConvertMode,
                                    &kStatMode, &kIntegerMode, &kTimeMode, &kComplexMode})
      m.Register(*d);
    return m;
  }();
  return modes;
}

FullCalculator::FullCalculator() : FullCalculator(nullptr) {}

FullCalculator::FullCalculator(Host& host) : FullCalculator(&host) {}

// The parts are built first, as the first base.
FullCalculator::FullCalculator(Host* host)
    : Calculator(AllModes(), host ? *host : offlineHost,
                 {ModePart::Of(finance), ModePart::Of(time), ModePart::Of(programsLink)}) {}

}  // namespace orvane
