// The personal conversions: F1From, F1To .. F4From, F4To, the editor's item indexes.
#include "engine/persist/state_sections.h"

namespace orvane {

namespace {

std::string Name(int k, const char* side) {
  return "F" + std::to_string(k + 1) + side;
}

void WriteMoney(SectionWriter& w, const FullCalculator& calc) {
  const PersonalConversions& p = calc.Personal();
  for (int k = 0; k < 4; ++k) {
    w.Integer(Name(k, "From"), p.from[k]);
    w.Integer(Name(k, "To"), p.to[k]);
  }
}

// A choice that is not a number, outside the list or missing reads as none: the
// conversion is then unset, and the rest of the file still loads.
void ReadMoney(SectionReader& r, StateBeingRead& state) {
  std::array<int, 4> from{-1, -1, -1, -1}, to{-1, -1, -1, -1};
  auto index = [&r](const std::string& name) {
    const long long v = r.IntegerOr(name, -1);
    return v >= -1 && v < 1000 ? static_cast<int>(v) : -1;
  };
  for (int k = 0; k < 4; ++k) {
    from[k] = index(Name(k, "From"));
    to[k] = index(Name(k, "To"));
  }
  PersonalConversions& p = state.calc.Personal();
  SetPersonalChoices(p, from, to);
  p.editorFilled = false;
}

}  // namespace

const StateSection kMoneySection{"Money_Convertor", WriteMoney, ReadMoney, nullptr};

}  // namespace orvane
