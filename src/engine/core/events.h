#pragma once
// What the view must do besides repainting after a key: beep, show a message, open a
// window. Nothing here waits for an answer; questions go to the Host.
#include <string>

namespace orvane {

enum class EventKind {
  Beep,             // the system beep
  Message,          // a message ("Overflow", "Data Error" ...) shown on the main display
  ErrorBox,         // a failure no operation caught: a message box with `text`
  Notice,           // input refused, nothing changed: a message box with `text`
  OpenTracer,       // the function tracer, modal
  ToggleStackView,  // the stack window shows or hides (see StackViewVisible)
  OpenConvert,      // the conversion panel opened
  CloseConvert,
  ShowAbout,
  OpenHelp,
  OpenDonate,
  ChangeSkin,  // the skin chooser
  Close,       // the window's close button
  Minimize,
  OpenTvmEditor,  // the finance editor windows
  OpenCashFlowEditor,
  OpenMarginEditor,
  OpenStatistics,          // the statistics window, modeless ("Reg")
  OpenStatEditor,          // the statistics data editor, modal
  OpenPersonalConversion,  // the personal-conversion editor, modeless
  OpenProgramEditor,  // the program editor, modal, on program `text` (1..36)
};

struct Event {
  EventKind kind;
  std::string text;
  bool operator==(const Event&) const = default;
};

// The event's name in orvane2-cli's reports ("open_tracer"). Every kind has one: the
// switch behind it names them all, so a new kind without a name does not build.
const char* EventName(EventKind kind);

}  // namespace orvane
