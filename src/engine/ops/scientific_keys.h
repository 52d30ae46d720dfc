/*
 * Declares one function per key of the Scientific mode, each acting on the calculator it is given;
 * the three groups are the three Fn levels, listed in the same B11 to B34 order as the tables in
 * scientific_table.cpp.
 */
#pragma once
// The Scientific keys, one function each, as the mode table calls them.
#include "engine/core/calculator.h"

namespace orvane::ops {

// Fn 0
void SquareKey(Calculator& c);
void SqrtKey(Calculator& c);
void PowerKey(Calculator& c);
void NthRootKey(Calculator& c);
void ExpKey(Calculator& c);
void LnKey(Calculator& c);
void Exp10Key(Calculator& c);
void LogKey(Calculator& c);
void FactorialKey(Calculator& c);
void ReciprocalKey(Calculator& c);
void PercentKey(Calculator& c);
// Also bound to the last key of Fn 1.
void PiKey(Calculator& c);
// Fn 1
void SinKey(Calculator& c);
void CosKey(Calculator& c);
void TanKey(Calculator& c);
void ToCelsiusKey(Calculator& c);
void ArcSinKey(Calculator& c);
void ArcCosKey(Calculator& c);
void ArcTanKey(Calculator& c);
void ToFahrenheitKey(Calculator& c);
void IntegerPartKey(Calculator& c);
void FractionalPartKey(Calculator& c);
void ModuloKey(Calculator& c);
// Fn 2
void SinhKey(Calculator& c);
void CoshKey(Calculator& c);
void TanhKey(Calculator& c);
// Takes the radius from Y and the angle from X, and leaves y in Y and x in X.
void ToRectangularKey(Calculator& c);
void ArSinhKey(Calculator& c);
void ArCoshKey(Calculator& c);
void ArTanhKey(Calculator& c);
// Takes x from X and y from Y; the point 0,0 is a data error.
void ToPolarKey(Calculator& c);
void ToRadiansKey(Calculator& c);
void ToDegreesKey(Calculator& c);
void ToGradsKey(Calculator& c);
void HypotenuseKey(Calculator& c);

}  // namespace orvane::ops
