#pragma once
// The three editors as data: their captions, fields (in the order Store reads them) with
// the register each shows, and their buttons.
#include <span>

#include "engine/finance/editors/finance_editor.h"
#include "engine/finance/finance_registers.h"

namespace orvane {

struct FieldLayout {
  const char* name;
  const char* label;
  FieldKind kind;
  Real& (*reg)(FinanceRegisters&);
  int shownDecimals;   // when the window is shown (kIntegerPart: integer part)
  int solvedDecimals;  // after its own button
};

struct EditorLayout {
  const char* name;
  const char* windowCaption;
  const char* panelCaption;
  std::span<const FieldLayout> fields;
  std::span<const EditorButton> buttons;
};

const EditorLayout& LayoutOf(EditorKind kind);

}  // namespace orvane
