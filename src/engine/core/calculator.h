#pragma once
// The calculator: one object holds the whole state, and each key press is one call.
// After every call the view state (display, status label, key faces, tape view, panels)
// is complete, and TakeEvents() returns what the view must do besides repainting.
//
// Operations of the mode tables are free functions taking the Calculator; they use the
// primitives below (BeginOperation, SaveLastX, AppendTape, FormatTape, ShowX ...).
#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/faults.h"
#include "engine/core/host.h"
#include "engine/core/keys.h"
#include "engine/core/mode.h"
#include "engine/core/state.h"
#include "engine/core/undo_history.h"
#include "engine/texts/fault_texts.h"

namespace orvane {

// State a mode owns (the finance registers ...), kept by the owner of the calculator and
// reached by the mode's operations by its type.
template <class T>
inline constexpr char kModePartKey = 0;  // its address names the type

// Undo keeps copies of every part, so a part is a value that can be copied and compared.
struct ModePart {
  const void* key;
  void* part;
  std::shared_ptr<const void> (*copy)(const void* part);
  bool (*equals)(const void* part, const void* copy);
  void (*assign)(void* part, const void* copy);
  template <class T>
    requires std::copyable<T> && std::equality_comparable<T>
  static ModePart Of(T& part) {
    return {&kModePartKey<T>, &part,
            [](const void* p) -> std::shared_ptr<const void> {
              return std::make_shared<const T>(*static_cast<const T*>(p));
            },
            [](const void* p, const void* c) {
              return *static_cast<const T*>(p) == *static_cast<const T*>(c);
            },
            [](void* p, const void* c) { *static_cast<T*>(p) = *static_cast<const T*>(c); }};
  }
};

class Calculator {
 public:
  // A fresh start: the defaults used when there is no state file. The modes, the host
  // and the modes' parts belong to the owner and outlive the calculator.
  Calculator(const ModeSet& modes, Host& host, std::vector<ModePart> parts);
  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

  Host& GetHost() const { return *host_; }
  const ModeDescriptor& CurrentMode() const { return (*modes_)[s_.mode]; }
  // The table of a mode at an Fn level; empty where the mode has nothing.
  std::span<const ModeKey> ModeKeys(int mode, int fn) const;
  bool ComplexStackInUse() const { return CurrentMode().complexStack; }

  // A mode's own state: c.Part<FinanceRegisters>(). Throws when the owner gave none.
  template <class T>
  T& Part() const {
    return *static_cast<T*>(FindPart(&kModePartKey<T>));
  }

  // ---- input ----
  void Press(KeyId key);
  void KeyDown(const KeyboardKey& key);
  // Ctrl+S, or the viewer closed by its own window button.
  void ToggleStackView();
  void SetDecimals(int position);       // the options trackbar, 0..16
  void RecallTape(int visibleEntry);    // double-click on a tape entry, 1 = top
  void ScrollTapeUp();
  void ScrollTapeDown();
  void SetTapeVisibleLines(int n);      // from the skin
  // Ctrl+Z and Ctrl+Y: back to the state before the last key that changed the values,
  // registers, tape or settings, and forward again. False when there is nothing to take.
  bool Undo();
  bool Redo();
  // Ctrl+C (X as the display shows it) and Ctrl+Shift+C (X in full precision).
  std::string CopyText(bool fullPrecision) const;
  // Ctrl+V: the number is typed into the entry as its keys would type it; text that holds
  // no number, or one the entry cannot take, is refused with a message and changes nothing.
  void Paste(std::string_view text);
  std::vector<Event> TakeEvents();

