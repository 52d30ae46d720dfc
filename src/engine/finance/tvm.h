#pragma once
// The time-value-of-money equation and its primitives, free of the calculator:
//   PV·K + PMT·A + FV = 0,  K = (1 + i)^N,  A = (1 + i·b)·((1 + i)^N − 1) ÷ i  (A = N at i = 0)
// i is the periodic rate, N the whole number of periods, b 1 for payments at the start of
// each period and 0 for payments at its end.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/faults.h"
#include "engine/core/real.h"

namespace orvane {

// A primitive called outside its domain; the Finance keys show it as "Data Error".
// A key that lets it through reports it as a Data Error.
class EInvalidArgument : public FaultError {
 public:
  explicit EInvalidArgument(const std::string& function)
      : FaultError(Fault::DataError, function + ": Invalid argument") {}
};

// An arithmetic failure no key handles (an invalid operation or an overflow inside a
// solve); the key press reports it in a message box.
class ArithmeticFailure : public UncaughtFault {
 public:
  using UncaughtFault::UncaughtFault;
};

// ln(1 + x) and e^x − 1, both with full relative precision near 0.
Real LnOnePlus(Real x);
Real ExpMinusOne(Real x);

// Throws ArithmeticFailure unless v is a finite number.
Real Checked(Real v);

struct TvmFactors {
  Real k;  // compound factor (1 + i)^N
  Real a;  // annuity factor, timing included
};
TvmFactors CompoundAndAnnuity(Real i, std::int32_t n, int b);

Real PresentValue(Real i, std::int32_t n, Real pmt, Real fv, int b);
Real FutureValue(Real i, std::int32_t n, Real pmt, Real pv, int b);
Real Payment(Real i, std::int32_t n, Real pv, Real fv, int b);
// The real number of periods, not rounded.
Real NumberOfPeriods(Real i, Real pmt, Real pv, Real fv, int b);
// The periodic rate.
Real InterestRate(std::int32_t n, Real pmt, Real pv, Real fv, int b);

// |delta| < 1e-15 + 1e-12·|t|: the test that ends the Newton iterations.
inline bool RelativelySmall(Real delta, Real t) {
  return (delta < 0 ? -delta : delta) < 1e-15L + 1e-12L * (t < 0 ? -t : t);
}

// The whole period count of a register: truncated toward zero; a value that does not fit
// a 32-bit integer (or is not a number) is an invalid argument.
std::int32_t WholePeriods(Real n);

// The periodic rate of the registers: I/YR ÷ (P/YR × 100). P/YR = 0 is a division by zero.
Real PeriodicRate(Real iyr, Real pyr);

// value × 10^k rounded to the nearest integer, ties to even, ÷ 10^k; never a "−0".
Real RoundToDecimals(Real value, int k);
// How money goes on the tape.
inline Real RoundToHundredths(Real value) {
  return RoundToDecimals(value, 2);
}

}  // namespace orvane
