// Which handler a key press reaches: the grid keys by mode and Fn, the keyboard map.
#include <exception>

#include "engine/core/calculator.h"
#include "engine/core/faults.h"

namespace orvane {

void Calculator::Press(KeyId key) {
  const InputStep step(*this);
  if (key >= KeyId::Count) return;
  // A disabled key cannot be clicked.
  if ((IsGridKey(key) || (key >= KeyId::BMode1 && key <= KeyId::BMode8)) &&
      !s_.keys[KeyIndex(key)].enabled)
    return;
  try {
    if (IsGridKey(key)) {
      PressGridKey(key);
    } else if (key >= KeyId::BMode1 && key <= KeyId::BMode8) {
      PressModeButton(KeyIndex(key) - KeyIndex(KeyId::BMode1) + 1);
    } else {
      PressOptionButton(key);
    }
  } catch (const std::exception& e) {
    ReportFailure(e);
  }
}

// A failure no operation caught: the window shows it in the calculator's words and the
// calculator goes on. The key had already ended the entry, so the display shows X as it
// now stands rather than the digits typed before the key.
void Calculator::ReportFailure(const std::exception& e) {
  const auto* fault = dynamic_cast<const FaultError*>(&e);
  events_.push_back({EventKind::ErrorBox, fault ? FaultMessage(fault->fault()) : e.what()});
  if (s_.entry.newNumber && !s_.registerEntry.waiting) ShowX();
}

void Calculator::PressGridKey(KeyId key) {
  using K = KeyId;
  if (int d = DigitOfKey(key); d >= 0) {
    Digit(d);
    return;
  }
  if (s_.registerEntry.waiting) {
    // Only digits complete a Sto or Rcl; anything else cancels it.
    CancelRegisterEntry();
    return;
  }
  if (IsFunctionKey(key) || key == K::B82) {
    if (const ModeKey* mk = FindModeKey(ModeKeys(s_.mode, s_.fn), key)) {
      mk->run(*this);
      return;
    }
    if (key != K::B82) return;
    switch (CurrentMode().exponentKey) {
      case ExponentKey::Imaginary: ImaginaryKey(); break;
      case ExponentKey::Exponent: Exponent(); break;
      case ExponentKey::Nothing: break;
    }
    return;
  }
  switch (key) {
    case K::B15: ShowModePanel(); break;
    case K::B25: FnKey(); break;
    case K::B35: StartRegisterEntry(true); break;
    case K::B45: StartRegisterEntry(false); break;
    case K::B44: Arithmetic('/'); break;
    case K::B54: Arithmetic('*'); break;
    case K::B64: Arithmetic('-'); break;
    case K::B74: Arithmetic('+'); break;
    case K::B55: RecallLastX(); break;
    case K::B65: SwapXY(); break;
    case K::B75: RollDown(); break;
    case K::B72: Point(); break;
    case K::B73: ChangeSign(); break;
    case K::B83: Delete(); break;
    case K::B84:
      if (s_.fn == 0)
        ClearEntry();
      else
        ClearAll();
      break;
    case K::B85: Enter(); break;
    case K::B81:
      if (s_.fn == 0) {
        OpenOptions();
      } else {
        EndEntry();
        events_.push_back({EventKind::OpenTracer, {}});
      }
      break;
    default: break;
  }
}

void Calculator::KeyDown(const KeyboardKey& k) {
  const InputStep step(*this);
  try {
    const auto code = k.code;
    if (k.ctrl && code == 'S') return ToggleStackView();
    if (code == static_cast<uint16_t>(Kb::Up)) return ScrollTapeUp();
    if (code == static_cast<uint16_t>(Kb::Down)) return ScrollTapeDown();
    if (InputLocked()) {
      // The keyboard obeys the keys' lock as the mouse does.
      if (!k.ctrl && !k.alt && code >= static_cast<uint16_t>(Kb::F1) &&
          code <= static_cast<uint16_t>(Kb::F12)) {
        const KeyId key = kFunctionKeys[code - static_cast<uint16_t>(Kb::F1)];
        if (s_.keys[KeyIndex(key)].enabled) PressGridKey(key);
      }
      return;
    }
    if (k.ctrl || k.alt) {
      // Ctrl and Alt chords are the window's, except the keypad operators below.
      if (!(k.keypad && (code == '*' || code == '/'))) return;
    }
    if (s_.registerEntry.waiting && !(code >= '0' && code <= '9')) {
      CancelRegisterEntry();
      return;
    }
    if (code >= '0' && code <= '9') return Digit(code - '0');
    if (code >= 'A' && code <= 'F') return HexLetter(code - 'A' + 10);
    switch (code) {
      case '*': return PressGridKey(KeyId::B54);
      case '/': return PressGridKey(KeyId::B44);
      case '-':
        if (k.keypad && k.shift) return;
        return PressGridKey(KeyId::B64);
      case '+':
        if (k.keypad && k.shift) return;
        return PressGridKey(KeyId::B74);
      case '.':
      case ',':
        if (code == ',' && !k.keypad) return;
        return PressGridKey(KeyId::B72);
      case ' ': return PressGridKey(KeyId::B73);
      case 'X':
        if (ComplexStackInUse()) return Exponent();
        return PressGridKey(KeyId::B82);
      case 'I':
        if (ComplexStackInUse()) return ImaginaryKey();
        return;
      case 'S': return StartRegisterEntry(false);
      case 'R': return StartRegisterEntry(true);
      case 'L': return PressGridKey(KeyId::B55);
      default: break;
    }
    switch (static_cast<Kb>(code)) {
      case Kb::Return: return PressGridKey(KeyId::B85);
      case Kb::Backspace: return PressGridKey(KeyId::B83);
      case Kb::Escape: return EscapeKey();
      case Kb::PageUp: return PressGridKey(KeyId::B15);
      case Kb::PageDown: return PressGridKey(KeyId::B25);
      case Kb::Home: return PressGridKey(KeyId::B81);
      case Kb::Oem102: return PressGridKey(KeyId::B65);
      case Kb::OemRoll: return PressGridKey(KeyId::B75);
      default: break;
    }
    if (code >= static_cast<uint16_t>(Kb::F1) && code <= static_cast<uint16_t>(Kb::F12))
      PressGridKey(kFunctionKeys[code - static_cast<uint16_t>(Kb::F1)]);
  } catch (const std::exception& e) {
    ReportFailure(e);
  }
}

void Calculator::ToggleStackView() {
  s_.stackViewVisible = !s_.stackViewVisible;
  events_.push_back({EventKind::ToggleStackView, {}});
}

// Escape backs out of the panel on top without changing anything; with no panel open it
// is CE / CA.
void Calculator::EscapeKey() {
  if (s_.skinPanelOpen) {
    s_.skinPanelOpen = false;
  } else if (s_.modePanelOpen) {
    s_.modePanelOpen = false;
    EnableAllKeys();
  } else if (s_.optionsPanelOpen) {
    s_.optionsPanelOpen = false;
  } else {
    PressGridKey(KeyId::B84);
  }
}

// ---- enable sets ----

void Calculator::EnableAllKeys() {
  for (auto& k : s_.keys) k.enabled = true;
  if (auto hook = CurrentMode().enableKeys) hook(*this);
}

void Calculator::DisableAllButDigits() {
  for (int i = 0; i < kKeyCount; ++i) {
    KeyId k = static_cast<KeyId>(i);
    if (IsGridKey(k) || (k >= KeyId::BMode1 && k <= KeyId::BMode8))
      s_.keys[i].enabled = DigitOfKey(k) >= 0;
  }
}

void Calculator::DisableAllButModeKeys() {
  for (int i = 0; i < kGridKeyCount; ++i) s_.keys[i].enabled = false;
  for (int n = 1; n <= 8; ++n) s_.keys[KeyIndex(ModeButton(n))].enabled = true;
}

}  // namespace orvane
