/*
 * Builds the one mode set that every calculator shares and hands a FullCalculator's mode parts to
 * its Calculator base. The public constructors meet in the private one, which picks the given host
 * or the member offline host.
 */
#include "engine/calculator/full_calculator.h"

#include "engine/convert/convert_mode.h"
#include "engine/finance/finance_mode.h"
#include "engine/ops/ops_modes.h"
#include "engine/programs/custom_mode.h"
#include "engine/stats/stat_mode.h"
#include "engine/time/clocks.h"

namespace orvane {

const ModeSet& AllModes() {
  // A function-local static, so the eight descriptors are registered once, at the first call, and
  // every later call returns the same set.
  static const ModeSet modes = [] {
    ModeSet m;
    for (const ModeDescriptor* d : {&kScientificMode, &kFinanceMode, &kCustomMode, &kConvertMode,
                                    &kStatMode, &kIntegerMode, &kTimeMode, &kComplexMode})
      m.Register(*d);
    return m;
  }();
  return modes;
}

// With no host given, the null pointer makes the private constructor fall back on the offlineHost
// member of ModeParts.
FullCalculator::FullCalculator() : FullCalculator(nullptr) {}

FullCalculator::FullCalculator(Host& host) : FullCalculator(&host) {}

// StopAllClocks runs before the member parts are destroyed.
FullCalculator::~FullCalculator() { StopAllClocks(*this); }

// The parts are built first, as the first base.
FullCalculator::FullCalculator(Host* host)
    : Calculator(AllModes(), host ? *host : offlineHost,
                 {ModePart::Of(finance), ModePart::Of(time), ModePart::Of(statistics),
                  ModePart::Of(convert), ModePart::Of(personal), ModePart::Of(programsLink)}) {}

}  // namespace orvane
