#pragma once
// The rectangle of the plane a plot shows, and the tests that keep a useless one (a zero,
// negative or non-finite range) away from the pixel mapping.
#include <cmath>

#include "engine/stats/utils.h"

namespace orvane::stats {

struct PlotWindow {
  Real xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  bool operator==(const PlotWindow&) const = default;
};

// Both ranges finite and positive, so that the mapping divides by something.
inline bool Usable(const PlotWindow& w) {
  const Real dx = w.xmax - w.xmin;
  const Real dy = w.ymax - w.ymin;
  return std::isfinite(dx) && std::isfinite(dy) && dx > 0 && dy > 0 && std::isfinite(w.xmin) &&
         std::isfinite(w.ymin);
}

// Widens an empty or reversed range around its middle: [v, v] becomes [v - 1, v + 1] (or
// v ± |v|/10 when that is larger).
inline void Widen(Real& lo, Real& hi) {
  if (hi > lo && std::isfinite(hi - lo)) return;
  const Real middle = std::isfinite(lo) ? lo : 0;
  const Real half = std::fmax(1, std::fabs(middle) / 10);
  lo = middle - half;
  hi = middle + half;
}

}  // namespace orvane::stats
