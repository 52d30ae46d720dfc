#pragma once
// Every button the calculator has, and the keyboard keys it understands.
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvane {

// The 40 keys of the grid come first, row by row (index = (row - 1) * 5 + column - 1),
// then the mode panel, the window buttons and the options panel.
enum class KeyId : std::uint8_t {
  // clang-format off
  B11, B12, B13, B14, B15,
  B21, B22, B23, B24, B25,
  B31, B32, B33, B34, B35,
  B41, B42, B43, B44, B45,
  B51, B52, B53, B54, B55,
  B61, B62, B63, B64, B65,
  B71, B72, B73, B74, B75,
  B81, B82, B83, B84, B85,
  BMode1, BMode2, BMode3, BMode4, BMode5, BMode6, BMode7, BMode8,
  BOff, BMinimize,
  BFix, BSci, BEng, BRad, BDeg, BGrad, BMem10, BMem100,
  BDSPoint, BDSComma, BDGSpace, BDGPoint, BDGComma,
  BSettings, BChangeSkin, BAbout, BDonate, BHelp,
  BCloseConvert,
  // clang-format on
  Count
};

constexpr int kGridKeyCount = 40;
constexpr int kKeyCount = static_cast<int>(KeyId::Count);

constexpr int KeyIndex(KeyId k) { return static_cast<int>(k); }
constexpr KeyId GridKey(int row, int col) { return static_cast<KeyId>((row - 1) * 5 + col - 1); }
constexpr bool IsGridKey(KeyId k) { return KeyIndex(k) < kGridKeyCount; }
constexpr KeyId ModeButton(int n) { return static_cast<KeyId>(KeyIndex(KeyId::BMode1) + n - 1); }

// The twelve keys whose meaning the mode and the Fn level choose.
constexpr KeyId kFunctionKeys[12] = {KeyId::B11, KeyId::B12, KeyId::B13, KeyId::B14,
                                     KeyId::B21, KeyId::B22, KeyId::B23, KeyId::B24,
                                     KeyId::B31, KeyId::B32, KeyId::B33, KeyId::B34};
constexpr bool IsFunctionKey(KeyId k) {
  for (KeyId f : kFunctionKeys)
    if (f == k) return true;
  return false;
}

// Digit keys 0..9: B71, B61, B62, B63, B51, B52, B53, B41, B42, B43.
constexpr KeyId kDigitKeys[10] = {KeyId::B71, KeyId::B61, KeyId::B62, KeyId::B63, KeyId::B51,
                                  KeyId::B52, KeyId::B53, KeyId::B41, KeyId::B42, KeyId::B43};
// The digit a key enters, or -1.
int DigitOfKey(KeyId k);

std::string_view KeyName(KeyId k);
std::optional<KeyId> KeyFromName(std::string_view name);

// Keyboard keys: printable keys by their character (letters upper case), others by code.
enum class Kb : std::uint16_t {
  Return = 0x100, Backspace, Escape, Up, Down, PageUp, PageDown, Home,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Oem102,     // the extra "<>" key of European keyboards: X<>Y
  OemRoll,    // the key that rolls the stack down
};

struct KeyboardKey {
  std::uint16_t code = 0;  // a character ('0'..'9', 'A'..'Z', '+', '-', '*', '/', '.', ' ') or a Kb
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool keypad = false;  // the key is on the numeric keypad
};

constexpr KeyboardKey Key(Kb k) { return KeyboardKey{static_cast<std::uint16_t>(k)}; }
constexpr KeyboardKey Key(char c) { return KeyboardKey{static_cast<std::uint16_t>(c)}; }

// "Return", "F5", "Ctrl+S", "KP+", "A" ... as the CLI and the tests write them.
std::optional<KeyboardKey> KeyboardKeyFromName(std::string_view name);

}  // namespace orvane
