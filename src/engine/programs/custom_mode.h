#pragma once
// The Custom mode: the twelve function keys start the user programs, one per key and Fn
// level (key p at Fn f runs program p + 12 f), and wear their captions.
#include "engine/core/keys.h"
#include "engine/core/mode.h"
#include "engine/programs/programs.h"

namespace orvane {

extern const ModeDescriptor kCustomMode;

// What the calculator's owner keeps for the programs, reached by the mode's keys.
struct ProgramsLink {
  Programs* programs = nullptr;
  bool operator==(const ProgramsLink&) const = default;
};
Programs& ProgramsOf(const Calculator& calc);

// The program a function key stands for at the current Fn level in Custom mode, or 0
// (another mode, another key).
int ProgramOfKey(const Calculator& calc, KeyId key);

// A key's run (RunUserProgram): LastX, the snapshot, compile, run; on success X..T go
// back to the stack. "Compilation error" leaves the stack as it was; "Execution error"
// leaves X as the program had it and Y..T as they were. A program never written does
// nothing.
ProgramRun RunUserProgram(Calculator& calc, int n);
// The same for a program text not kept in a slot (orvane2-cli --run).
ProgramRun RunProgramText(Calculator& calc, const std::string& source);

}  // namespace orvane
