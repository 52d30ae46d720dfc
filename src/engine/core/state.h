#pragma once
// Everything the core of the calculator remembers, as plain values. The Calculator owns
// one; what a mode owns besides (the finance registers ...) lives in the mode's folder.
#include <array>
#include <string>

#include "engine/core/format.h"
#include "engine/core/keys.h"
#include "engine/core/real.h"
#include "engine/core/tape.h"

namespace orvane {

enum class AngleMode { Deg = 0, Rad = 1, Grad = 2 };

struct EntryFlags {
  bool newNumber = true;  // the next digit starts a new number and pushes first
  bool digitsTyped = false;
  bool pointTyped = false;  // also set after "E": no separator in an exponent
  bool exponentTyped = false;
  bool imaginaryTyped = false;  // Complex mode: the entry holds "+i"
};

// Sto or Rcl waiting for its register digits.
struct RegisterEntry {
  bool waiting = false;
  bool recall = false;  // Rcl, else Sto
  int expected = 1;     // 1 with 10 registers, 2 with 100
  std::string digits;
  std::string savedDisplay;
};

struct KeyFace {
  std::string caption;
  std::string hint;
  bool enabled = true;
};

struct CalcState {
  // Level 0 is X, 3 is T.
  std::array<Real, 4> stack{};
  Real lastX = 0;
  std::array<Real, 100> registers{};
  std::array<Complex, 4> complexStack{};
  Complex complexLastX{};
  std::array<Complex, 100> complexRegisters{};

  int mode = kModeScientific;
  int fn = 0;
  AngleMode angle = AngleMode::Rad;
  NumberFormat format = NumberFormat::Fix;
  int decimals = 6;
  int trackbarDecimals = 6;  // the options trackbar; Decimals returns to it when Integer mode ends
  char decimalSep = ',';
  char groupSep = ' ';
  bool registers100 = false;
  int base = 10;
  int maxEntryLength = 20;
  std::string skinName = "default";

  std::string display;
  std::string statusLabel;
  EntryFlags entry;
  RegisterEntry registerEntry;
  Tape tape;
  std::array<Real, 4> snapshot{};  // the stack as a user program sees it

  std::array<KeyFace, kKeyCount> keys{};
  bool modePanelOpen = false;
  bool optionsPanelOpen = false;
  bool convertPanelOpen = false;
  bool skinPanelOpen = false;  // over the options panel, which stays open beneath
  bool stackViewVisible = false;
};

}  // namespace orvane
