/*
 * Implements the two tolerance tests as absolute-difference comparisons. Both are inclusive, so a
 * value exactly compareDelta away still counts.
 */
#include "engine/stats/utils.h"

#include <cassert>
#include <cmath>

namespace orvane::stats {

bool NearZero(Real x, Real compareDelta) {
  assert(compareDelta >= 0.0L && "CompareDelta >= 0.0");
  return std::fabs(x) <= compareDelta;
}

bool NearOne(Real x, Real compareDelta) {
  assert(compareDelta >= 0.0L && "CompareDelta >= 0.0");
  return std::fabs(x - 1.0L) <= compareDelta;
}

}  // namespace orvane::stats
