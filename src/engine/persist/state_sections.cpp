#include "engine/persist/state_sections.h"

namespace orvane {

// Every section of the file, in the order it is written and in the order it is read. A
// file written before a section existed lacks its element: its reader must then leave its
// state at the start-up values rather than stop the load.

namespace {

constexpr const StateSection* kWriteOrder[] = {
    &kOptionsSection, &kMemorySection, &kStatisticsSection, &kMoneySection, &kCustomSection,
    &kTracerSection, &kTimerSection,
};

// Options come after Memory (and after Statistics and Timer): a damaged register stops
// the load before the settings are taken.
constexpr const StateSection* kReadOrder[] = {
    &kMemorySection,
    &kStatisticsSection,
    &kTimerSection,
    &kOptionsSection,
    &kMoneySection,
    &kCustomSection,
    &kTracerSection,
};

}  // namespace

std::span<const StateSection* const> SectionsInWriteOrder() {
  return kWriteOrder;
}
std::span<const StateSection* const> SectionsInReadOrder() {
  return kReadOrder;
}

}  // namespace orvane
