#pragma once
// Ctrl+Z and Ctrl+Y: copies of the calculator's state before each key that changed it.
#include <array>
#include <cstddef>
#include <cstdint>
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
// present state: the "before" of the next step. The steps sit in a ring whose slots are
// reused, so a step allocates nothing its predecessors in the slot did not already hold.
class UndoHistory {
 public:
  static constexpr std::size_t kDepth = 100;

  UndoSnapshot& Present() { return present_; }
  // The present state becomes a step (the oldest goes beyond the depth) and redo ends;
  // the caller then brings the present up to date.
  void PushPresent() {
    UndoSnapshot& slot = FreeSlot();
    slot = present_;  // first: a failed copy leaves the history as it was
    Commit();
    redo_.clear();
  }
  // The state to give back, now the present one; null when there is none.
  UndoSnapshot* Undo() {
    if (count_ == 0) return nullptr;
    redo_.push_back(std::move(present_));
    present_ = std::move(ring_[Index(count_ - 1)]);
    --count_;
    typing = false;
    return &present_;
  }
  UndoSnapshot* Redo() {
    if (redo_.empty()) return nullptr;
    FreeSlot() = std::move(present_);
    Commit();
    present_ = std::move(redo_.back());
    redo_.pop_back();
    typing = false;
    return &present_;
  }
  void Clear() {
    ring_.clear();
    first_ = 0;
    count_ = 0;
    redo_.clear();
    typing = false;
  }
  std::size_t UndoCount() const { return count_; }
  std::size_t RedoCount() const { return redo_.size(); }

  // The newest step is an entry still being typed: the next keys of that number join it.
  bool typing = false;

 private:
  std::size_t Index(std::size_t step) const { return (first_ + step) % kDepth; }
  // The slot after the newest step; the oldest step's when the ring is full.
  UndoSnapshot& FreeSlot() {
    if (count_ == kDepth) return ring_[first_];
    const std::size_t i = Index(count_);
    if (i == ring_.size()) ring_.emplace_back();
    return ring_[i];
  }
  void Commit() {
    if (count_ == kDepth)
      first_ = Index(1);
    else
      ++count_;
  }

  std::vector<UndoSnapshot> ring_;  // grows to kDepth; step 0 (the oldest) at first_
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  std::vector<UndoSnapshot> redo_;  // the newest undone last
  UndoSnapshot present_;
};

}  // namespace orvane
