/*
 * Runs the logic of the editor windows against the calculator's finance registers. WriteAll copies
 * the registers into the fields and grid and marks them unedited. Refresh does the same, but only
 * for unedited fields whose register or the separator changed. SetText marks a field edited. Store
 * reads every edited field before it writes any register. Press stores first for each computing
 * button, then runs the TVM, cash-flow or margin solve. It writes the result back with a matching
 * source, so a later Refresh treats it as current.
 */
#include "engine/finance/editors/finance_editor.h"

#include <cmath>
#include <optional>

#include "engine/finance/editors/editor_tables.h"
#include "engine/finance/finance_mode.h"
#include "engine/finance/finance_ops.h"

namespace orvane {

namespace {

// NaN compares equal to NaN here, so a register holding NaN is not rewritten at every Refresh.
bool Same(Real a, Real b) { return a == b || (std::isnan(a) && std::isnan(b)); }

char Separator(const Calculator& c) { return c.Settings().decimalSep; }

std::string CellName(int row, int column) {
  // Gives EditorAnswer.focus the name of a grid cell: row 2, column 2 gives "SGCashFlow[2,2]".
  return "SGCashFlow[" + std::to_string(row) + "," + std::to_string(column) + "]";
}

}  // namespace

FinanceEditor::FinanceEditor(EditorKind kind) : kind_(kind) {
  // Each field starts as "0", unedited, with source 0, until Open writes it from the registers.
  for (const FieldLayout& f : LayoutOf(kind).fields) fields_.push_back({f.name, f.label, f.kind, "0"});
}

const char* FinanceEditor::Name() const { return LayoutOf(kind_).name; }
const char* FinanceEditor::WindowCaption() const { return LayoutOf(kind_).windowCaption; }
const char* FinanceEditor::PanelCaption() const { return LayoutOf(kind_).panelCaption; }
std::span<const EditorButton> FinanceEditor::Buttons() const { return LayoutOf(kind_).buttons; }

const EditorButton* FinanceEditor::Button(std::string_view name) const {
  for (const EditorButton& b : Buttons())
    if (name == b.name) return &b;
  return nullptr;
}

const EditorField* FinanceEditor::Field(std::string_view name) const {
  for (const EditorField& f : fields_)
    if (name == f.name) return &f;
  return nullptr;
}

bool FinanceEditor::SetText(std::string_view field, std::string text) {
  for (EditorField& f : fields_) {
    if (field != f.name) continue;
    f.edited = true;
    f.text = std::move(text);
    return true;
  }
  return false;
}

int FinanceEditor::BeginImage(const Calculator& c) { return Registers(c).begin ? 1 : 3; }
int FinanceEditor::EndImage(const Calculator& c) { return Registers(c).begin ? 4 : 2; }

void FinanceEditor::WriteField(size_t i, Real value, int decimals, char sep) {
  EditorField& f = fields_[i];
  f.text = FieldText(value, decimals, sep);
  f.source = value;
  // Recording the value written and clearing edited lets Refresh tell later register changes apart
  // from the user's typing.
  f.edited = false;
}

void FinanceEditor::WriteAll(const Calculator& c) {
  FinanceRegisters& r = Registers(c);
  // sep_ records the separator the texts were written with, so Refresh can rewrite them all when
  // it changes.
  sep_ = Separator(c);
  const auto layouts = LayoutOf(kind_).fields;
  for (size_t i = 0; i < layouts.size(); ++i)
    WriteField(i, layouts[i].reg(r), layouts[i].shownDecimals, sep_);
  // Only the cash-flow editor fills its grid; the other editors keep the grid the constructor
  // cleared.
  if (kind_ == EditorKind::CashFlow) grid_.Show(r.cashFlows, sep_);
}

void FinanceEditor::Open(const Calculator& c) {
  // Opening an editor that is already open keeps whatever has been typed.
  if (open_) return;
  open_ = true;
  WriteAll(c);
}

void FinanceEditor::Refresh(const Calculator& c) {
  if (!open_) return;
  FinanceRegisters& r = Registers(c);
  const bool newSeparator = Separator(c) != sep_;
  sep_ = Separator(c);
  const auto layouts = LayoutOf(kind_).fields;
  for (size_t i = 0; i < layouts.size(); ++i) {
    const Real now = layouts[i].reg(r);
    // An edited field keeps its text even if its register changed. If the user typed "5" in PV and
    // a key then changed pv, the field still shows "5" and Store writes 5.
    if (!fields_[i].edited && (newSeparator || !Same(now, fields_[i].source)))
      WriteField(i, now, layouts[i].shownDecimals, sep_);
  }
  if (kind_ == EditorKind::CashFlow && !grid_.Edited() &&
      (newSeparator || grid_.Source() != r.cashFlows)) {
    const int row = grid_.CursorRow(), column = grid_.CursorColumn();
    grid_.Show(r.cashFlows, sep_);
    grid_.MoveCursor(row, column);
  }
}

EditorAnswer FinanceEditor::Store(Calculator& c) {
  const char sep = Separator(c);
  const auto layouts = LayoutOf(kind_).fields;
  // Unedited fields leave their entry empty and are never written back, so their registers keep
  // full precision.
  std::vector<std::optional<Real>> values(layouts.size());
  for (size_t i = 0; i < layouts.size(); ++i) {
    if (!fields_[i].edited) continue;
    values[i] = ReadFieldNumber(fields_[i].text, sep);
    // The first bad field in layout order wins, and focus goes to its control name.
    if (!values[i])
      return {false, "The field \"" + std::string(fields_[i].label) + "\" does not hold a number.",
              fields_[i].name};
  }
  std::optional<CashFlowList> flows;
  if (kind_ == EditorKind::CashFlow && grid_.Edited()) {
    std::string error;
    int row = 0, column = 0;
    flows = grid_.Read(sep, error, row, column);
    // Read sets row and column to the bad cell, and CellName turns them into the focus.
    if (!flows) return {false, error, CellName(row, column)};
  }
  // Everything reads: now the registers change.
  FinanceRegisters& r = Registers(c);
  for (size_t i = 0; i < layouts.size(); ++i) {
    if (!values[i]) continue;
    layouts[i].reg(r) = *values[i];
    // An emptied field was read as 0, so it now shows "0".
    if (fields_[i].text.empty()) fields_[i].text = "0";
    fields_[i].source = *values[i];
    fields_[i].edited = false;
  }
  if (flows) {
    r.cashFlows = std::move(*flows);
    // Written makes the stored list the grid's source and marks the grid unedited.
    grid_.Written(r.cashFlows);
  }
  return {};
}

EditorAnswer FinanceEditor::Close(Calculator& c) {
  if (!open_) return {};
  InputStep step(c);
  EditorAnswer a = Store(c);
  // When the store fails, open_ stays true, so the window stays open with focus on the bad field.
  if (a.ok) open_ = false;
  return a;
}

EditorAnswer FinanceEditor::SolveTvmButton(Calculator& c, EditorAction a) {
  static constexpr struct {
    EditorAction action;
    TvmRegister reg;
    size_t field;
  } kSolves[] = {{EditorAction::SolveIYR, TvmRegister::IYR, 0},
                 {EditorAction::SolveN, TvmRegister::N, 1},
                 {EditorAction::SolveFV, TvmRegister::FV, 2},
                 {EditorAction::SolvePV, TvmRegister::PV, 3},
                 {EditorAction::SolvePMT, TvmRegister::PMT, 4}};
  for (const auto& s : kSolves) {
    if (s.action != a) continue;
    c.BeginOperation();
    // A failed solve has shown "Data Error" and changed nothing: the field keeps its text.
    if (!SolveTvm(c, s.reg)) return {};
    const FieldLayout& layout = LayoutOf(kind_).fields[s.field];
    WriteField(s.field, c.X(), layout.solvedDecimals, Separator(c));
    // The source becomes the register rather than X, so the next Refresh compares equal and keeps
    // the text written with solvedDecimals.
    fields_[s.field].source = layout.reg(Registers(c));
  }
  return {};
}

EditorAnswer FinanceEditor::CashFlowButton(Calculator& c, EditorAction a) {
  FinanceRegisters& r = Registers(c);
  c.BeginOperation();
  if (a == EditorAction::NPV) {
    if (ComputeNPV(c, true)) WriteField(1, r.pv, 2, Separator(c));
    if (r.cashFlows.empty()) r.cashFlows.push_back({0, 0});
  } else if (ComputeIRR(c)) {
    WriteField(0, r.iyr, 2, Separator(c));
  } else {
    // No rate: the field keeps its text, and does not take the rate kept in I/YR.
    fields_[0].source = r.iyr;
  }
  return {};
}

EditorAnswer FinanceEditor::MarginButton(Calculator& c, EditorAction a) {
  static constexpr struct {
    EditorAction action;
    MarginSolveKind kind;
    Real MarginRegisters::*reg;
  } kSolves[] = {{EditorAction::MarginGM, MarginSolveKind::GM, &MarginRegisters::gm},
                 {EditorAction::MarginSP, MarginSolveKind::SP, &MarginRegisters::sp},
                 {EditorAction::MarginCP, MarginSolveKind::CP, &MarginRegisters::cp},
                 {EditorAction::MarginCoef, MarginSolveKind::Coef, &MarginRegisters::coef},
                 {EditorAction::MarginMKP, MarginSolveKind::MKP, &MarginRegisters::mkp},
                 {EditorAction::MarginGP, MarginSolveKind::GP, &MarginRegisters::gp}};
  for (const auto& s : kSolves) {
    if (s.action != a) continue;
    c.BeginOperation();
    const bool solved = MarginSolve(c, s.kind);
    // WriteAll rewrites every margin field from the registers, even after a failure, so each field
    // shows what the solve left.
    WriteAll(c);
    // After a failure "Data Error" stays on the display, with no tape lines that would
    // read as an answer.
    if (!solved) return {};
    const MarginRegisters& m = Registers(c).margin;
    // The tape lists all seven registers in this fixed order. X then gets the register that was
    // solved.
    TapeOperand(c, m.gm, "GM");
    TapeOperand(c, m.sp, "SP");
    TapeOperand(c, m.cp, "CP");
    TapeOperand(c, m.vat, "VAT");
    TapeOperand(c, m.coef, "Coef");
    TapeOperand(c, m.mkp, "MKP");
    TapeOperand(c, m.gp, "GP");
    c.SetX(m.*s.reg);
    c.ShowX();
  }
  return {};
}

EditorAnswer FinanceEditor::Press(Calculator& c, std::string_view name) {
  const EditorButton* b = Button(name);
  // The button name is checked before the open state, so an unknown name gets its message even
  // when the editor is closed.
  if (!b) return {false, std::string(Name()) + " has no button \"" + std::string(name) + "\".", {}};
  if (!open_) return {false, std::string(Name()) + " is not open.", {}};
  InputStep step(c);
  switch (b->action) {
    case EditorAction::None: return {};
    // Timing flips the setting, so BBegin and BEnd both toggle it.
    case EditorAction::Timing: SetPaymentTiming(c, !Registers(c).begin); return {};
    case EditorAction::ResetTvm:
    case EditorAction::ResetMargin:
      // The registers change only at the next store, which stores every field.
      for (EditorField& f : fields_) {
        // Only texts change, and every field is marked edited so the next store writes them all.
        // Only the TVM editor has EPeriods_Year, so P/YR becomes 12 there; every margin field
        // becomes "0".
        f.text = b->action == EditorAction::ResetTvm && f.name == std::string_view("EPeriods_Year")
                     ? "12"
                     : "0";
        f.edited = true;
      }
      return {};
    // The cash-flow reset writes the registers at once. WriteAll then discards typed text and
    // rewrites the grid from the empty list.
    case EditorAction::ResetCashFlow: {
      FinanceRegisters& r = Registers(c);
      r.cashFlows.clear();
      r.iyr = 0;
      r.pv = 0;
      r.pyr = 12;
      WriteAll(c);
      return {};
    }
    case EditorAction::Close: {
      EditorAnswer a = Store(c);
      if (a.ok) open_ = false;
      return a;
    }
    default: break;
  }
  // Every remaining action computes, so a failed store returns before any solve runs.
  if (EditorAnswer a = Store(c); !a.ok) return a;
  switch (b->action) {
    case EditorAction::NPV:
    case EditorAction::IRR: return CashFlowButton(c, b->action);
    case EditorAction::SolveIYR:
    case EditorAction::SolveN:
    case EditorAction::SolveFV:
    case EditorAction::SolvePV:
    case EditorAction::SolvePMT: return SolveTvmButton(c, b->action);
    // The margin actions land here; MarginButton does nothing for an action not in its table.
    default: return MarginButton(c, b->action);
  }
}

}  // namespace orvane
