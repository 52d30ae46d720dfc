/*
 * Translates a Qt key event into the calculator's KeyboardKey, or nothing when the key has no
 * meaning for the calculator. It copies the Ctrl, Shift, Alt and keypad flags first, then picks a
 * code. Named keys and the two layout-dependent keys come first, then F1 to F12, letters and
 * digits, then a few punctuation keys. An empty result lets the window hand the event to Qt.
 */
#include "ui/shell/key_map.h"

namespace orvane::ui {

std::optional<KeyboardKey> ToKeyboardKey(const QKeyEvent& e) {
  // Modifier flags are set before the key is examined, so every returned key carries them,
  // including plain letters and digits.
  KeyboardKey k;
  const auto mods = e.modifiers();
  k.ctrl = mods & Qt::ControlModifier;
  k.shift = mods & Qt::ShiftModifier;
  k.alt = mods & Qt::AltModifier;
  k.keypad = mods & Qt::KeypadModifier;
  const int key = e.key();
  // Captures k by reference, so the copy it returns holds the modifiers set above.
  auto special = [&k](Kb code) {
    k.code = static_cast<std::uint16_t>(code);
    return k;
  };
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return special(Kb::Return);
    case Qt::Key_Backspace: return special(Kb::Backspace);
    case Qt::Key_Escape: return special(Kb::Escape);
    case Qt::Key_Up: return special(Kb::Up);
    case Qt::Key_Down: return special(Kb::Down);
    case Qt::Key_PageUp: return special(Kb::PageUp);
    case Qt::Key_PageDown: return special(Kb::PageDown);
    case Qt::Key_Home: return special(Kb::Home);
    // The extra key of European keyboards between Shift and Z: "<" and ">".
    case Qt::Key_Less:
    case Qt::Key_Greater:
    case Qt::Key_Bar: return special(Kb::Oem102);
    // No standard key rolls the stack: the key left of 1 on many layouts does.
    case Qt::Key_twosuperior:
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiCircum: return special(Kb::OemRoll);
    default: break;
  }
  // Offsets from Kb::F1, which needs Kb's F1 to F12 values to be consecutive: Qt::Key_F5 gives
  // Kb::F1 + 4.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
    return special(static_cast<Kb>(static_cast<int>(Kb::F1) + (key - Qt::Key_F1)));
  // Letters always map to the upper-case code, whatever the case typed; Shift travels separately
  // in k.shift.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    k.code = static_cast<std::uint16_t>('A' + (key - Qt::Key_A));
    return k;
  }
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    k.code = static_cast<std::uint16_t>('0' + (key - Qt::Key_0));
    return k;
  }
  switch (key) {
    case Qt::Key_Plus: k.code = '+'; return k;
    case Qt::Key_Minus: k.code = '-'; return k;
    case Qt::Key_Asterisk: k.code = '*'; return k;
    case Qt::Key_Slash: k.code = '/'; return k;
    case Qt::Key_Period: k.code = '.'; return k;
    case Qt::Key_Comma: k.code = ','; return k;
    case Qt::Key_Space: k.code = ' '; return k;
    // Any key not listed here gives nullopt, and keyPressEvent then passes the event to QWidget.
    default: return std::nullopt;
  }
}

}  // namespace orvane::ui
