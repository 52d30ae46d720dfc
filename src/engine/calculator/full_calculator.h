#pragma once
// The whole calculator: the core with every mode registered, and the state each mode owns
// beside the core state. They live together so that they are saved and cleared together.
#include "engine/convert/convert_panel.h"
#include "engine/convert/personal_conversions.h"
#include "engine/core/calculator.h"
#include "engine/finance/finance_registers.h"
#include "engine/stats/sample_list.h"
#include "engine/graph/tracer_functions.h"
#include "engine/programs/custom_mode.h"
#include "engine/time/time_mode.h"

namespace orvane {

// Every mode, by Mode value.
const ModeSet& AllModes();

// What the modes own; built before the core, which reaches it from the first key.
struct ModeParts {
  FinanceRegisters finance;
  TimeState time;
  stats::StatisticsData statistics;
  graph::TracerFunctions tracer;  // the function tracer's four functions
  ConvertPanel convert;
  PersonalConversions personal;
  Programs programs;
  ProgramsLink programsLink{&programs};
  OfflineHost offlineHost;  // the host when the owner gives none
};

class FullCalculator : private ModeParts, public Calculator {
 public:
  // A calculator that answers the engine's questions offline (tests, benchmarks).
  FullCalculator();
  explicit FullCalculator(Host& host);
  // The running timers stop first: their ticks reach into the calculator.
  ~FullCalculator();

  FinanceRegisters& Finance() { return finance; }
  const FinanceRegisters& Finance() const { return finance; }
  const TimeState& Time() const { return time; }
  stats::StatisticsData& Statistics() { return statistics; }
  const stats::StatisticsData& Statistics() const { return statistics; }
  graph::TracerFunctions& Tracer() { return tracer; }
  const graph::TracerFunctions& Tracer() const { return tracer; }
  const ConvertPanel& Convert() const { return convert; }
  PersonalConversions& Personal() { return personal; }
  const PersonalConversions& Personal() const { return personal; }
  Programs& UserPrograms() { return programs; }
  const Programs& UserPrograms() const { return programs; }

 private:
  explicit FullCalculator(Host* host);
};

}  // namespace orvane
