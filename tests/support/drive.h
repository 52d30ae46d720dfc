#pragma once
// Drives a calculator as a user does: a line of tokens, each a key name (B85, BMode3,
// BFix), "k:NAME" for a keyboard key (k:Return, k:Ctrl+S, k:F1), "tb:N" for the
// decimals trackbar, "tape:N" for a double-click on the tape view, or any other text
// typed character by character on the keyboard ("12.5" types 1, 2, ".", 5).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/calculator/full_calculator.h"

namespace orvane::test {

struct Seen {
  std::vector<std::string> messages;
  std::vector<Event> events;
  int beeps = 0;
};

inline void Drive(Calculator& calc, const std::string& line, Seen* seen = nullptr) {
  std::istringstream in(line);
  std::string tok;
  while (in >> tok) {
    if (auto k = KeyFromName(tok)) {
      calc.Press(*k);
    } else if (tok.starts_with("k:")) {
      auto kb = KeyboardKeyFromName(tok.substr(2));
      ASSERT_TRUE(kb.has_value()) << tok;
      calc.KeyDown(*kb);
    } else if (tok.starts_with("tb:")) {
      calc.SetDecimals(std::stoi(tok.substr(3)));
    } else if (tok.starts_with("tape:")) {
      calc.RecallTape(std::stoi(tok.substr(5)));
    } else {
      for (char c : tok) {
        auto kb = KeyboardKeyFromName(std::string(1, c));
        ASSERT_TRUE(kb.has_value()) << tok;
        calc.KeyDown(*kb);
      }
    }
    for (Event& e : calc.TakeEvents()) {
      if (!seen) continue;
      if (e.kind == EventKind::Beep) ++seen->beeps;
      if (e.kind == EventKind::Message) seen->messages.push_back(e.text);
      seen->events.push_back(e);
    }
  }
}

// Sets up a state no key sequence reaches quickly (a value beyond the range, a level
// and a register at once), as the state file would restore it.
template <class Edit>
void EditState(Calculator& calc, Edit edit) {
  CalcState s = calc.State();
  edit(s);
  calc.Restore(s);
}

inline std::vector<std::string> TapeLines(const Calculator& c) {
  std::vector<std::string> out;
  for (int n = 1; n <= c.GetTape().Count(); ++n) out.push_back(c.GetTape().Line(n));
  return out;
}

// " " + value padded to 27 + name, the operand line; "Total:" + padded value.
inline std::string Operand(std::string value, const std::string& name) {
  value.resize(27, ' ');
  return " " + value + name;
}
inline std::string Total(std::string value) {
  value.resize(27, ' ');
  return "Total:" + value;
}

}  // namespace orvane::test
