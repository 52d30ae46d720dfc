// The Complex mode's keys at the three Fn levels. B82 is the "i" key of the entry.
#include "engine/ops/ops_modes.h"
#include "engine/ops/complex_keys.h"

namespace orvane {

namespace {
using namespace ops;
using K = KeyId;

// Fn level 0: each entry gives a key, its caption, its hint and the handler it runs. The first row
// covers powers and roots, the second exponentials and logarithms, and the third polar conversion,
// reciprocal, conjugate and π, on keys B11 to B34.
constexpr ModeKey kLevel0[] = {
    {K::B11, "x\u00B2", "Square", ComplexSquareKey},
    {K::B12, "\u221Ax", "Square root", ComplexSqrtKey},
    {K::B13, "y  \u033D", "Power", ComplexPowerKey},
    {K::B14, "\u02B8\u221Ax", "n root", ComplexNthRootKey},
    {K::B21, "e  \u033D", "Natural exponential", ComplexExpKey},
    {K::B22, "ln", "Natural logarithm", ComplexLnKey},
    {K::B23, "10  \u033D", "Commun exponential", ComplexExp10Key},
    {K::B24, "Log", "Common logarithm", ComplexLogKey},
    {K::B31, "P\u2192C", "Polar to Complex", PolarToComplexKey},
    {K::B32, "1/x", "Reciprocal", ComplexReciprocalKey},
    {K::B33, "Conj", "Conjug\u00E9", ConjugateKey},
    {K::B34, "\u03C0", "Pi", ComplexPiKey},
};

// Fn level 1 uses the same twelve keys for the circular functions and their inverses, with the
// imaginary and real parts on B14 and B24 and the secant family on the third row.
constexpr ModeKey kLevel1[] = {
    {K::B11, "Sin", "Sine", ComplexSinKey},
    {K::B12, "Cos", "Cosine", ComplexCosKey},
    {K::B13, "Tan", "Tangent", ComplexTanKey},
    {K::B14, "i", "TImaginary part", ImaginaryPartKey},
    {K::B21, "Sin\u05BE\u00B9", "Arc sine", ComplexArcSinKey},
    {K::B22, "Cos\u05BE\u00B9", "Arc cosine", ComplexArcCosKey},
    {K::B23, "Tan\u05BE\u00B9", "Arc tangent", ComplexArcTanKey},
    {K::B24, "R", "Real part", RealPartKey},
    {K::B31, "Sc", "Secant", SecantKey},
    {K::B32, "CS", "Cosecant", CosecantKey},
    {K::B33, "Sch", "Secant hyperbolic", HyperbolicSecantKey},
    {K::B34, "CSh", "Cosecant hyperbolic", HyperbolicCosecantKey},
};

// Fn level 2 holds the hyperbolic functions and their inverses, radius and angle on B14 and B24,
// and the inverse secant family on the third row.
constexpr ModeKey kLevel2[] = {
    {K::B11, "Sinh", "Hyperbolic sine", ComplexSinhKey},
    {K::B12, "Cosh", "Hyperbolic cosine", ComplexCoshKey},
    {K::B13, "Tanh", "Hyperbolic tangent", ComplexTanhKey},
    {K::B14, "Radius", "Radius", RadiusKey},
    {K::B21, "Sinh\u05BE\u00B9", "Inverse hyperbolic sine", ComplexArSinhKey},
    {K::B22, "Cosh\u05BE\u00B9", "Inverse hyperbolic cosine", ComplexArCoshKey},
    {K::B23, "Tanh\u05BE\u00B9", "Inverse hyperbolic tangent", ComplexArTanhKey},
    {K::B24, "\u0398", "Theta", ThetaKey},
    {K::B31, "Sc\u05BE\u00B9", "Arc secant", ArcSecantKey},
    {K::B32, "CS\u05BE\u00B9", "Arc Cosecant", ArcCosecantKey},
    {K::B33, "Sch\u05BE\u00B9", "Arc hyperbolic secant ", ArHyperbolicSecantKey},
    {K::B34, "CSh\u05BE\u00B9", "Arc hyperbolic cosecant", ArHyperbolicCosecantKey},
};
}  // namespace

// The `keys` entries are listed in Fn-level order, so level n uses the nth table. The exponent key
// is captioned "i" and set to ExponentKey::Imaginary, so in this mode it starts the imaginary part
// of the entry rather than an exponent.
const ModeDescriptor kComplexMode{
    .id = kModeComplex,
    .button = 8,
    .panelName = "Complex",
    .labelName = "Complex  ",
    .keys = {kLevel0, kLevel1, kLevel2},
    .complexStack = true,
    .exponentCaption = "i",
    .exponentHint = "Imaginary",
    .exponentKey = ExponentKey::Imaginary,
    .emptyEntryDropsBack = true,
};

}  // namespace orvane
