#pragma once
// Library routines of Math beyond the basic ones: statistics over arrays of numbers,
// hyperbolic and reciprocal trigonometry, IfThen, the calendar routines of DateUtils, and
// the whole-array routines of dynamic arrays (+, Insert, Delete).
#include "engine/script/runtime/builtins.h"

namespace orvane::script {

#define ORVANE_MATH_BUILTIN(name) void Bi##name(Vm& vm, Value& d, Value* const* a, int n);
ORVANE_MATH_BUILTIN(Sum)
ORVANE_MATH_BUILTIN(SumInt)
ORVANE_MATH_BUILTIN(SumOfSquares)
ORVANE_MATH_BUILTIN(Mean)
ORVANE_MATH_BUILTIN(Variance)
ORVANE_MATH_BUILTIN(StdDev)
ORVANE_MATH_BUILTIN(PopnVariance)
ORVANE_MATH_BUILTIN(PopnStdDev)
ORVANE_MATH_BUILTIN(Norm)
ORVANE_MATH_BUILTIN(MinValue)
ORVANE_MATH_BUILTIN(MaxValue)
ORVANE_MATH_BUILTIN(MinIntValue)
ORVANE_MATH_BUILTIN(MaxIntValue)
ORVANE_MATH_BUILTIN(FMod)
ORVANE_MATH_BUILTIN(ArcSinh)
ORVANE_MATH_BUILTIN(ArcCosh)
ORVANE_MATH_BUILTIN(ArcTanh)
ORVANE_MATH_BUILTIN(Sec)
ORVANE_MATH_BUILTIN(Csc)
ORVANE_MATH_BUILTIN(LnXP1)
ORVANE_MATH_BUILTIN(Ldexp)
ORVANE_MATH_BUILTIN(IfThenI)
ORVANE_MATH_BUILTIN(IfThenF)
ORVANE_MATH_BUILTIN(IfThenS)
ORVANE_MATH_BUILTIN(IsLeapYear)
ORVANE_MATH_BUILTIN(DaysInAMonth)
ORVANE_MATH_BUILTIN(EncodeDate)
ORVANE_MATH_BUILTIN(DecodeDate)
ORVANE_MATH_BUILTIN(DayOfWeek)
ORVANE_MATH_BUILTIN(DayOfTheWeek)
ORVANE_MATH_BUILTIN(ArrConcat)
ORVANE_MATH_BUILTIN(ArrDelete)
ORVANE_MATH_BUILTIN(ArrInsert)
#undef ORVANE_MATH_BUILTIN

}  // namespace orvane::script
