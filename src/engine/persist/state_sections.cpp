#include "engine/persist/state_sections.h"

namespace orvane {

// Sections of subsystems not built yet are missing from the lists; they slot in at the
// marked places. A file written before a section existed lacks its element: its reader
// must then leave its state at the start-up values rather than stop the load.

namespace {

constexpr const StateSection* kWriteOrder[] = {
    &kOptionsSection, &kMemorySection,
    // Statistics, Money_Convertor
    &kCustomSection,
    // Tracer, Timer
};

// Options come after Memory (and after Statistics and Timer): a damaged register stops
// the load before the settings are taken.
constexpr const StateSection* kReadOrder[] = {
    &kMemorySection,
    // Statistics, Timer
    &kOptionsSection,
    // Money_Convertor
    &kCustomSection,
    // Tracer
};

}  // namespace

std::span<const StateSection* const> SectionsInWriteOrder() {
  return kWriteOrder;
}
std::span<const StateSection* const> SectionsInReadOrder() {
  return kReadOrder;
}

}  // namespace orvane