  // ---- the view ----
  const std::string& Display() const { return s_.display; }
  const std::string& StatusLabel() const { return s_.statusLabel; }
  const KeyFace& Face(KeyId k) const { return s_.keys[KeyIndex(k)]; }
  // The skin's image group of a key: 0 digits, 1 arithmetic, 2 Sto/Rcl, 3 Mode/Fn/Menu,
  // 4 stack keys, 5 + Fn the function keys at level Fn.
  int FaceGroup(KeyId k) const;
  const Tape& GetTape() const { return s_.tape; }
  // The mode panel's button that shows as chosen (1..8): the current mode's, or what the
  // mode's own panel marks; 0 for none.
  int CurrentModePanelButton() const {
    if (auto own = CurrentMode().ownPanelCurrent) return own(*this);
    return CurrentMode().ownPanelButton ? 0 : CurrentMode().button;
  }
  // The decimals the options panel shows: those in force, also while a mode holds them.
  int PanelDecimals() const {
    return CurrentMode().holdsDecimals ? s_.decimals : s_.trackbarDecimals;
  }
  // The stack window's row of a level: the value, and in Complex mode the imaginary part.
  std::string StackViewText(int level) const;
  std::string StackViewImaginaryText(int level) const;

  // ---- state ----
  const CalcState& State() const { return s_; }
  // Takes a state read from the state file: captions, label and display follow the
  // restored mode and settings; out-of-range values are brought into range.
  void Restore(const CalcState& saved);
  void SetSkinName(std::string name) { s_.skinName = std::move(name); }
  void CloseOptionsPanel() { s_.optionsPanelOpen = false; }
  // The skin panel's way out without a change: back to the options panel.
  void CloseSkinPanel() { s_.skinPanelOpen = false; }

  Real X() const { return s_.stack[0]; }
  Real Y() const { return s_.stack[1]; }
  int Mode() const { return s_.mode; }
  int Fn() const { return s_.fn; }
  DisplaySettings Settings() const;

  // ---- primitives for operations ----
  void BeginOperation();
  void EndEntry();
  void SaveLastX();
  void LiftStack();
  void DropStack();
  void LiftComplexStack();
  void DropComplexStack();
  void SetX(Real v) { s_.stack[0] = v; }
  void SetLevel(int level, Real v) { s_.stack.at(level) = v; }  // 0 X .. 3 T
  void SetComplexLevel(int level, Complex v) { s_.complexStack.at(level) = v; }
  void SetComplexX(Complex v) { s_.complexStack[0] = v; }
  // A user program works on a copy of the stack, written back only after it succeeded.
  void SnapshotStack() { s_.snapshot = s_.stack; }
  void RestoreStack() { s_.stack = s_.snapshot; }
  void AppendTape(std::string_view line);
  // The tape text of a value; an "INF" or "NAN" also shows "Overflow" / "Data Error".
  std::string FormatTape(Real v);
  std::string FormatComplexTape(Complex c);
  std::string FormatDisplay(Real v) const;
  std::string FormatComplexDisplay(Complex c) const;
  void ShowX();  // the display shows X in the mode's form
  void ShowError(std::string_view message);
  // The message on the display with the beep, without ending the entry.
  void ShowMessage(std::string_view message);
  void Beep();
  // Tells the view to do something besides repainting (open a window ...).
  void PostEvent(EventKind kind, std::string text = {}) { events_.push_back({kind, std::move(text)}); }
  void ClearAll();
  void SetKeyCaptions();
  void ShowModeLabel();
  void EnableAllKeys();
  void SetKeyCaption(KeyId k, std::string caption, std::string hint);
  void SetKeyEnabled(KeyId k, bool enabled) { s_.keys[KeyIndex(k)].enabled = enabled; }
  void SetDisplay(std::string text) { s_.display = std::move(text); }
  void SetBase(int base) { s_.base = base; }
  // Mode := mode, with its entry limit; Decimals follows a mode that holds its own.
  void SwitchToMode(int mode);
  // A mode that ends itself (the conversion panel's close): to `mode` at Fn 0, with its
  // captions and label, every key enabled and the entry ended.
  void LeaveToMode(int mode);
  void SetConvertPanelOpen(bool open) { s_.convertPanelOpen = open; }
  // The number format and Decimals (0..18) as the options panel sets them, from a panel
  // of a mode; the display follows and the entry ends.
  void SetNumberFormat(NumberFormat format);
  void SetAllDecimals(int decimals);
  void CloseModePanel() { s_.modePanelOpen = false; }

