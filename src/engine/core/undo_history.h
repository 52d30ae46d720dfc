#pragma once
// Ctrl+Z and Ctrl+Y: copies of the calculator's state before each key that changed it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/state.h"

namespace orvane {

// What undo gives back: values, registers, settings, tape, the entry being typed and the
// modes' parts. Key faces and the label follow from them; the panels, the stack window
// and the skin belong to the window. Registers, tape and parts are shared between copies
// until they change, so a key that changes only the stack copies little.
struct UndoSnapshot {
  std::array<Real, 4> stack{};
  Real lastX = 0;
  std::array<Complex, 4> complexStack{};
  Complex complexLastX{};
  std::shared_ptr<const std::array<Real, 100>> registers;
  std::shared_ptr<const std::array<Complex, 100>> complexRegisters;
  std::uint64_t registersRevision = 0;  // the calculator's when the registers were copied
  Tape tape;  // shares its lines with the calculator's tape
  std::uint64_t tapeRevision = 0;
  // A mode leaves captions on keys its successor's tables do not name: the faces as the
  // mode change left them, copied only when the mode changes.
  std::shared_ptr<const std::array<KeyFace, kKeyCount>> keys;

  int mode = kModeScientific;
  int fn = 0;
  AngleMode angle = AngleMode::Rad;
  NumberFormat format = NumberFormat::Fix;
  int decimals = 6;
  int trackbarDecimals = 6;
  char decimalSep = ',';
  char groupSep = ' ';
  bool registers100 = false;
  int base = 10;
  int maxEntryLength = 20;
  bool convertPanelOpen = false;

  std::string display;
  EntryFlags entry;
  std::vector<std::shared_ptr<const void>> parts;  // in the order the owner gave them
};

// The steps before the present state (newest last), the steps undone, and a copy of the
// present state: the "before" of the next step.
class UndoHistory {
 public:
  static constexpr std::size_t kDepth = 100;

  UndoSnapshot& Present() { return present_; }
  // The present state became a step; `after` is the new present. Redo ends here.
  void Push(UndoSnapshot after) {
    undo_.push_back(std::move(present_));
    if (undo_.size() > kDepth) undo_.pop_front();
    redo_.clear();
    present_ = std::move(after);
  }
  // The state to give back, now the present one; null when there is none.
  UndoSnapshot* Undo() { return Move(undo_, redo_); }
  UndoSnapshot* Redo() { return Move(redo_, undo_); }
  void Clear() {
    undo_.clear();
    redo_.clear();
    typing = false;
  }
  std::size_t UndoCount() const { return undo_.size(); }
  std::size_t RedoCount() const { return redo_.size(); }

  // The newest step is an entry still being typed: the next keys of that number join it.
  bool typing = false;

 private:
  UndoSnapshot* Move(std::deque<UndoSnapshot>& from, std::deque<UndoSnapshot>& to) {
    if (from.empty()) return nullptr;
    to.push_back(std::move(present_));
    present_ = std::move(from.back());
    from.pop_back();
    typing = false;
    return &present_;
  }

  std::deque<UndoSnapshot> undo_;
  std::deque<UndoSnapshot> redo_;
  UndoSnapshot present_;
};

}  // namespace orvane
