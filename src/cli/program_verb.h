#pragma once
// orvane2-cli and the user programs: the program editor's tokens, a right click on a
// Custom key, and --run FILE, which runs a program as a Custom key does.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/session.h"
#include "engine/calculator/full_calculator.h"

namespace orvane::cli {

// rclick:B13, ProgramEditor.ECaption=TEXT, ProgramEditor.SECode=TEXT ("\n" between lines),
// ProgramEditor.BCompile, .BExecute, .BClose.
std::optional<std::vector<Action>> ParseProgramToken(std::string_view token);
void ApplyProgramToken(Calculator& calc, const std::string& token);

// Sends the programs' Writeln to stdout (and into seen.output), and Readln to stdin with
// its question on stderr; Ctrl+C then interrupts a run.
void ConnectProgramsToTerminal(FullCalculator& calc, Observed& seen, bool echo);

// Runs FILE as a Custom key runs its program. 0, Halt's code, 1 after a compile or
// run-time error (its message on stderr), 2 when FILE cannot be read, 130 after Ctrl+C.
int RunProgramFile(FullCalculator& calc, const std::string& file, Observed& seen);

// The JSON fields of the programs: "output", and "windows" with the editor's fields.
std::string ProgramJsonFields(const Calculator& calc, const Observed& seen);
// The program editor under "windows": its fields and messages, or "" when never opened.
std::string ProgramEditorJson(const Calculator& calc, const Observed& seen);

}  // namespace orvane::cli
