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

// A choice outside the list reads as none (the conversion is unset), as does a target
// missing for a chosen source; a choice that is not a number is damage and stops the load,
// the conversions read before it kept.
void ReadMoney(SectionReader& r, StateBeingRead& state) {
  PersonalConversions& p = state.calc.Personal();
  p.editorFilled = false;
  // A file from before the conversions were kept leaves them unset.
  if (!r.SectionPresent()) return;
  std::array<int, 4> from{-1, -1, -1, -1}, to{-1, -1, -1, -1};
  auto index = [&r](const std::string& name) {
    const long long v = r.Integer(name);
    return v >= -1 && v < 1000 ? static_cast<int>(v) : -1;
  };
  try {
    for (int k = 0; k < 4; ++k) {
      const int source = index(Name(k, "From"));
      if (source == -1) continue;
      const int target = index(Name(k, "To"));
      from[k] = source;
      to[k] = target;
    }
  } catch (const ReadStop&) {
    SetPersonalChoices(p, from, to);
    throw;
  }
  SetPersonalChoices(p, from, to);
}

}  // namespace

const StateSection kMoneySection{"Money_Convertor", WriteMoney, ReadMoney, nullptr};

}  // namespace orvane
