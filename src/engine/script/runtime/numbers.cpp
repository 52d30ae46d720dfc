// The numeric routines of System and Math: arithmetic, rounding, logarithms,
// trigonometry, comparisons with a tolerance, random numbers.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/script/errors.h"
#include "engine/script/runtime/builtins.h"
#include "engine/script/runtime/handlers.h"
#include "engine/script/vm/vm.h"
#include "engine/texts/fault_texts.h"

namespace orvane::script {

namespace {

// The logarithm of 0 is the FPU's division by zero, of a negative number an invalid one.
void LogDomain(long double x) {
  // Zero is tested before Domain, so the logarithm of 0 raises EZeroDivide rather than the invalid
  // operation Domain(x > 0) would give it; a NaN fails both tests and ends as EInvalidOp.
  if (x == 0) ThrowRun("EZeroDivide", texts::kFloatingDivisionByZero);
  Domain(x > 0);
}
int64_t ToInt64(long double v) {
  // The negated range test also catches NaN, whose comparisons are all false. The lower bound,
  // -2^63, is itself an Int64 and passes; 2^63 is not one and is excluded, so 9.3e18 raises
  // EInvalidOp before the cast.
  if (!(v >= -9223372036854775808.0L && v < 9223372036854775808.0L))
    ThrowRun("EInvalidOp", texts::kInvalidFloatingOperation);
  return static_cast<int64_t>(v);
}

}  // namespace

long double FloatFault(long double r) {
  // Callers pass finished results through here so that a NaN becomes EInvalidOp and either
  // infinity EOverflow; finite values come back unchanged.
  if (std::isnan(r)) ThrowRun("EInvalidOp", texts::kInvalidFloatingOperation);
  if (std::isinf(r)) ThrowRun("EOverflow", texts::kFloatingOverflow);
  return r;
}
long double Domain(bool ok) {
  if (!ok) ThrowRun("EInvalidOp", texts::kInvalidFloatingOperation);
  return 0;
}
bool SameValue(long double a, long double b, long double epsilon, long double resolution) {
  // A zero epsilon is derived from the smaller magnitude times resolution, never below resolution
  // itself: a = 1000, b = 1000.5, resolution 0.001 gives epsilon max(1, 0.001) = 1, so 0.5 <= 1 is
  // true. The difference is taken larger minus smaller, so it is never negative; a NaN makes the
  // test false.
  if (epsilon == 0) epsilon = std::max(std::min(fabsl(a), fabsl(b)) * resolution, resolution);
  return (a > b ? a - b : b - a) <= epsilon;
}
long double RoundTo(long double v, int64_t digit, bool halfUp) {
  if (digit < -37 || digit > 37) ThrowRun("ERangeError", "Range check error");
  long double power = 1;
  for (int64_t k = 0; k < (digit < 0 ? -digit : digit); ++k) power *= 10;
  long double factor = digit < 0 ? 1 / power : power;
  // A negative digit rounds to decimals: RoundTo(1234.5678, -2) has factor 0.01 and q 123456.78,
  // which rounds to 123457 and scales back to 1234.57.
  long double q = v / factor;
  // Half-up adds or subtracts one half by sign and truncates, so ties go away from zero: q 2.5
  // gives 3, -2.5 gives -3. nearbyintl in the default rounding mode sends ties to the even
  // neighbour, 2.5 giving 2.
  if (halfUp) return truncl(v < 0 ? q - 0.5L : q + 0.5L) * factor;
  return nearbyintl(q) * factor;
}
void BiSin(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(sinl(a[0]->e));
}
void BiCos(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(cosl(a[0]->e));
}
void BiTan(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(tanl(a[0]->e));
}
void BiArcTan(Vm&, Value& d, Args a, int) {
  d.e = atanl(a[0]->e);
}
void BiArcTan2(Vm&, Value& d, Args a, int) {
  d.e = atan2l(a[0]->e, a[1]->e);
}
void BiExp(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(expl(a[0]->e));
}
void BiLn(Vm&, Value& d, Args a, int) {
  LogDomain(a[0]->e);
  d.e = logl(a[0]->e);
}
void BiSqrt(Vm&, Value& d, Args a, int) {
  // -0 passes this test, a NaN does not.
  Domain(a[0]->e >= 0);
  d.e = sqrtl(a[0]->e);
}
void BiAbsF(Vm&, Value& d, Args a, int) {
  d.e = fabsl(a[0]->e);
}
void BiAbsI(Vm&, Value& d, Args a, int) {
  // Negating through uint64 avoids signed overflow; the lowest Int64 wraps back to itself.
  d.i = a[0]->i < 0 ? static_cast<int64_t>(0 - static_cast<uint64_t>(a[0]->i)) : a[0]->i;
}
void BiRound(Vm&, Value& d, Args a, int) {
  // In the default rounding mode ties go to even, 2.5 to 2 and 3.5 to 4, before ToInt64 checks the
  // range.
  d.i = ToInt64(nearbyintl(a[0]->e));
}
void BiTrunc(Vm&, Value& d, Args a, int) {
  d.i = ToInt64(truncl(a[0]->e));
}
void BiInt(Vm&, Value& d, Args a, int) {
  d.e = truncl(a[0]->e);
}
void BiFrac(Vm&, Value& d, Args a, int) {
  // The fraction keeps the sign of the argument: -2.75 gives -0.75.
  d.e = a[0]->e - truncl(a[0]->e);
}
void BiCeil(Vm&, Value& d, Args a, int) {
  d.i = ToInt64(ceill(a[0]->e));
}
void BiFloor(Vm&, Value& d, Args a, int) {
  d.i = ToInt64(floorl(a[0]->e));
}
void BiRandom(Vm& vm, Value& d, Args, int) {
  // Keeping the top 53 bits of a 64-bit output and scaling by 2^-53 gives values from 0 up to, but
  // not including, 1.
  d.e = static_cast<long double>(vm.Rng()() >> 11) * (1.0L / 9007199254740992.0L);
}
void BiRandomInt(Vm& vm, Value& d, Args a, int) {
  int64_t n = a[0]->i;
  // A bound of 0 or below gives 0 without drawing; otherwise the draw is reduced modulo n, so 6
  // gives 0 to 5.
  d.i = n <= 0 ? 0 : static_cast<int64_t>(vm.Rng()() % static_cast<uint64_t>(n));
}
void BiRandomize(Vm& vm, Value&, Args, int) {
  // Reseeds from the steady clock's tick count, so later Random and RandomInt calls follow a new
  // sequence.
  vm.Rng().seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}
void BiPower(Vm&, Value& d, Args a, int) {
  long double x = a[0]->e, y = a[1]->e;
  // 0 to a negative power is reported as a division by zero before powl runs; 0 to the power 0
  // reaches powl and gives 1.
  if (x == 0 && y < 0) ThrowRun("EZeroDivide", texts::kFloatingDivisionByZero);
  d.e = FloatFault(powl(x, y));
}
void BiIntPower(Vm&, Value& d, Args a, int) {
  long double x = a[0]->e;
  int64_t y = a[1]->i;
  if (x == 0 && y < 0) ThrowRun("EZeroDivide", texts::kFloatingDivisionByZero);
  d.e = FloatFault(powl(x, static_cast<long double>(y)));
}
void BiHypot(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(hypotl(a[0]->e, a[1]->e));
}
void BiLog10(Vm&, Value& d, Args a, int) {
  LogDomain(a[0]->e);
  d.e = log10l(a[0]->e);
}
void BiLog2(Vm&, Value& d, Args a, int) {
  LogDomain(a[0]->e);
  d.e = log2l(a[0]->e);
}
void BiLogN(Vm&, Value& d, Args a, int) {
  // The first argument is the base: x is checked before it, so a bad x is the fault reported when
  // both are bad. A base of 1 has logarithm 0 and would divide by zero; base 2 and x 8 give ln 8 /
  // ln 2 = 3.
  LogDomain(a[1]->e);
  LogDomain(a[0]->e);
  if (a[0]->e == 1) ThrowRun("EZeroDivide", texts::kFloatingDivisionByZero);
  d.e = logl(a[1]->e) / logl(a[0]->e);
}
void BiArcSin(Vm&, Value& d, Args a, int) {
  Domain(a[0]->e >= -1 && a[0]->e <= 1);
  d.e = asinl(a[0]->e);
}
void BiArcCos(Vm&, Value& d, Args a, int) {
  Domain(a[0]->e >= -1 && a[0]->e <= 1);
  d.e = acosl(a[0]->e);
}
void BiSinh(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(sinhl(a[0]->e));
}
void BiCosh(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(coshl(a[0]->e));
}
void BiTanh(Vm&, Value& d, Args a, int) {
  d.e = tanhl(a[0]->e);
}
void BiSign(Vm&, Value& d, Args a, int) {
  d.i = a[0]->e > 0 ? 1 : a[0]->e < 0 ? -1 : 0;
}
void BiIsNan(Vm&, Value& d, Args a, int) {
  d.i = std::isnan(a[0]->e);
}
void BiIsInfinite(Vm&, Value& d, Args a, int) {
  d.i = std::isinf(a[0]->e);
}
void BiMax(Vm&, Value& d, Args a, int) {
  d.i = std::max(a[0]->i, a[1]->i);
}
void BiMin(Vm&, Value& d, Args a, int) {
  d.i = std::min(a[0]->i, a[1]->i);
}
// On a tie (0 and -0) or a NaN the second argument wins, as in Math.
void BiMaxF(Vm&, Value& d, Args a, int) {
  d.e = a[0]->e > a[1]->e ? a[0]->e : a[1]->e;
}
void BiMinF(Vm&, Value& d, Args a, int) {
  d.e = a[0]->e < a[1]->e ? a[0]->e : a[1]->e;
}
void BiDivMod(Vm&, Value&, Args a, int) {
  if (a[1]->i == 0) ThrowRun("EDivByZero", texts::kDivisionByZero);
  if (a[1]->i == -1) {  // the lowest Int64 divided by -1 wraps, as div does
    a[2]->ref->i = Narrow(static_cast<int64_t>(0 - static_cast<uint64_t>(a[0]->i)), a[3]->i);
    a[4]->ref->i = 0;
    return;
  }
  // C++ division truncates toward zero and the remainder takes the dividend's sign: -7 and 2 give
  // -3 and -1. Each out parameter is narrowed by its own code, a[3] for the quotient, a[5] for the
  // remainder.
  a[2]->ref->i = Narrow(a[0]->i / a[1]->i, a[3]->i);
  a[4]->ref->i = Narrow(a[0]->i % a[1]->i, a[5]->i);
}
void BiInRange(Vm&, Value& d, Args a, int) {
  // Both ends are inclusive; with the low bound above the high one no value is in range.
  d.i = a[0]->e >= a[1]->e && a[0]->e <= a[2]->e;
}
void BiEnsureRange(Vm&, Value& d, Args a, int) {
  int64_t v = a[0]->i, lo = a[1]->i, hi = a[2]->i;
  // The low bound is tested first, so when lo exceeds hi a value below lo still returns lo: 5 with
  // 10 and 3 gives 10.
  d.i = v < lo ? lo : v > hi ? hi : v;
}
void BiEnsureRangeF(Vm&, Value& d, Args a, int) {
  long double v = a[0]->e, lo = a[1]->e, hi = a[2]->e;
  d.e = v < lo ? lo : v > hi ? hi : v;
}
void BiCompareValue(Vm&, Value& d, Args a, int) {
  // A NaN on either side fails both tests and compares as equal, 0.
  d.i = a[0]->e < a[1]->e ? -1 : a[0]->e > a[1]->e ? 1 : 0;
}
void BiSameValue(Vm&, Value& d, Args a, int) {
  d.i = SameValue(a[0]->e, a[1]->e, a[2]->e, a[3]->e);
}
void BiIsZero(Vm&, Value& d, Args a, int) {
  // A zero second argument means the third one is the tolerance.
  long double eps = a[1]->e == 0 ? a[2]->e : a[1]->e;
  d.i = fabsl(a[0]->e) <= eps;
}
void BiRoundTo(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(RoundTo(a[0]->e, a[1]->i, false));
}
void BiSimpleRoundTo(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(RoundTo(a[0]->e, a[1]->i, true));
}
void BiDegToRad(Vm&, Value& d, Args a, int) {
  d.e = a[0]->e * (3.14159265358979323846264338327950288L / 180);
}
void BiRadToDeg(Vm&, Value& d, Args a, int) {
  d.e = a[0]->e * (180 / 3.14159265358979323846264338327950288L);
}
void BiCot(Vm&, Value& d, Args a, int) {
  long double t = tanl(a[0]->e);
  // The zero test comes before the division, so an argument of 0 raises EZeroDivide rather than
  // reaching 1 / 0.
  if (t == 0) ThrowRun("EZeroDivide", texts::kFloatingDivisionByZero);
  d.e = FloatFault(1 / t);
}
// Hi and Lo: the high and low byte of the low 16 bits.
void BiHi(Vm&, Value& d, Args a, int) {
  // Bits above 16 are masked away after the shift: 0x12345 gives 0x23 here and 0x45 from Lo.
  d.i = (a[0]->i >> 8) & 0xFF;
}
void BiLo(Vm&, Value& d, Args a, int) {
  d.i = a[0]->i & 0xFF;
}

}  // namespace orvane::script
