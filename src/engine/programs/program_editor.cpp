/*
 * Drives the program editor, whose fields Programs keeps. EditProgram loads a slot's caption and
 * text and posts the event that opens the editor. Compile and Execute both compile the editor text
 * and log progress in the message list. Execute runs only after a successful compile and, on
 * failure, places the caret at the error. Close stores the text back into the slot and refreshes
 * the key captions.
 */
#include "engine/programs/program_editor.h"

#include "engine/core/calculator.h"
#include "engine/programs/custom_mode.h"

namespace orvane {

namespace {

// The character a byte column of a line points at: an "é" before it counts once.
int CharacterColumn(const std::string& code, int line, int byteColumn) {
  // Finds where the line starts; when the line lies past the text, the byte column comes back
  // unchanged.
  size_t start = 0;
  for (int n = 1; n < line && start != std::string::npos; ++n) {
    start = code.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos || byteColumn < 1) return byteColumn;
  int column = 1;
  // For the line "é=1", byte column 4 (the "1") counts the bytes C3 and "=" but skips A9, giving
  // column 3.
  for (size_t k = start; k < code.size() && k < start + static_cast<size_t>(byteColumn - 1); ++k) {
    if (code[k] == '\n') break;
    if ((static_cast<unsigned char>(code[k]) & 0xC0) != 0x80) ++column;
  }
  return column;
}

// Compile's part of both buttons; true when the program compiled.
bool CompileIntoList(Calculator& calc) {
  Programs& programs = ProgramsOf(calc);
  std::vector<std::string>& list = programs.Messages();
  // Cleared on each compile, so the list only describes the latest attempt.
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
  // 0 means the key is not a program key, and false leaves the right click to the caller.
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
  e.caretColumn = CharacterColumn(e.code, r.error.line, r.error.column);
  programs.Messages().push_back(r.error.message + " at " + std::to_string(r.error.routineIndex) +
                                ".");
}

void EditorClose(Calculator& calc) {
  EditorFields& e = EditorOf(calc);
  // Only an open editor stores its text, so a second close writes nothing.
  if (!e.open) return;
  e.open = false;
  // The captions are refreshed after storing so the key shows the edited caption.
  ProgramsOf(calc).Store(e.program, e.caption, SplitLines(e.code));
  calc.SetKeyCaptions();
}

}  // namespace orvane
