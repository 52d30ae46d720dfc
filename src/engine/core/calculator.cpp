/*
 * Builds the calculator's starting state and supplies the primitives that mode operations call:
 * lifting and dropping the real and complex stacks, keeping last X, formatting for tape and
 * display, messages, Clear all and the key image groups. Display formatting and ending an entry
 * defer to the current mode's hooks when the mode has them. Beeps, messages and other requests
 * collect in events_ until TakeEvents hands them over and leaves the list empty.
 */
#include "engine/core/calculator.h"

#include <stdexcept>

#include "engine/texts/fault_texts.h"

namespace orvane {

// StartHistory runs last, after the display, captions, label and key states above are set.
Calculator::Calculator(const ModeSet& modes, Host& host, std::vector<ModePart> parts)
    : modes_(&modes), host_(&host), parts_(std::move(parts)) {
  s_.display = FormatDisplay(0);
  SetKeyCaptions();
  ShowModeLabel();
  EnableAllKeys();
  StartHistory();
}

DisplaySettings Calculator::Settings() const {
  return DisplaySettings{s_.format, s_.decimals, s_.decimalSep, s_.groupSep, s_.base};
}

std::span<const ModeKey> Calculator::ModeKeys(int mode, int fn) const {
  // Levels outside 0..2 or a mode outside the set give an empty table instead of an out-of-range
  // index.
  if (mode < 0 || mode >= ModeSet::kCount || fn < 0 || fn > 2) return {};
  return (*modes_)[mode].keys[fn];
}

void* Calculator::FindPart(const void* key) const {
  for (const ModePart& p : parts_)
    if (p.key == key) return p.part;
  // A missing part is a wiring error by the owner, so it throws instead of returning null.
  throw std::logic_error("A mode's state was not attached to the calculator");
}

std::vector<Event> Calculator::TakeEvents() {
  std::vector<Event> out;
  // The swap hands the list out without copying and leaves events_ empty for the next input.
  out.swap(events_);
  return out;
}

// ---- primitives ----

void Calculator::BeginOperation() { EndEntry(); }

void Calculator::EndEntry() {
  // The flags are reset before the mode's hook, so the hook already sees the entry as ended.
  s_.entry = EntryFlags{};
  if (auto hook = CurrentMode().endEntry) hook(*this);
}

void Calculator::SaveLastX() {
  // Saves into the last X of whichever stack the current mode uses.
  if (ComplexStackInUse())
    s_.complexLastX = s_.complexStack[0];
  else
    s_.lastX = s_.stack[0];
}

// X stays as it is and is also copied into Y; the old T is lost. The caller writes the new X.
void Calculator::LiftStack() {
  auto& st = s_.stack;
  st[3] = st[2];
  st[2] = st[1];
  st[1] = st[0];
}

// Y takes Z and Z takes T, while T keeps its value; X is left to the caller.
void Calculator::DropStack() {
  auto& st = s_.stack;
  st[1] = st[2];
  st[2] = st[3];
}

void Calculator::LiftComplexStack() {
  auto& st = s_.complexStack;
  st[3] = st[2];
  st[2] = st[1];
  st[1] = st[0];
}

void Calculator::DropComplexStack() {
  auto& st = s_.complexStack;
  st[1] = st[2];
  st[2] = st[3];
}

void Calculator::AppendTape(std::string_view line) { s_.tape.Append(line); }

std::string Calculator::FormatTape(Real v) {
  std::string text = FormatTapeText(v, s_.decimalSep);
  // The message shows, but the text is still returned, so the tape receives "INF" or "NAN".
  if (text == "INF") ShowError(texts::kOverflow);
  if (text == "NAN") ShowError(texts::kDataError);
  return text;
}

std::string Calculator::FormatComplexTape(Complex c) {
  return FormatComplexTapeText(c, s_.decimalSep);
}

std::string Calculator::FormatDisplay(Real v) const {
  if (auto format = CurrentMode().formatDisplay) return format(v, Settings());
  return FormatDisplayText(v, Settings());
}

std::string Calculator::FormatComplexDisplay(Complex c) const {
  return FormatComplexDisplayText(c, s_.decimalSep);
}

void Calculator::ShowX() {
  s_.display = ComplexStackInUse() ? FormatComplexDisplay(s_.complexStack[0])
                                       : FormatDisplay(s_.stack[0]);
}

void Calculator::Beep() { events_.push_back({EventKind::Beep, {}}); }

void Calculator::ShowMessage(std::string_view message) {
  s_.display = std::string(message);
  events_.push_back({EventKind::Message, s_.display});
  Beep();
}

void Calculator::ShowError(std::string_view message) {
  // ShowMessage already beeps; the entry is then ended so the next digit starts a new number.
  ShowMessage(message);
  EndEntry();
}

void Calculator::ClearAll() {
  s_.tape.Clear();
  s_.stack = {};
  s_.lastX = 0;
  s_.registers = {};
  // Bumped because the registers changed, so undo notices without comparing them.
  ++registersRevision_;
  s_.complexStack = {};
  s_.complexLastX = {};
  s_.complexRegisters = {};
  // Every mode's clearAll hook runs, not only the current mode's.
  for (const ModeDescriptor* mode : modes_->All())
    if (mode->clearAll) mode->clearAll(*this);
  s_.display = "0";
  EndEntry();
}

// ---- the view ----

int Calculator::FaceGroup(KeyId k) const {
  using K = KeyId;
  // A mode with numberFacesOnHexKeys shows digit faces (group 0) on the six hex-letter keys; other
  // function keys take the Fn level's group: Fn 0 gives 3, Fn 1 gives 18, Fn 2 gives 21.
  if (IsFunctionKey(k)) {
    const bool hexDigitKey = k == K::B21 || k == K::B22 || k == K::B23 || k == K::B31 ||
                             k == K::B32 || k == K::B33;
    if (CurrentMode().numberFacesOnHexKeys && hexDigitKey) return 0;
    return s_.fn == 0 ? 3 : (s_.fn == 1 ? 18 : 21);
  }
  switch (k) {
    case K::B44: case K::B54: case K::B64: case K::B74:
      return 6;
    case K::B45: case K::B35:
      return 9;
    case K::B15: case K::B25: case K::B81:
      return 12;
    case K::B55: case K::B65: case K::B75: case K::B83: case K::B84: case K::B85:
      return 15;
    default:
      return 0;
  }
}

std::string Calculator::StackViewText(int level) const {
  // In Complex mode this row shows the real part; StackViewImaginaryText gives the imaginary part.
  if (ComplexStackInUse())
    return orvane::StackViewText(s_.complexStack[level].real(), s_.decimalSep);
  return orvane::StackViewText(s_.stack[level], s_.decimalSep);
}

std::string Calculator::StackViewImaginaryText(int level) const {
  return orvane::StackViewText(s_.complexStack[level].imag(), s_.decimalSep);
}

void Calculator::SetTapeVisibleLines(int n) { s_.tape.SetVisibleCount(n); }
void Calculator::ScrollTapeUp() { s_.tape.ScrollUp(); }
void Calculator::ScrollTapeDown() { s_.tape.ScrollDown(); }

}  // namespace orvane
