#pragma once
// The four personal currency conversions of the Stat/Eco mode (F1 and F2 on B14 and B24
// at Fn 0, F3 and F4 there at Fn 1) and the logic of their editor window: the window
// forwards each choice here and paints what PersonalConversions holds.
#include <array>
#include <string>

#include "engine/core/calculator.h"

namespace orvane {

// The editor's texts.
inline constexpr char kPersonalEditorTitle[] = "Edit Personal Conversion";
inline constexpr char kPersonalEditorBar[] = "Edit buttons";
inline constexpr char kPersonalEditorCloseHint[] = "Close and store registers";
inline constexpr char kPersonalFromLabel[] = "From money  : ";
inline constexpr char kPersonalToLabel[] = "To money : ";
inline constexpr char kPersonalNoChoice[] = "Select money";
inline constexpr char kPersonalReset[] = "Reset";
inline constexpr char kPersonalResetHint[] = "Forget the four choices";

struct PersonalConversions {
  // The stored choices, item indexes 0..146 of the editor's lists, -1 for none; what the
  // state file keeps. A conversion is set when both of its sides are.
  std::array<int, 4> from{-1, -1, -1, -1};
  std::array<int, 4> to{-1, -1, -1, -1};
  // The editor's combo boxes as the user left them; taken over only by its Close.
  std::array<int, 4> editFrom{-1, -1, -1, -1};
  std::array<int, 4> editTo{-1, -1, -1, -1};
  bool editorFilled = false;  // the editor took the stored choices at its first opening
  bool operator==(const PersonalConversions&) const = default;
};

// Conversion k = 0..3 (F1..F4).
bool PersonalIsSet(const PersonalConversions& p, int k);
std::string PersonalCaption(const PersonalConversions& p, int k);  // "F1" or "U→E"
std::string PersonalHint(const PersonalConversions& p, int k);     // "US_Dollar to Euro"
// The row label of the editor: "F1 : ".
std::string PersonalRowLabel(int k);

// Takes the choices as the state file holds them: an index outside the lists reads as
// none.
void SetPersonalChoices(PersonalConversions& p, const std::array<int, 4>& from,
                        const std::array<int, 4>& to);

// The keys. A conversion not set does nothing; one that is multiplies X by the rate the
// host gives. A rate that cannot be had says why in a box and changes nothing.
void RunPersonalConversion(Calculator& c, int k);
// B34: opens the editor (the view opens its window on the event).
void OpenPersonalEditor(Calculator& c);
// The captions and hints of B14, B24 and B34 at the current Fn level, for the Stat/Eco
// mode's captions hook.
void PersonalKeyCaptions(Calculator& c);

// The editor: a combo box's choice (-1 none), Reset, Close (stores and updates the keys).
void ChoosePersonalCurrency(Calculator& c, int k, bool target, int index);
void ResetPersonalEditor(Calculator& c);
void ClosePersonalEditor(Calculator& c);

}  // namespace orvane
