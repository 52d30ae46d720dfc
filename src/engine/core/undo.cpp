// Undo and redo: after every input the state is compared with the history's copy of it;
// a change makes the copy a step. Digits, point, sign and exponent typed into one number
// are one step, so undo takes back the whole number being typed.
#include <cstdint>

#include "engine/core/calculator.h"

namespace orvane {

namespace {

// NaN equals NaN here: a register holding one has not changed.
bool Same(Real a, Real b) { return a == b || (a != a && b != b); }
bool Same(Complex a, Complex b) { return Same(a.real(), b.real()) && Same(a.imag(), b.imag()); }

template <class T, std::size_t N>
bool Same(const std::array<T, N>& a, const std::array<T, N>& b) {
  for (std::size_t i = 0; i < N; ++i)
    if (!Same(a[i], b[i])) return false;
  return true;
}

// What differs between the state and a copy; the parts by their place in the owner's list.
struct Differences {
  bool any = false;
  bool registers = false;
  bool complexRegisters = false;
  bool tape = false;
  bool keys = false;
  std::uint64_t parts = 0;
};

bool SameSettings(const CalcState& s, const UndoSnapshot& u) {
  return s.mode == u.mode && s.angle == u.angle && s.format == u.format &&
         s.decimals == u.decimals && s.trackbarDecimals == u.trackbarDecimals &&
         s.decimalSep == u.decimalSep && s.groupSep == u.groupSep &&
         s.registers100 == u.registers100 && s.base == u.base;
}

Differences Compare(const CalcState& s, std::uint64_t registersRevision,
                    const std::vector<ModePart>& parts, const UndoSnapshot& u) {
  Differences d;
  // A write that stored what was there already changes nothing.
  if (!u.registers || !u.complexRegisters || registersRevision != u.registersRevision) {
    d.registers = !u.registers || !Same(s.registers, *u.registers);
    d.complexRegisters = !u.complexRegisters || !Same(s.complexRegisters, *u.complexRegisters);
  }
  d.tape = s.tape.Revision() != u.tapeRevision;
  d.keys = !u.keys || s.mode != u.mode;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (i >= u.parts.size() || !parts[i].equals(parts[i].part, u.parts[i].get()))
      d.parts |= std::uint64_t{1} << i;
  d.any = d.registers || d.complexRegisters || d.tape || d.parts != 0 ||
          !Same(s.stack, u.stack) || !Same(s.lastX, u.lastX) ||
          !Same(s.complexStack, u.complexStack) || !Same(s.complexLastX, u.complexLastX) ||
          !SameSettings(s, u);
  return d;
}

void Copy(const CalcState& s, std::uint64_t registersRevision,
          const std::vector<ModePart>& parts, const Differences& d, UndoSnapshot& u) {
  u.stack = s.stack;
  u.lastX = s.lastX;
  u.complexStack = s.complexStack;
  u.complexLastX = s.complexLastX;
  if (d.registers) u.registers = std::make_shared<const std::array<Real, 100>>(s.registers);
  if (d.complexRegisters)
    u.complexRegisters = std::make_shared<const std::array<Complex, 100>>(s.complexRegisters);
  u.registersRevision = registersRevision;
  if (d.tape) {
    u.tape = s.tape;
    u.tapeRevision = s.tape.Revision();
  }
  if (d.keys) u.keys = std::make_shared<const std::array<KeyFace, kKeyCount>>(s.keys);
  u.parts.resize(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (d.parts & (std::uint64_t{1} << i)) u.parts[i] = parts[i].copy(parts[i].part);
  u.mode = s.mode;
  u.fn = s.fn;
  u.angle = s.angle;
  u.format = s.format;
  u.decimals = s.decimals;
  u.trackbarDecimals = s.trackbarDecimals;
  u.decimalSep = s.decimalSep;
  u.groupSep = s.groupSep;
  u.registers100 = s.registers100;
  u.base = s.base;
  u.maxEntryLength = s.maxEntryLength;
  u.convertPanelOpen = s.convertPanelOpen;
  u.display = s.display;
  u.entry = s.entry;
}

}  // namespace

void Calculator::StartHistory() {
  history_.Clear();
  TakeSnapshot(history_.Present());
}

void Calculator::TakeSnapshot(UndoSnapshot& snap) const {
  Differences all{true, true, true, true, true, ~std::uint64_t{0}};
  Copy(s_, registersRevision_, parts_, all, snap);
}

void Calculator::RecordStep(bool entryWasOpen) {
  // Sto or Rcl waiting for digits and the open mode panel are halves of a key.
  if (s_.registerEntry.waiting || s_.modePanelOpen) return;
  try {
    UndoSnapshot& present = history_.Present();
    const Differences d = Compare(s_, registersRevision_, parts_, present);
    const bool typing = !s_.entry.newNumber;
    if (!d.any || (history_.typing && entryWasOpen && typing)) {
      // Not a step of its own; the copy follows what the view shows.
      if (!d.any) history_.typing = history_.typing && typing;
      Copy(s_, registersRevision_, parts_, d, present);
      return;
    }
    history_.PushPresent();  // shares with the present what did not change
    Copy(s_, registersRevision_, parts_, d, history_.Present());
    history_.typing = typing;
  } catch (const std::exception&) {
    // Without memory for the copy, undo starts again from here.
    try {
      StartHistory();
    } catch (const std::exception&) {
      history_.Clear();
    }
  }
}

bool Calculator::GiveBack(UndoSnapshot* snap) {
  if (!snap) return false;
  UndoSnapshot& u = *snap;
  const bool convertWasOpen = s_.convertPanelOpen;
  s_.stack = u.stack;
  s_.lastX = u.lastX;
  s_.complexStack = u.complexStack;
  s_.complexLastX = u.complexLastX;
  s_.registers = *u.registers;
  s_.complexRegisters = *u.complexRegisters;
  u.registersRevision = ++registersRevision_;
  if (s_.tape.Revision() != u.tapeRevision) s_.tape.RestoreLines(u.tape);
  for (std::size_t i = 0; i < parts_.size(); ++i)
    parts_[i].assign(parts_[i].part, u.parts[i].get());
  s_.mode = u.mode;
  s_.fn = u.fn;
  s_.angle = u.angle;
  s_.format = u.format;
  s_.decimals = u.decimals;
  s_.trackbarDecimals = u.trackbarDecimals;
  s_.decimalSep = u.decimalSep;
  s_.groupSep = u.groupSep;
  s_.registers100 = u.registers100;
  s_.base = u.base;
  s_.maxEntryLength = u.maxEntryLength;
  s_.convertPanelOpen = u.convertPanelOpen;
  s_.display = u.display;
  s_.entry = u.entry;
  s_.registerEntry = RegisterEntry{};
  s_.modePanelOpen = false;
  s_.keys = *u.keys;
  SetKeyCaptions();
  ShowModeLabel();
  EnableAllKeys();
  if (convertWasOpen != s_.convertPanelOpen)
    PostEvent(s_.convertPanelOpen ? EventKind::OpenConvert : EventKind::CloseConvert);
  u.tapeRevision = s_.tape.Revision();  // the tape given back is this copy's
  return true;
}

// A running timer holds the values it counts from.
bool Calculator::Undo() { return !InputLocked() && GiveBack(history_.Undo()); }

bool Calculator::Redo() { return !InputLocked() && GiveBack(history_.Redo()); }

}  // namespace orvane
