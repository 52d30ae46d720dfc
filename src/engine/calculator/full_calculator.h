#pragma once
// The whole calculator: the core with every mode registered, and the state each mode owns
// beside the core state. They live together so that they are saved and cleared together.
#include "engine/core/calculator.h"
#include "engine/finance/finance_registers.h"
#include "engine/programs/custom_mode.h"
#include "engine/time/time_mode.h"

namespace orvane {

// Every mode, by Mode value.
const ModeSet& AllModes();

// What the modes own; built before the core, which reaches it from the first key.
struct ModeParts {
  FinanceRegisters finance;
  TimeState time;
  Programs programs;
  ProgramsLink programsLink{&programs};
  OfflineHost offlineHost;  // the host when the owner gives none
};

class FullCalculator : private ModeParts, public Calculator {
 public:
  // A calculator that answers the engine's questions offline (tests, benchmarks).
  FullCalculator();
  explicit FullCalculator(Host& host);

  FinanceRegisters& Finance() { return finance; }
  const FinanceRegisters& Finance() const { return finance; }
  const TimeState& Time() const { return time; }
  Programs& UserPrograms() { return programs; }
  const Programs& UserPrograms() const { return programs; }

 private:
  explicit FullCalculator(Host* host);
};

}  // namespace orvane
