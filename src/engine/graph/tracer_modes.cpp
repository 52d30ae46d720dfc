/*
 * Keeps the tracer's five modes in one constant table, which TracerModes hands out whole and
 * InfoOf searches by mode.
 */
#include "engine/graph/tracer_modes.h"

namespace orvane::graph {

namespace {

// Image indices pair up: each mode's active image is its inactive one plus five, with inactive
// 0..4 and active 5..9; the entry order is the order TracerModes yields.
constexpr TracerModeInfo kModes[] = {
    {TracerMode::Trace, "BTrace", "Trace Mode Find (x,y) pairs along a curve.", 0, 5,
     "Left click on a curve to select it.", "trace"},
    {TracerMode::Root, "BZero", "Root Finding Mode. Root Finding Mode", 4, 9,
     "Left click to select the curve then right click near zero to find the root.", "root"},
    {TracerMode::Integral, "BIntegrale",
     "Area/Integration Mode. Find a definite integral numerically.", 1, 6,
     "Left click to select curve then choose computation bounds.", "integral"},
    {TracerMode::Extremum, "BMax", "Extremum Finding Mode. Find a minimum or maximum.", 2, 7,
     "Left click to select the curve then right click to find the max.", "extremum"},
    {TracerMode::Intersection, "BIntersect",
     "Intersect Finding Mode. Find an intersection of two curves.", 3, 8,
     "Left click to select the curves then right click to find the intersection.", "intersect"},
};

}  // namespace

std::span<const TracerModeInfo> TracerModes() {
  return kModes;
}

const TracerModeInfo& InfoOf(TracerMode mode) {
  for (const auto& m : kModes)
    if (m.mode == mode) return m;
  // A mode with no entry, reachable only through a cast, gets Trace's entry.
  return kModes[0];
}

}  // namespace orvane::graph
