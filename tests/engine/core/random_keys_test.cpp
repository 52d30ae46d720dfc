// Hundreds of thousands of random presses, keys and keyboard alike: no crash, no UB, and
// what the calculator shows stays consistent with what it holds.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/core/number_text.h"
#include "support/drive.h"

namespace orvane::test {
namespace {

void CheckInvariants(const Calculator& calc, std::string_view last) {
  const CalcState& s = calc.State();
  ASSERT_LE(s.tape.Count(), Tape::kCapacity) << last;
  for (int n = 1; n <= s.tape.Count(); ++n) ASSERT_LE(s.tape.Line(n).size(), 255u) << last;
  ASSERT_FALSE(s.display.empty()) << last;
  ASSERT_GE(s.mode, 0);
  ASSERT_LE(s.mode, 7);
  ASSERT_GE(s.fn, 0);
  ASSERT_LE(s.fn, 2);
  if (!s.entry.newNumber && !s.registerEntry.waiting) {
    ASSERT_LE(static_cast<int>(s.display.size()), s.maxEntryLength) << last << " " << s.display;
    // While typing in base 10, the display reads back as X.
    const bool plainEntry = s.mode != kModeComplex && s.mode != kModeTime &&
                            !(s.mode == kModeInteger && s.base != 10);
    // A lone separator is not read until its first digit.
    if (plainEntry && s.display.find_first_of("0123456789") != std::string::npos) {
      auto v = ReadNumber(s.display, s.decimalSep);
      if (v) {
        ASSERT_TRUE(*v == s.stack[0]) << last << " display " << s.display;
      }
    }
  }
}

TEST(RandomKeys, NoCrashAndConsistentView) {
  std::mt19937 rng(20261212);
  FullCalculator calc;
  std::vector<KeyboardKey> keyboard;
  for (const char* name : {"Return", "Backspace", "Escape", "Up", "Down", "PageUp", "PageDown",
                           "Home", "F1", "F6", "F12", "Space", "Ctrl+S", "KP+", "KP-", "Oem102",
                           "OemRoll", "+", "-", "*", "/", ".", "X", "I", "S", "R", "L", "A", "F",
                           "0", "1", "5", "9"})
    keyboard.push_back(*KeyboardKeyFromName(name));
#ifdef __SANITIZE_ADDRESS__
  const int presses = 200000;
#else
  const int presses = 400000;
#endif
  for (int i = 0; i < presses; ++i) {
    std::string last;
    switch (rng() % 8) {
      case 0:
      case 1:
      case 2: {
        KeyId k = static_cast<KeyId>(rng() % kKeyCount);
        // The window buttons only tell the view to act; keep panels reachable.
        calc.Press(k);
        last = std::string(KeyName(k));
        break;
      }
      case 3:
      case 4:
      case 5:
      case 6: {
        const KeyboardKey& k = keyboard[rng() % keyboard.size()];
        calc.KeyDown(k);
        last = "kbd " + std::to_string(k.code);
        break;
      }
      default:
        if (rng() % 4 == 0)
          calc.SetDecimals(static_cast<int>(rng() % 17));
        else
          calc.RecallTape(static_cast<int>(rng() % 16));
        last = "other";
        break;
    }
    calc.TakeEvents();
    CheckInvariants(calc, last);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace orvane::test
