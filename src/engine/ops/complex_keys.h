/*
 * Declares the Complex mode key handlers in the order of the Fn 0, Fn 1 and Fn 2 pages. Apart from
 * Pi, each takes X from the calculator's complex stack and leaves its result in X; Power, n Root
 * and P to C also take Y.
 */
#pragma once
// The Complex keys, one function each, as the mode table calls them.
#include "engine/core/calculator.h"

namespace orvane::ops {

// Fn 0
void ComplexSquareKey(Calculator& c);
void ComplexSqrtKey(Calculator& c);
// X^Y, consuming Y.
void ComplexPowerKey(Calculator& c);
// The Y-th root of X.
void ComplexNthRootKey(Calculator& c);
void ComplexExpKey(Calculator& c);
void ComplexLnKey(Calculator& c);
void ComplexExp10Key(Calculator& c);
void ComplexLogKey(Calculator& c);
// Radius Re X, angle Re Y in the angular mode.
void PolarToComplexKey(Calculator& c);
void ComplexReciprocalKey(Calculator& c);
void ConjugateKey(Calculator& c);
// Pushes π + 0i.
void ComplexPiKey(Calculator& c);
// Fn 1
void ComplexSinKey(Calculator& c);
void ComplexCosKey(Calculator& c);
void ComplexTanKey(Calculator& c);
void ImaginaryPartKey(Calculator& c);
void ComplexArcSinKey(Calculator& c);
void ComplexArcCosKey(Calculator& c);
void ComplexArcTanKey(Calculator& c);
void RealPartKey(Calculator& c);
void SecantKey(Calculator& c);
void CosecantKey(Calculator& c);
void HyperbolicSecantKey(Calculator& c);
void HyperbolicCosecantKey(Calculator& c);
// Fn 2
void ComplexSinhKey(Calculator& c);
void ComplexCoshKey(Calculator& c);
void ComplexTanhKey(Calculator& c);
void RadiusKey(Calculator& c);
void ComplexArSinhKey(Calculator& c);
void ComplexArCoshKey(Calculator& c);
void ComplexArTanhKey(Calculator& c);
// The angle of X in the angular mode.
void ThetaKey(Calculator& c);
void ArcSecantKey(Calculator& c);
void ArcCosecantKey(Calculator& c);
void ArHyperbolicSecantKey(Calculator& c);
void ArHyperbolicCosecantKey(Calculator& c);

}  // namespace orvane::ops