  // Entry primitives for keys that type (Integer mode's hexadecimal keys): the characters
  // join the entry as a digit key's would, with the length test and the reading of X.
  void EnterText(std::string_view chars);
  // As EnterText, and the entry counts as typed digits (Enter then does not lift).
  void TypeDigits(std::string_view chars) {
    s_.entry.digitsTyped = true;
    EnterText(chars);
  }
  void HexLetter(int value);  // A..F as 10..15, typed only in base 16
  // The entry goes on from the display's text with a new part (the Time mode's unit key
  // appended a letter): following digits extend it, and the part may take a point.
  void ContinueEntry() {
    s_.entry.newNumber = false;
    s_.entry.pointTyped = false;
  }

  // ---- what a user program reaches (core/program_access.cpp) ----
  // The registers themselves, read and written in place while the program runs.
  std::span<Real, 100> RegistersForProgram();
  // A program's angle and format: the label follows, the display does not.
  void SetAngleFromProgram(AngleMode angle);
  void SetFormatFromProgram(NumberFormat format, int decimals);
  // A program's edit of the tape's lines (delete, insert, replace, clear).
  void SetTapeLinesFromProgram(const std::vector<std::string>& lines) {
    s_.tape.ReplaceLines(lines);
  }

 private:
  void AfterRestore();
  void ReportFailure(const std::exception& e);
  void PressGridKey(KeyId key);
  void PressModeButton(int n);
  void PressOptionButton(KeyId key);
  void Digit(int d);
  void Point();
  void Exponent();
  void ImaginaryKey();
  void ChangeSign();
  void Delete();
  void ClearEntry();
  void Enter();
  void Arithmetic(char op);
  void SwapXY();
  void RollDown();
  void RecallLastX();
  void StartRegisterEntry(bool recall);
  void RegisterDigit(int d);
  void CancelRegisterEntry();
  void OpenOptions();
  void FnKey();
  void ShowModePanel();
  void EscapeKey();
  void ReadEntry();
  void EntryOverflow(std::string_view message = texts::kOverflow);
  void CheckEntryLength();
  void RestoreEntryFlags();
  void DisableAllButDigits();
  void DisableAllButModeKeys();
  void SetModeButtonCaptions();
  void RedisplayAfterSettings();

  void* FindPart(const void* key) const;
  bool InputLocked() const { return CurrentMode().locksInput && CurrentMode().locksInput(*this); }

  // Undo: after every input the state is compared with the history's copy of it, and a
  // change becomes a step (core/undo.cpp).
  friend class InputStep;
  void RecordStep(bool entryWasOpen);
  void TakeSnapshot(UndoSnapshot& snap) const;
  bool GiveBack(UndoSnapshot* snap);  // false for none
  void StartHistory();

  const ModeSet* modes_;
  Host* host_;
  std::vector<ModePart> parts_;
  size_t labelTailLength_ = 0;  // what the modes added at the end of the status label
  CalcState s_;
  // Moves with every write to the registers (Sto, Clear all, undo, a load), so undo need
  // not compare 200 registers after every key.
  std::uint64_t registersRevision_ = 0;
  std::vector<Event> events_;
  UndoHistory history_;
};

// Records the step of one input when it ends: declared first in each input function.
class InputStep {
 public:
  explicit InputStep(Calculator& c) : c_(c), entryWasOpen_(!c.s_.entry.newNumber) {}
  InputStep(const InputStep&) = delete;
  InputStep& operator=(const InputStep&) = delete;
  ~InputStep() { c_.RecordStep(entryWasOpen_); }

 private:
  Calculator& c_;
  bool entryWasOpen_;
};

}  // namespace orvane
