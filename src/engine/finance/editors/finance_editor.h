#pragma once
// The logic of the three finance editor windows (TVM, cash flow, margin): their fields,
// buttons and rules, without a pixel. A window, or orvane2-cli, forwards what the user
// types and presses and shows the texts it reads back.
//
// The windows hold no registers of their own: they show the registers and store what the
// user edited. Store is all or nothing: every edited field is read first, and one that is
// not a number is named in a message, keeps the focus and changes no register. A field the
// user has not edited follows the registers while the window is open (Refresh), and is
// never written back, so closing leaves newer results and full precision alone.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/calculator.h"
#include "engine/finance/editors/cash_flow_grid.h"
#include "engine/finance/editors/editor_field.h"

namespace orvane {

enum class EditorKind { Tvm, CashFlow, Margin };

enum class EditorAction {
  None,  // labels a field
  SolveIYR, SolveN, SolveFV, SolvePV, SolvePMT,
  Timing,
  ResetTvm,
  NPV, IRR, ResetCashFlow,
  MarginGM, MarginSP, MarginCP, MarginCoef, MarginMKP, MarginGP,
  ResetMargin,
  Close,
};

struct EditorButton {
  const char* name;     // "BPayment"
  const char* caption;  // "Payment"
  const char* hint;     // "Periodic payment amount"
  EditorAction action;
};

// What a press or a close came to. When !ok, `message` is for a message box and `focus`
// names the field or cell ("SGCashFlow[2,2]") to give the focus to.
struct EditorAnswer {
  bool ok = true;
  std::string message;
  std::string focus;
};

class FinanceEditor {
 public:
  explicit FinanceEditor(EditorKind kind);

  EditorKind Kind() const { return kind_; }
  const char* Name() const;          // "EditTVM", as orvane2-cli names it
  const char* WindowCaption() const;  // "Time Value of Money"
  const char* PanelCaption() const;   // "TVM"
  std::span<const EditorButton> Buttons() const;
  const EditorButton* Button(std::string_view name) const;

  bool IsOpen() const { return open_; }
  // "Edit": fills the fields from the registers. Already open, it keeps what is typed.
  void Open(const Calculator& c);
  // After anything else changed the registers (a key, the other editors): the fields
  // that the user has not edited show the registers again.
  void Refresh(const Calculator& c);

  const std::vector<EditorField>& Fields() const { return fields_; }
  const EditorField* Field(std::string_view name) const;
  // The user's text in a field (as the window's field holds it); the field counts as
  // edited from now on, even when the text is the same. False for no such field.
  bool SetText(std::string_view field, std::string text);

  CashFlowGrid& Grid() { return grid_; }
  const CashFlowGrid& Grid() const { return grid_; }

  // The images of BBegin and BEnd: Begin timing 1 and 4, End timing 3 and 2.
  static int BeginImage(const Calculator& c);
  static int EndImage(const Calculator& c);

  // A button. Every button that computes stores first; Close stores and closes.
  EditorAnswer Press(Calculator& c, std::string_view button);
  // The window's own close (its title-bar button, Escape): stores, then closes; when the
  // store fails the window stays open.
  EditorAnswer Close(Calculator& c);

 private:
  EditorAnswer Store(Calculator& c);
  void WriteField(size_t i, Real value, int decimals, char sep);
  void WriteAll(const Calculator& c);
  EditorAnswer SolveTvmButton(Calculator& c, EditorAction a);
  EditorAnswer MarginButton(Calculator& c, EditorAction a);
  EditorAnswer CashFlowButton(Calculator& c, EditorAction a);

  EditorKind kind_;
  bool open_ = false;
  char sep_ = '.';  // the separator the texts were written with
  std::vector<EditorField> fields_;
  CashFlowGrid grid_;
};

}  // namespace orvane
