#pragma once
// The sections of the state file. Each subsystem that keeps state owns one section: a
// writer, a reader, and the defaults it takes when the load stops early. The file lists
// them in one order and reads them in another (see state_sections.cpp); a new subsystem
// adds its section to both lists there.
#include <span>

#include "engine/calculator/full_calculator.h"
#include "engine/persist/element_io.h"

namespace orvane {

// What the sections read into: the core state, which the calculator takes whole when the
// reading ends (so that captions, label and display follow it), and the calculator whose
// modes' parts a section fills in place.
struct StateBeingRead {
  CalcState core;
  FullCalculator& calc;
};

struct StateSection {
  const char* element;  // the section's element under the root
  void (*write)(SectionWriter&, const FullCalculator&);
  // Reads item by item, so that when an item fails (it throws ReadStop) what was read
  // before it stays.
  void (*read)(SectionReader&, StateBeingRead&);
  // After a load that stopped early, whatever the section had read; may be null.
  void (*defaultsAfterStop)(StateBeingRead&);
};

// The order in which the sections stand in the file.
std::span<const StateSection* const> SectionsInWriteOrder();
// The order in which they are read: a failure stops the reading of everything after it.
std::span<const StateSection* const> SectionsInReadOrder();

// Settings: register count, number format, decimals, angle, separators, skin, mode, Fn.
extern const StateSection kOptionsSection;
// Both stacks, both register banks, the tape and the main display.
extern const StateSection kMemorySection;
// The statistics samples.
extern const StateSection kStatisticsSection;
// The alarm clock: armed or not, and its time of day.
extern const StateSection kTimerSection;
// The function tracer's four functions: text, colour, derivative and the two check boxes.
extern const StateSection kTracerSection;
// The four personal currency conversions.
extern const StateSection kMoneySection;
// The captions of the Custom mode's 36 program keys.
extern const StateSection kCustomSection;

}  // namespace orvane
