#pragma once
// The three editors as data: their captions, fields (in the order Store reads them) with
// the register each shows, and their buttons.
#include <span>

#include "engine/finance/editors/finance_editor.h"
#include "engine/finance/finance_registers.h"

namespace orvane {

struct FieldSpec {
  const char* name;
  const char* label;
  FieldKind kind;
  Real& (*reg)(FinanceRegisters&);
  int shownDecimals;   // when the window is shown (kIntegerPart: integer part)
  int solvedDecimals;  // after its own button
};

struct EditorSpec {
  const char* name;
  const char* windowCaption;
  const char* panelCaption;
  std::span<const FieldSpec> fields;
  std::span<const EditorButton> buttons;
};

const EditorSpec& SpecOf(EditorKind kind);

}  // namespace orvane
