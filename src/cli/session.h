#pragma once
// The key tokens of orvane2-cli, and what it prints of a calculator.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/calculator.h"

namespace orvane::cli {

// One user action: a key, a keyboard key, a trackbar position, a tape double-click, an
// undo or redo, a copy (value 1: full precision), a paste of `text`, `value` milliseconds
// of real time in which the calculator's timers run, or a change in a panel or window of
// the calculator's (`run`, or a finance editor's token in `text`).
struct Action {
  // Program: a program editor token or a right click (cli/program_verb.h), in `text`.
  enum class Kind { Press, KeyDown, Decimals, TapeRecall, Undo, Redo, Copy, Paste, Wait, Window, Program } kind;
  KeyId key{};
  KeyboardKey keyboard{};
  int value = 0;
  std::string text{};
  std::function<void(Calculator&)> run{};
};

// Turns a token into its actions ("type:12.5" is five keyboard keys). Empty optional:
// the token is not one the calculator knows.
std::optional<std::vector<Action>> ParseToken(std::string_view token);

// What the view would have shown: the messages, the beeps, the boxes.
struct Observed {
  std::vector<std::string> errors;
  int beeps = 0;
  std::vector<std::string> events;
  std::vector<std::string> copied;  // the texts Ctrl+C would have put on the clipboard
  std::vector<std::string> sounds;  // the named sounds started, in order ("alarm")
  std::vector<std::string> output;  // the lines the programs wrote
  std::string outputTail;            // what they wrote after their last end of line
  bool outputEchoed = false;         // the lines go to stdout as they are written
  bool programs = false;            // a program ran or the editor was used: report them
};

void Apply(Calculator& calc, const Action& a, Observed& seen);

// s as a JSON string literal, quotes included.
std::string JsonString(std::string_view s);

std::string JsonReport(const Calculator& calc, const Observed& seen);
std::string TextReport(const Calculator& calc, const Observed& seen);

}  // namespace orvane::cli
