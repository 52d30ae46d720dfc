#include "engine/programs/program_editor.h"

#include "engine/core/calculator.h"
#include "engine/programs/custom_mode.h"

namespace orvane {

namespace {

// Compile's part of both buttons; true when the program compiled.
bool CompileIntoList(Calculator& calc) {
  Programs& programs = ProgramsOf(calc);
  std::vector<std::string>& list = programs.Messages();
  list.clear();
  list.push_back("Compiling");
  ProgramRun r = programs.Compile(calc, EditorOf(calc).code);
  if (r.compiled) {
    list.push_back("Compiled succesfully");
    return true;
  }
  list.push_back("Compiling failed");
  list.push_back(r.error.Text());
  return false;
}

}  // namespace

EditorFields& EditorOf(const Calculator& calc) { return ProgramsOf(calc).Editor(); }

void EditProgram(Calculator& calc, int n) {
  EditorFields& e = EditorOf(calc);
  const ProgramSlot& slot = ProgramsOf(calc).Slot(n);
  e.open = true;
  e.program = n;
  e.caption = slot.caption;
  e.code = slot.lines ? JoinLines(*slot.lines) : "";
  if (!e.code.empty()) e.code.pop_back();  // the last line's end
  e.caretLine = e.caretColumn = 0;
  calc.PostEvent(EventKind::OpenProgramEditor, std::to_string(n));
}

bool RightClickKey(Calculator& calc, KeyId key) {
  const int n = ProgramOfKey(calc, key);
  if (n == 0) return false;
  EditProgram(calc, n);
  return true;
}

void EditorCompile(Calculator& calc) { CompileIntoList(calc); }

void EditorExecute(Calculator& calc) {
  if (!CompileIntoList(calc)) return;
  Programs& programs = ProgramsOf(calc);
  programs.Messages().push_back("Trying to execute");
  calc.SnapshotStack();
  ProgramRun r = programs.Run(calc);
  if (r.ran) {
    programs.Messages().push_back("Succesfully executed");
    return;
  }
  EditorFields& e = EditorOf(calc);
  e.caretLine = r.error.line;
  e.caretColumn = r.error.column;
  programs.Messages().push_back(r.error.message + " at " + std::to_string(r.error.routineIndex) +
                                ".");
}

void EditorClose(Calculator& calc) {
  EditorFields& e = EditorOf(calc);
  if (!e.open) return;
  e.open = false;
  ProgramsOf(calc).Store(e.program, e.caption, SplitLines(e.code));
  calc.SetKeyCaptions();
}

}  // namespace orvane
