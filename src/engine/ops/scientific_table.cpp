// The Scientific mode's keys at the three Fn levels.
#include "engine/ops/ops_modes.h"
#include "engine/ops/scientific_keys.h"

namespace orvane {

namespace {
using namespace ops;
using K = KeyId;

// "y  ̽", "e  ̽", "10  ̽": the base, two blanks and a combining x above.
constexpr ModeKey kLevel0[] = {
    {K::B11, "x\u00B2", "Square", SquareKey},
    {K::B12, "\u221Ax", "Square root", SqrtKey},
    {K::B13, "y  \u033D", "Power", PowerKey},
    {K::B14, "\u02B8\u221Ax", "n root", NthRootKey},
    {K::B21, "e  \u033D", "Natural exponential", ExpKey},
    {K::B22, "ln", "Natural logarithm", LnKey},
    {K::B23, "10  \u033D", "Commun exponential", Exp10Key},
    {K::B24, "Log", "Common logarithm", LogKey},
    {K::B31, "x!", "Factorial", FactorialKey},
    {K::B32, "1/x", "Reciprocal", ReciprocalKey},
    {K::B33, "%", "Percent", PercentKey},
    {K::B34, "\u03C0", "Pi", PiKey},
};

// Fn 1 level: trigonometry in the current angle mode, temperature conversions, integer and
// fractional parts, and modulo. A null label means the entry brings no label of its own, yet the
// key still runs its function at this level.
constexpr ModeKey kLevel1[] = {
    {K::B11, "Sin", "Sine", SinKey},
    {K::B12, "Cos", "Cosine", CosKey},
    {K::B13, "Tan", "Tangent", TanKey},
    {K::B14, "\u00B0C", "To centigrade", ToCelsiusKey},
    {K::B21, "Sin\u05BE\u00B9", "Arc sine", ArcSinKey},
    {K::B22, "Cos\u05BE\u00B9", "Arc cosine", ArcCosKey},
    {K::B23, "Tan\u05BE\u00B9", "Arc tangent", ArcTanKey},
    {K::B24, "\u00B0F", "To fahrenheit", ToFahrenheitKey},
    {K::B31, "Ip", "Integerpart", IntegerPartKey},
    {K::B32, "Fp", "Fractional part", FractionalPartKey},
    {K::B33, "Mod", "Modulo", ModuloKey},
    {K::B34, nullptr, "Pi", PiKey},  // keeps its "π" from level 0
};

// Fn 2 level. →R and →p each leave two results, in Y and X. The three unit keys convert X from the
// current angle mode; when the mode already is that unit, they only note the operand on the tape.
constexpr ModeKey kLevel2[] = {
    {K::B11, "Sinh", "Hyperbolic sine", SinhKey},
    {K::B12, "Cosh", "Hyperbolic cosine", CoshKey},
    {K::B13, "Tanh", "Hyperbolic tangent", TanhKey},
    {K::B14, "\u2192R", "To rectangular", ToRectangularKey},
    {K::B21, "Sinh\u05BE\u00B9", "Inverse hyperbolic sine", ArSinhKey},
    {K::B22, "Cosh\u05BE\u00B9", "Inverse hyperbolic cosine", ArCoshKey},
    {K::B23, "Tanh\u05BE\u00B9", "Inverse hyperbolic tangent", ArTanhKey},
    {K::B24, "\u2192p", "To polar", ToPolarKey},
    {K::B31, "\u2192Rad", "To Radian", ToRadiansKey},
    {K::B32, "\u2192Deg", "To degree", ToDegreesKey},
    {K::B33, "\u2192Grad", "To grad", ToGradsKey},
    {K::B34, "Hyp", "Hypotenuse", HypotenuseKey},
};
}  // namespace

// The levels go in Fn order, and each holds twelve keys in the same B11 to B34 order, so one
// position is the same button on every level.
const ModeDescriptor kScientificMode{
    .id = kModeScientific,
    .button = 1,
    .panelName = "Scientific",
    .labelName = "Scientific  ",
    .keys = {kLevel0, kLevel1, kLevel2},
};

}  // namespace orvane
