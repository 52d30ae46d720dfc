/*
 * Translates between key identifiers and their text names, and parses keyboard key names such as
 * "Ctrl+S" or "KP+" into a KeyboardKey. Grid and panel keys are named by their position in one
 * table; a keyboard name loses its modifier prefixes in a loop, then is matched as a named key or
 * a single character.
 */
#include "engine/core/keys.h"

#include <array>
#include <string>

namespace orvane {

namespace {
// Indexed by KeyIndex, so the order must follow KeyId exactly; KeyFromName casts the position
// found back to a KeyId.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "B11", "B12", "B13", "B14", "B15", "B21", "B22", "B23", "B24", "B25",
    "B31", "B32", "B33", "B34", "B35", "B41", "B42", "B43", "B44", "B45",
    "B51", "B52", "B53", "B54", "B55", "B61", "B62", "B63", "B64", "B65",
    "B71", "B72", "B73", "B74", "B75", "B81", "B82", "B83", "B84", "B85",
    "BMode1", "BMode2", "BMode3", "BMode4", "BMode5", "BMode6", "BMode7", "BMode8",
    "BOff", "BMinimize", "BFix", "BSci", "BEng", "BRad", "BDeg", "BGrad", "BMem10", "BMem100",
    "BDSPoint", "BDSComma", "BDGSpace", "BDGPoint", "BDGComma", "BSettings", "BChangeSkin",
    "BAbout", "BDonate", "BHelp", "BCloseConvert"};

struct NamedKb {
  std::string_view name;
  Kb key;
};
// Several spellings may name one key ("Enter" and "Return", "Esc" and "Escape"); matching is
// case-sensitive.
constexpr NamedKb kKbNames[] = {
    {"Return", Kb::Return}, {"Enter", Kb::Return},     {"Backspace", Kb::Backspace},
    {"Escape", Kb::Escape}, {"Esc", Kb::Escape},       {"Up", Kb::Up},
    {"Down", Kb::Down},     {"PageUp", Kb::PageUp},    {"PageDown", Kb::PageDown},
    {"Home", Kb::Home},     {"Oem102", Kb::Oem102},    {"OemRoll", Kb::OemRoll},
    {"F1", Kb::F1},         {"F2", Kb::F2},            {"F3", Kb::F3},
    {"F4", Kb::F4},         {"F5", Kb::F5},            {"F6", Kb::F6},
    {"F7", Kb::F7},         {"F8", Kb::F8},            {"F9", Kb::F9},
    {"F10", Kb::F10},       {"F11", Kb::F11},          {"F12", Kb::F12},
};
}  // namespace

// The position in kDigitKeys is the digit, so B61 gives 1.
int DigitOfKey(KeyId k) {
  for (int d = 0; d < 10; ++d)
    if (kDigitKeys[d] == k) return d;
  return -1;
}

std::string_view KeyName(KeyId k) { return kNames[KeyIndex(k)]; }

std::optional<KeyId> KeyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i)
    if (kNames[i] == name) return static_cast<KeyId>(i);
  return std::nullopt;
}

std::optional<KeyboardKey> KeyboardKeyFromName(std::string_view name) {
  KeyboardKey key;
  // Prefixes may come in any order; the size checks leave a bare "Ctrl+" or "KP" whole, which then
  // matches nothing. "Shift+KP+" sets shift and keypad with code '+'.
  for (;;) {
    if (name.starts_with("Ctrl+") && name.size() > 5) {
      key.ctrl = true;
      name.remove_prefix(5);
    } else if (name.starts_with("Shift+") && name.size() > 6) {
      key.shift = true;
      name.remove_prefix(6);
    } else if (name.starts_with("Alt+") && name.size() > 4) {
      key.alt = true;
      name.remove_prefix(4);
    } else if (name.starts_with("KP") && name.size() > 2) {
      key.keypad = true;
      name.remove_prefix(2);
    } else {
      break;
    }
  }
  for (const auto& n : kKbNames)
    if (n.name == name) {
      key.code = static_cast<std::uint16_t>(n.key);
      return key;
    }
  if (name == "Space") name = " ";
  // Letters fold to upper case, so "a" and "A" give the same code 'A'; any other single character
  // is its own byte.
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    key.code = static_cast<unsigned char>(c);
    return key;
  }
  return std::nullopt;
}

}  // namespace orvane
