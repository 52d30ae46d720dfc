/*
 * Gives each EventKind its report name: the enumerator in lower case with underscores between
 * words, so OpenTvmEditor gives "open_tvm_editor".
 */
#include "engine/core/events.h"

namespace orvane {

const char* EventName(EventKind kind) {
  switch (kind) {
    case EventKind::Beep: return "beep";
    case EventKind::Message: return "message";
    case EventKind::ErrorBox: return "error_box";
    case EventKind::Notice: return "notice";
    case EventKind::OpenTracer: return "open_tracer";
    case EventKind::ToggleStackView: return "toggle_stack_view";
    case EventKind::OpenConvert: return "open_convert";
    case EventKind::CloseConvert: return "close_convert";
    case EventKind::ShowAbout: return "show_about";
    case EventKind::OpenHelp: return "open_help";
    case EventKind::OpenDonate: return "open_donate";
    case EventKind::ChangeSkin: return "change_skin";
    case EventKind::Close: return "close";
    case EventKind::Minimize: return "minimize";
    case EventKind::OpenTvmEditor: return "open_tvm_editor";
    case EventKind::OpenCashFlowEditor: return "open_cash_flow_editor";
    case EventKind::OpenMarginEditor: return "open_margin_editor";
    case EventKind::OpenStatistics: return "open_statistics";
    case EventKind::OpenStatEditor: return "open_stat_editor";
    case EventKind::OpenPersonalConversion: return "open_personal_conversion";
    case EventKind::OpenProgramEditor: return "open_program_editor";
  }
  // Reached only for a value outside the listed enumerators, such as one cast from an integer.
  return "unknown";
}

}  // namespace orvane
