#pragma once
// The cash-flow editor's grid: one row per entry of the list and an empty row to type the
// next one into. Grid rows count from 1 (row 0 holds the headers "CF" and "n"); column 1
// holds the amounts, column 2 the counts; the labels of column 0 ("CF0", "CF1" ...) follow
// from the row, so they are right after every insert and delete.
#include <optional>
#include <string>
#include <vector>

#include "engine/finance/finance_registers.h"

namespace orvane {

struct CashFlowRow {
  std::string amount;
  std::string count;
  bool operator==(const CashFlowRow&) const = default;
};

class CashFlowGrid {
 public:
  static constexpr int kAmountColumn = 1, kCountColumn = 2;

  CashFlowGrid() { Clear(); }

  // The list's entries (amounts rounded to 2 decimals, counts in decimal) and an empty row.
  void Show(const CashFlowList& list, char decimalSep);
  // Two rows: the headers and an empty "CF0".
  void Clear();

  int RowCount() const { return static_cast<int>(rows_.size()) + 1; }  // with the headers
  // The text of a cell; row 0 and column 0 give the headers and labels.
  std::string Cell(int row, int column) const;
  static std::string Label(int row) { return "CF" + std::to_string(row - 1); }
  bool HasCell(int row, int column) const {
    return row >= 1 && row < RowCount() && (column == kAmountColumn || column == kCountColumn);
  }

  // The user's text in a cell (the cell editor takes numbers only, as a field does).
  bool SetCell(int row, int column, std::string text);
  // Enter in a cell: an empty amount stays put; an empty count becomes "1"; from a count
  // the cursor goes to the next row's amount, and past the last row a new row is added.
  void Enter(int row, int column);
  // A new empty row before grid row `row` (RowCount() appends one); deleting leaves at
  // least one data row.
  bool InsertRow(int row);
  bool DeleteRow(int row);

  int CursorRow() const { return cursorRow_; }
  int CursorColumn() const { return cursorColumn_; }
  void MoveCursor(int row, int column) {
    if (HasCell(row, column)) cursorRow_ = row, cursorColumn_ = column;
  }

  // Changed by the user since it was last written from (or stored into) the list.
  bool Edited() const { return edited_; }
  const CashFlowList& Source() const { return source_; }
  void Written(const CashFlowList& list) {
    source_ = list;
    edited_ = false;
  }

  // The list the rows hold: a row with both cells filled is an entry, the count its
  // integer part; others are skipped. A cell that is no number, or a count beyond the
  // 32-bit range, gives nothing and `error` names the cell.
  std::optional<CashFlowList> Read(char decimalSep, std::string& error, int& badRow,
                                   int& badColumn) const;

 private:
  std::vector<CashFlowRow> rows_;
  int cursorRow_ = 1, cursorColumn_ = kAmountColumn;
  bool edited_ = false;
  CashFlowList source_;
};

}  // namespace orvane
