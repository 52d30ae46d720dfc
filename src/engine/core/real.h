#pragma once
// The calculator's value types.
#include <complex>

namespace orvane {

// 80-bit x87 extended real: every real stack level, register and intermediate result.
using Real = long double;

// Complex values live in double precision; parts within 1E-12 of zero are stored as 0.
using Complex = std::complex<double>;

}  // namespace orvane
