#pragma once
// Tolerance tests shared by the numerical library.

namespace orvane::stats {

using Real = long double;

// Far below any value the library produces, yet above the smallest subnormal extended
// real, so that only a true zero (or underflow debris) counts as zero.
inline constexpr Real kCompareDelta = 1e-4400L;

// |x| <= compareDelta. A negative delta is a programming error.
bool NearZero(Real x, Real compareDelta = kCompareDelta);
// |x - 1| <= compareDelta.
bool NearOne(Real x, Real compareDelta = kCompareDelta);

}  // namespace orvane::stats
