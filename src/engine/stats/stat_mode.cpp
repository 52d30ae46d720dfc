// The Stat/Eco mode. Its keys: the four personal currency conversions and their editor.
#include "engine/stats/stat_mode.h"

#include "engine/convert/personal_conversions.h"

namespace orvane {

namespace {

void F1(Calculator& c) { RunPersonalConversion(c, 0); }
void F2(Calculator& c) { RunPersonalConversion(c, 1); }
void F3(Calculator& c) { RunPersonalConversion(c, 2); }
void F4(Calculator& c) { RunPersonalConversion(c, 3); }

// Captions and hints of B14, B24 and B34 come from the personal conversions' state.
constexpr ModeKey kLevel0[] = {
    {KeyId::B14, "F1", "Personal conversion 1", F1},
    {KeyId::B24, "F2", "Personal conversion 2", F2},
    {KeyId::B34, "Edit", "Edit personal conversion", OpenPersonalEditor},
};
constexpr ModeKey kLevel1[] = {
    {KeyId::B14, "F3", "Personal conversion 3", F3},
    {KeyId::B24, "F4", "Personal conversion 4", F4},
    {KeyId::B34, "Edit", "Edit personal conversion", OpenPersonalEditor},
};

}  // namespace

const ModeDescriptor kStatMode{
    .id = kModeStat,
    .button = 4,
    .panelName = "Stat/Eco",
    .labelName = "Stat  ",
    .keys = {kLevel0, kLevel1, {}},
    .captions = PersonalKeyCaptions,
};

}  // namespace orvane
