// The routines of Math beyond the basic ones: statistics over arrays of numbers,
// hyperbolic and reciprocal trigonometry, IfThen, and the calendar routines of DateUtils.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/script/errors.h"
#include "engine/script/runtime/builtins.h"
#include "engine/script/runtime/handlers.h"
#include "engine/script/value.h"
#include "engine/texts/fault_texts.h"

namespace orvane::script {

namespace {

// The numbers of an array argument (static or dynamic, or built from a list).
struct Numbers {
  const Value* data;
  int64_t count;
  explicit Numbers(const Value& v)
      : data(v.a ? v.a->data : nullptr), count(v.a ? v.a->length : 0) {}
};

long double SumOf(const Numbers& x) {
  long double s = 0;
  for (int64_t k = 0; k < x.count; ++k) s += x.data[k].e;
  return s;
}

// The sum of squared deviations from the mean, in two passes for accuracy.
long double TotalVariance(const Numbers& x) {
  if (x.count == 0) return 0;
  long double mean = SumOf(x) / static_cast<long double>(x.count), s = 0;
  for (int64_t k = 0; k < x.count; ++k) {
    long double dev = x.data[k].e - mean;
    s += dev * dev;
  }
  return s;
}

long double PopulationVariance(const Numbers& x) {
  Domain(x.count > 0);
  return TotalVariance(x) / static_cast<long double>(x.count);
}

// The element `better` prefers to every other. No elements is an invalid operation for
// reals and a range error for integers.
template <typename T, typename Better>
T Extreme(const Numbers& x, T Value::*field, Better better) {
  if (x.count == 0) {
    if (std::is_integral_v<T>) ThrowRun("ERangeError", "Range check error");
    Domain(false);
  }
  T best = x.data[0].*field;
  for (int64_t k = 1; k < x.count; ++k)
    if (better(x.data[k].*field, best)) best = x.data[k].*field;
  return best;
}

long double SampleVariance(const Numbers& x) {
  // One number has no spread: 0, as Math gives, rather than a division by zero.
  return x.count < 2 ? 0 : TotalVariance(x) / static_cast<long double>(x.count - 1);
}

// 1 January 1 is day 1; TDateTime counts days from 30 December 1899.
constexpr int64_t kDateDelta = 693594;

bool Leap(int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysIn(int64_t y, int64_t m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && Leap(y) ? 29 : days[m - 1];
}

}  // namespace

void BiSum(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(SumOf(Numbers(*a[0])));
}
void BiSumInt(Vm&, Value& d, Args a, int) {
  Numbers x(*a[0]);
  uint64_t s = 0;  // wraps as the integer sum of compiled code does
  for (int64_t k = 0; k < x.count; ++k) s += static_cast<uint64_t>(x.data[k].i);
  d.i = static_cast<int64_t>(s);
}
void BiSumOfSquares(Vm&, Value& d, Args a, int) {
  Numbers x(*a[0]);
  long double s = 0;
  for (int64_t k = 0; k < x.count; ++k) s += x.data[k].e * x.data[k].e;
  d.e = FloatFault(s);
}
void BiMean(Vm&, Value& d, Args a, int) {
  Numbers x(*a[0]);
  Domain(x.count > 0);
  d.e = FloatFault(SumOf(x) / static_cast<long double>(x.count));
}
void BiVariance(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(SampleVariance(Numbers(*a[0])));
}
void BiStdDev(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(sqrtl(SampleVariance(Numbers(*a[0]))));
}
void BiPopnVariance(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(PopulationVariance(Numbers(*a[0])));
}
void BiPopnStdDev(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(sqrtl(PopulationVariance(Numbers(*a[0]))));
}
void BiNorm(Vm& vm, Value& d, Args a, int n) {
  BiSumOfSquares(vm, d, a, n);
  d.e = sqrtl(d.e);
}
void BiMinValue(Vm&, Value& d, Args a, int) {
  d.e = Extreme(Numbers(*a[0]), &Value::e, std::less<long double>());
}
void BiMaxValue(Vm&, Value& d, Args a, int) {
  d.e = Extreme(Numbers(*a[0]), &Value::e, std::greater<long double>());
}
void BiMinIntValue(Vm&, Value& d, Args a, int) {
  d.i = Extreme(Numbers(*a[0]), &Value::i, std::less<int64_t>());
}
void BiMaxIntValue(Vm&, Value& d, Args a, int) {
  d.i = Extreme(Numbers(*a[0]), &Value::i, std::greater<int64_t>());
}

void BiFMod(Vm&, Value& d, Args a, int) {
  Domain(a[1]->e != 0);
  d.e = FloatFault(fmodl(a[0]->e, a[1]->e));
}
void BiArcSinh(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(asinhl(a[0]->e));
}
void BiArcCosh(Vm&, Value& d, Args a, int) {
  Domain(a[0]->e >= 1);
  d.e = FloatFault(acoshl(a[0]->e));
}
void BiArcTanh(Vm&, Value& d, Args a, int) {
  Domain(std::fabs(a[0]->e) < 1);
  d.e = FloatFault(atanhl(a[0]->e));
}
void BiSec(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(1 / cosl(a[0]->e));
}
void BiCsc(Vm&, Value& d, Args a, int) {
  long double s = sinl(a[0]->e);
  if (s == 0) ThrowRun("EZeroDivide", texts::kFloatingDivisionByZero);
  d.e = FloatFault(1 / s);
}
void BiLnXP1(Vm&, Value& d, Args a, int) {
  Domain(a[0]->e > -1);
  d.e = FloatFault(log1pl(a[0]->e));
}
void BiLdexp(Vm&, Value& d, Args a, int) {
  int64_t p = a[1]->i;
  if (p > 100000) p = 100000;  // beyond any exponent: an overflow
  if (p < -100000) p = -100000;
  d.e = FloatFault(ldexpl(a[0]->e, static_cast<int>(p)));
}

// IfThen(condition, a, b) in its integer, real and string forms.
void BiIfThenI(Vm&, Value& d, Args a, int) {
  d.i = a[0]->i ? a[1]->i : a[2]->i;
}
void BiIfThenF(Vm&, Value& d, Args a, int) {
  d.e = a[0]->i ? a[1]->e : a[2]->e;
}
void BiIfThenS(Vm&, Value& d, Args a, int) {
  Retain(d.h = a[0]->i ? a[1]->h : a[2]->h);
}

void BiIsLeapYear(Vm&, Value& d, Args a, int) {
  d.i = Leap(a[0]->i);
}
void BiDaysInAMonth(Vm&, Value& d, Args a, int) {
  if (a[0]->i < 1 || a[0]->i > 9999 || a[1]->i < 1 || a[1]->i > 12)
    ThrowRun("EConvertError", "Invalid argument to date encode");
  d.i = DaysIn(a[0]->i, a[1]->i);
}
void BiEncodeDate(Vm&, Value& d, Args a, int) {
  int64_t y = a[0]->i, m = a[1]->i, day = a[2]->i;
  if (y < 1 || y > 9999 || m < 1 || m > 12 || day < 1 || day > DaysIn(y, m))
    ThrowRun("EConvertError", "Invalid argument to date encode");
  int64_t days = day;
  for (int64_t k = 1; k < m; ++k) days += DaysIn(y, k);
  int64_t p = y - 1;
  days += p * 365 + p / 4 - p / 100 + p / 400;
  d.e = static_cast<long double>(days - kDateDelta);
}
// DecodeDate(date, var year, month, day: Word), each with its narrowing code after it.
void BiDecodeDate(Vm&, Value&, Args a, int) {
  long double whole = floorl(a[0]->e);
  if (!(whole > -kDateDelta && whole < 2958466)) ThrowRun("EConvertError", "Invalid date");
  int64_t days = static_cast<int64_t>(whole) + kDateDelta - 1;  // days before this one
  int64_t y = 1;
  y += 400 * (days / 146097);
  days %= 146097;
  int64_t c = std::min<int64_t>(days / 36524, 3);
  y += 100 * c;
  days -= c * 36524;
  y += 4 * (days / 1461);
  days %= 1461;
  int64_t r = std::min<int64_t>(days / 365, 3);
  y += r;
  days -= r * 365;
  int64_t m = 1;
  while (days >= DaysIn(y, m)) days -= DaysIn(y, m++);
  a[1]->ref->i = Narrow(y, static_cast<int>(a[2]->i));
  a[3]->ref->i = Narrow(m, static_cast<int>(a[4]->i));
  a[5]->ref->i = Narrow(days + 1, static_cast<int>(a[6]->i));
}
// DayOfWeek: 1 for Sunday; DayOfTheWeek (DateUtils): 1 for Monday.
void BiDayOfWeek(Vm&, Value& d, Args a, int) {
  int64_t days = static_cast<int64_t>(floorl(a[0]->e)) + kDateDelta;
  d.i = (days % 7 + 7) % 7 + 1;
}
void BiDayOfTheWeek(Vm&, Value& d, Args a, int) {
  int64_t days = static_cast<int64_t>(floorl(a[0]->e)) + kDateDelta;
  d.i = ((days - 1) % 7 + 7) % 7 + 1;
}

}  // namespace orvane::script
