#pragma once
// The program editor's logic: its fields, its buttons and its message list, without
// pixels. The window (and orvane2-cli's ProgramEditor tokens) forwards to these.
#include <string>

#include "engine/core/keys.h"

namespace orvane {

class Calculator;

// What the editor shows; kept between openings, as the window is.
struct EditorFields {
  bool open = false;
  int program = 0;      // 1..36, the program being edited
  std::string caption;  // ECaption
  std::string code;     // SECode, lines joined by "\n"
  int caretLine = 0;    // where a run-time error put the caret (1-based; 0: nowhere)
  int caretColumn = 0;  // 1-based, in characters of that line (an error's column counts bytes)
};

EditorFields& EditorOf(const Calculator& calc);

// Opens the editor on program n: its caption and text, and tells the view to show the
// editor (modal).
void EditProgram(Calculator& calc, int n);
// A right click on a function key: in Custom mode, edits the key's program. False when the
// key has none there (another mode, another key).
bool RightClickKey(Calculator& calc, KeyId key);

// The buttons. Compile and Execute write their progress to the message list; Execute runs
// without saving LastX and brings back only X.
void EditorCompile(Calculator& calc);
void EditorExecute(Calculator& calc);
// Every close stores: the caption and the lines go to the program, the key shows them.
void EditorClose(Calculator& calc);

}  // namespace orvane
