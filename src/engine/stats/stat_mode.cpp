// The Stat/Eco mode's keys at the three Fn levels.
#include "engine/stats/stat_mode.h"

#include "engine/convert/personal_conversions.h"
#include "engine/finance/finance_ops.h"
#include "engine/stats/stat_keys.h"

namespace orvane {

namespace {
using namespace stats;
using K = KeyId;

// Fn level 0 binds all twelve keys B11..B34, each to a caption, a hint and a handler. Columns 1 to
// 3 hold the dollar, euro and pound conversions. Column 4 holds personal conversions 1 and 2 and
// the Edit key.
constexpr ModeKey kLevel0[] = {
    {K::B11, "$\u2192\u20AC", "Convert US Dollar to Euro", KeyUsdToEur},
    {K::B12, "$\u2192\u00A3", "Convert  US Dollar to GB Pound", KeyUsdToGbp},
    {K::B13, "$\u2192\u00A5", "Convert US Dollar to Yen", KeyUsdToJpy},
    {K::B14, "F1", "Personal conversion 1", KeyPersonal1},
    {K::B21, "\u20AC\u2192$", "Convert Euro to US Dollar", KeyEurToUsd},
    {K::B22, "\u20AC\u2192\u00A3", "Convert Euros to GB Pound", KeyEurToGbp},
    {K::B23, "\u20AC\u2192\u00A5", "Convert Euro to Yen", KeyEurToJpy},
    {K::B24, "F2", "Personal conversion 2", KeyPersonal2},
    {K::B31, "\u00A3\u2192$", "Convert GB Pound to Dollar", KeyGbpToUsd},
    {K::B32, "\u00A3\u2192\u20AC", "Convert GB Pound to Euro", KeyGbpToEur},
    {K::B33, "\u00A3\u2192\u00A5", "Convert GB Pound to Yen", KeyGbpToJpy},
    {K::B34, "Edit", "Edit personal conversion", KeyEditPersonal},
};

// Fn level 1 holds the yen conversions and personal conversions 3 and 4. It also holds the divide,
// multiply and percent handlers from the finance operations, beside the reciprocal. Edit stays on
// B34, as on level 0.
constexpr ModeKey kLevel1[] = {
    {K::B11, "\u00A5\u2192$", "Convert Yen to US Dollar", KeyJpyToUsd},
    {K::B12, "\u00A5\u2192\u20AC", "Convert Yen to Euro", KeyJpyToEur},
    {K::B13, "\u00A5\u2192\u00A3", "Convert Yen to GB Pound", KeyJpyToGbp},
    {K::B14, "F3", "Personal conversion 3", KeyPersonal3},
    {K::B21, "12\u00F7", "Divide by 12", KeyDivide12},
    {K::B22, "12\u00D7", "Multiply by 12", KeyMultiply12},
    {K::B23, "1/x", "Reciprocal", KeyReciprocal},
    {K::B24, "F4", "Personal conversion 4", KeyPersonal4},
    {K::B31, "%T", "Percent of total", KeyPercentOfTotal},
    {K::B32, "\u0394%", "Percent difference", KeyPercentDifference},
    {K::B33, "%", "Percent", KeyPercent},
    {K::B34, "Edit", "Edit personal conversion", KeyEditPersonal},
};

// Fn level 2 holds the statistics editor and the summary keys, each answered from the accumulator.
// Reg opens the statistics window instead of placing a value.
constexpr ModeKey kLevel2[] = {
    {K::B11, "Edit", "Edit Statistic data", KeyEditData},
    {K::B12, "Min", "Minimum value", KeyMin},
    {K::B13, "Max", "Maximum value", KeyMax},
    {K::B14, "\u00B5", "Mean", KeyMean},
    {K::B21, "w\u00B5", "Weighted mean", KeyWeightedMean},
    {K::B22, "s", "Population standard deviation", KeyPopulationSD},
    {K::B23, "\u03C3", "Sample standard deviation", KeySampleSD},
    {K::B24, "Nb", "Number of data", KeyCount},
    {K::B31, "Reg", "Linear estimation", KeyRegression},
    {K::B32, "\u03A3X", "Sum of values", KeySums},
    {K::B33, "\u03A3x\u00B2", "Sum of square values", KeySquareSums},
    {K::B34, "\u03A3X\u00D7Y", "Sum of x\u00D7y", KeyProductSum},
};
}  // namespace

namespace stats {
// The statistics data is the calculator's StatisticsData part. The reference is writable even
// though the calculator is passed const.
StatisticsData& Data(const Calculator& c) { return c.Part<StatisticsData>(); }
}  // namespace stats

// .keys holds the three tables in Fn level order 0, 1, 2. .captions is taken from the personal
// conversions.
const ModeDescriptor kStatMode{
    .id = kModeStat,
    .button = 4,
    .panelName = "Stat/Eco",
    .labelName = "Stat  ",
    .keys = {kLevel0, kLevel1, kLevel2},
    .captions = PersonalKeyCaptions,
};

}  // namespace orvane
