#pragma once
// A mode as the core sees it: its key tables and the few places where it departs from the
// common rules of entry, display, label and mode switching. Each mode's folder defines its
// descriptor; the calculator above the core registers them all, so the core dispatches
// through descriptors and names no mode's functions.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/format.h"
#include "engine/core/keys.h"
#include "engine/core/real.h"
#include "engine/texts/fault_texts.h"

namespace orvane {

class Calculator;
using KeyOperation = void (*)(Calculator&);

// One key of a mode's table at one Fn level. A null caption shows the key's caption of
// level 0 (the key keeps that face but acts by this entry).
struct ModeKey {
  KeyId key;
  const char* caption;
  const char* hint;
  KeyOperation run;
};

// What B82 does when the mode's table has no entry for it.
enum class ExponentKey { Exponent, Imaginary, Nothing };

struct ModeDescriptor {
  int id = kModeScientific;  // the Mode value, as the state file stores it
  int button = 1;            // the mode panel's button that chooses it, 1..8
  const char* panelName = "";  // that button's caption
  // The start of the status label; null keeps the start of the label as it was.
  const char* labelName = "";
  std::array<std::span<const ModeKey>, 3> keys{};  // by Fn level

  bool complexStack = false;       // entry, stack keys and display work on the complex stack
  // B82's caption and hint when the mode's table has no entry for it (its captions hook
  // may still write it).
  const char* exponentCaption = "EEx";
  const char* exponentHint = "Exponent";
  ExponentKey exponentKey = ExponentKey::Exponent;
  bool angleInLabel = true;         // the label shows the angular unit (or labelPart's text)
  bool baseAndFormatInLabel = true;
  bool integerArithmetic = false;   // + - × ÷ give whole numbers
  bool holdsDecimals = false;       // Decimals is the mode's own; the trackbar is disabled
  bool numberFacesOnHexKeys = false;  // B21-B23, B31-B33 wear the digit keys' faces
  bool emptyEntryDropsBack = false;   // Del of the last character undoes the entry's push
  int maxEntryLength = 20;

  // Where the mode departs from the common rules; null where it does not.
  // The mode button was pressed: the mode's own part of the switch, after Mode was set
  // and X shown; the common ending follows. Returns false when the mode ends the switch
  // itself.
  bool (*enter)(Calculator&) = nullptr;
  // While this mode is current, the mode panel is its own: the buttons' captions and
  // enabled state, and what a button does (the common ending follows).
  void (*ownPanelCaptions)(Calculator&) = nullptr;
  // Returns false when nothing more happens (a disabled button).
  bool (*ownPanelButton)(Calculator&, int button) = nullptr;
  // The button of its own panel that shows as chosen (Integer mode's base), 0 for none.
  int (*ownPanelCurrent)(const Calculator&) = nullptr;
  // Captions a fixed table cannot hold, at every Fn level, after the table's.
  void (*captions)(Calculator&) = nullptr;
  // The label's text in place of the angular unit ("Begin  ").
  void (*labelPart)(const Calculator&, std::string& label) = nullptr;
  // What this mode adds at the end of the label in every mode (the alarm state).
  void (*labelTail)(const Calculator&, std::string& label) = nullptr;
  void (*endEntry)(Calculator&) = nullptr;
  void (*enableKeys)(Calculator&) = nullptr;  // after every key was enabled
  // Reads the entry text into X; nothing when the text is not one of the mode's numbers,
  // which ends the entry with `entryFault` on the display and X as it was.
  std::optional<Real> (*readEntry)(std::string_view text, char decimalSep) = nullptr;
  const char* entryFault = texts::kOverflow;
  std::string (*formatDisplay)(Real value, const DisplaySettings& s) = nullptr;
  void (*afterDelete)(Calculator&) = nullptr;  // the entry lost its last character
  void (*clearAll)(Calculator&) = nullptr;      // the mode's own state back to its start
  void (*afterRestore)(Calculator&) = nullptr;  // the state was read while in this mode
  // While it returns true (a running timer), the keyboard reaches only the enabled
  // function keys, and undo, redo, paste, tape recall and the trackbar do nothing.
  bool (*locksInput)(const Calculator&) = nullptr;
  // A button of the mode's own panel (the conversion panel's close button); pressed in
  // another mode it does nothing.
  void (*panelKey)(Calculator&, KeyId) = nullptr;
  // A calculator restored in this mode starts in this one instead (-1: itself).
  int restoresAs = -1;
};

// The entry of a key in one level's table, or null.
inline const ModeKey* FindModeKey(std::span<const ModeKey> table, KeyId key) {
  for (const ModeKey& mk : table)
    if (mk.key == key) return &mk;
  return nullptr;
}

// The descriptor of a slot no mode was registered for: no keys, the common rules.
inline constexpr ModeDescriptor kNoMode{};

// The modes a calculator knows, by Mode value. Every slot holds a descriptor.
class ModeSet {
 public:
  static constexpr int kCount = 8;
  void Register(const ModeDescriptor& mode) { modes_.at(mode.id) = &mode; }
  // id must be a Mode value, 0..kCount-1.
  const ModeDescriptor& operator[](int id) const { return *modes_[id]; }
  // The mode chosen by a panel button, or null.
  const ModeDescriptor* ByButton(int button) const {
    for (const ModeDescriptor* m : modes_)
      if (m->button == button && m->panelName[0]) return m;
    return nullptr;
  }
  std::span<const ModeDescriptor* const> All() const { return modes_; }

 private:
  std::array<const ModeDescriptor*, kCount> modes_{&kNoMode, &kNoMode, &kNoMode, &kNoMode,
                                                   &kNoMode, &kNoMode, &kNoMode, &kNoMode};
};

}  // namespace orvane
