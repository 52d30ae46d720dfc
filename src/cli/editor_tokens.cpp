/*
 * Drives orvane2-cli's three finance editors (Tvm, CashFlow, Margin) from text tokens and reports
 * the open ones. One static array holds the editors for the whole run. AfterAction opens an editor
 * when the calculator sends its open event, and ApplyWindowToken sends a "Name.control[=text]"
 * token to the cash-flow grid, a field or a button of an open editor. RefreshWindows, WindowsJson
 * and WindowsText read the editors back. Problems are never thrown; they are appended to the
 * Observed errors list so the caller can go on with the next token.
 */
#include "cli/editor_tokens.h"

#include <array>
#include <cstdio>

#include "engine/finance/editors/finance_editor.h"

namespace orvane::cli {

namespace {

// One run of orvane2-cli has one calculator, so one set of editors.
std::array<FinanceEditor, 3>& Editors() {
  // The order matters: AfterAction opens the editors by their position 0, 1, 2.
  static std::array<FinanceEditor, 3> editors{FinanceEditor(EditorKind::Tvm),
                                              FinanceEditor(EditorKind::CashFlow),
                                              FinanceEditor(EditorKind::Margin)};
  return editors;
}

// Found by its Name(); nullptr for an unknown name.
FinanceEditor* EditorNamed(std::string_view name) {
  for (FinanceEditor& e : Editors())
    if (name == e.Name()) return &e;
  return nullptr;
}

bool ReadIndex(std::string_view s, int& out) {
  // Digits only, at most six, so the value stays below 1000000 and cannot overflow; a sign or
  // empty text fails. out may already be changed when it fails.
  if (s.empty() || s.size() > 6) return false;
  out = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

// "SGCashFlow[2,1]=TEXT", "SGCashFlow.insert=N", "SGCashFlow.delete=N".
bool GridToken(Calculator& calc, FinanceEditor& e, std::string_view control, std::string_view text,
               bool hasText, Observed& seen) {
  CashFlowGrid& g = e.Grid();
  // Insert and delete always count as handled, even on failure: a missing or unreadable row, or a
  // row the grid refuses, becomes an error.
  if (control == "SGCashFlow.insert" || control == "SGCashFlow.delete") {
    int row = 0;
    const bool insert = control.ends_with("insert");
    if (!hasText || !ReadIndex(text, row) || !(insert ? g.InsertRow(row) : g.DeleteRow(row)))
      seen.errors.push_back(std::string(e.Name()) + ".SGCashFlow has no row " + std::string(text) +
                            " to " + (insert ? "insert before." : "delete."));
    return true;
  }
  // Returning false lets the caller try fields and buttons instead.
  if (!control.starts_with("SGCashFlow[") || !control.ends_with("]")) return false;
  // 11 is the length of "SGCashFlow[" and 12 also drops the "]"; e.g. "SGCashFlow[2,1]" leaves
  // "2,1", row 2, column 1.
  const std::string_view inside = control.substr(11, control.size() - 12);
  const size_t comma = inside.find(',');
  int row = 0, column = 0;
  if (!hasText || comma == std::string_view::npos || !ReadIndex(inside.substr(0, comma), row) ||
      !ReadIndex(inside.substr(comma + 1), column) || !g.HasCell(row, column)) {
    seen.errors.push_back(std::string(e.Name()) + " has no cell " + std::string(control) + ".");
    return true;
  }
  // The text is converted as a number field with the calculator's decimal separator, then Enter is
  // called for the same cell.
  g.SetCell(row, column, TypeIntoField(FieldKind::Number, text, calc.Settings().decimalSep));
  g.Enter(row, column);
  return true;
}

}  // namespace

bool IsWindowToken(std::string_view token) {
  for (const FinanceEditor& e : Editors()) {
    const std::string_view name = e.Name();
    // The size check keeps the index in range; the editor's name must be followed by a dot.
    if (token.size() > name.size() && token.starts_with(name) && token[name.size()] == '.')
      return true;
  }
  return false;
}

void ApplyWindowToken(Calculator& calc, std::string_view token, Observed& seen) {
  const size_t dot = token.find('.');
  FinanceEditor* e = EditorNamed(token.substr(0, dot));
  // A token whose prefix names no editor is ignored without an error.
  if (!e) return;
  // A closed editor takes no tokens; the attempt is reported.
  if (!e->IsOpen()) {
    seen.errors.push_back(std::string(e->Name()) + " is not open.");
    return;
  }
  // Only the first '=' splits, so the text itself may contain '='.
  std::string_view control = token.substr(dot + 1), text;
  const size_t eq = control.find('=');
  const bool hasText = eq != std::string_view::npos;
  if (hasText) {
    text = control.substr(eq + 1);
    control = control.substr(0, eq);
  }
  // Grid controls are tried first; only then are fields and buttons looked up.
  if (GridToken(calc, *e, control, text, hasText, seen)) return;
  if (hasText) {
    // The field's kind decides how the typed text is converted.
    const EditorField* f = e->Field(control);
    if (!f) {
      seen.errors.push_back(std::string(e->Name()) + " has no field " + std::string(control) + ".");
      return;
    }
    e->SetText(control, TypeIntoField(f->kind, text, calc.Settings().decimalSep));
    return;
  }
  // Without text the control is a button: "close" goes to Close and every other name to Press; a
  // refusal's message is recorded.
  const EditorAnswer a = control == "close" ? e->Close(calc) : e->Press(calc, control);
  if (!a.ok) seen.errors.push_back(a.message);
}

// Only the three open events have an effect; each opens the editor at its place in Editors().
void AfterAction(Calculator& calc, const Event& e) {
  switch (e.kind) {
    case EventKind::OpenTvmEditor: Editors()[0].Open(calc); break;
    case EventKind::OpenCashFlowEditor: Editors()[1].Open(calc); break;
    case EventKind::OpenMarginEditor: Editors()[2].Open(calc); break;
    default: break;
  }
}

void RefreshWindows(const Calculator& calc) {
  for (FinanceEditor& e : Editors()) e.Refresh(calc);
}

// One member per open editor, then each extra pair from more in its order; an empty result is
// "{}", otherwise it closes on its own indented line.
std::string WindowsJson(const std::vector<std::pair<std::string, std::string>>& more) {
  std::string out = "{";
  bool firstWindow = true;
  for (const FinanceEditor& e : Editors()) {
    if (!e.IsOpen()) continue;
    out += std::string(firstWindow ? "\n    " : ",\n    ") + JsonString(e.Name()) +
           ": {\"caption\": " + JsonString(e.WindowCaption()) + ", \"fields\": {";
    firstWindow = false;
    bool first = true;
    for (const EditorField& f : e.Fields()) {
      out += std::string(first ? "" : ", ") + JsonString(f.name) + ": " + JsonString(f.text);
      first = false;
    }
    out += "}";
    if (e.Kind() == EditorKind::CashFlow) {
      const CashFlowGrid& g = e.Grid();
      out += ", \"grid\": [";
      // Every row, row 0 included, with three cells each.
      for (int row = 0; row < g.RowCount(); ++row)
        out += std::string(row ? ", " : "") + "[" + JsonString(g.Cell(row, 0)) + ", " +
               JsonString(g.Cell(row, 1)) + ", " + JsonString(g.Cell(row, 2)) + "]";
      out += "]";
    }
    out += "}";
  }
  for (const auto& [name, json] : more) {
    out += std::string(firstWindow ? "\n    " : ",\n    ") + JsonString(name) + ": " + json;
    firstWindow = false;
  }
  return out + (firstWindow ? "}" : "\n  }");
}

std::string WindowsText() {
  std::string out;
  for (const FinanceEditor& e : Editors()) {
    if (!e.IsOpen()) continue;
    out += "   " + std::string(e.Name()) + ":";
    for (const EditorField& f : e.Fields()) out += " " + std::string(f.name) + "=" + f.text;
    out += "\n";
    if (e.Kind() != EditorKind::CashFlow) continue;
    const CashFlowGrid& g = e.Grid();
    // Starts at row 1, so the text skips row 0, which the JSON includes.
    for (int row = 1; row < g.RowCount(); ++row)
      out += "     " + g.Cell(row, 0) + " " + g.Cell(row, 1) + " n=" + g.Cell(row, 2) + "\n";
  }
  return out;
}

}  // namespace orvane::cli
