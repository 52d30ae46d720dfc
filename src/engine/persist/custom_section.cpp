// Custom_Fonction: the captions of the 36 program keys. The programs themselves live in
// their own files (program_files.h).
#include <string>

#include "engine/persist/state_sections.h"

namespace orvane {

namespace {

std::string CaptionElement(int n) { return "Button" + std::to_string(n) + "Caption"; }

void WriteCustom(SectionWriter& w, const FullCalculator& calc) {
  for (int n = 1; n <= Programs::kCount; ++n)
    w.Text(CaptionElement(n), calc.UserPrograms().Slot(n).caption);
}

void ReadCustom(SectionReader& r, StateBeingRead& state) {
  for (int n = 1; n <= Programs::kCount; ++n)
    state.calc.UserPrograms().Slot(n).caption = r.Text(CaptionElement(n));
}

}  // namespace

const StateSection kCustomSection{"Custom_Fonction", WriteCustom, ReadCustom, nullptr};

}  // namespace orvane
