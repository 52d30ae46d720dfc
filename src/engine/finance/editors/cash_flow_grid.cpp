/*
 * Holds the cash-flow list as text rows for the editor. Show fills the rows from a list, SetCell,
 * Enter, InsertRow and DeleteRow change only text and set edited_, and Read parses the rows back
 * into a list. Grid row r is rows_[r − 1], and row 0 is the header. Read stops at the first cell
 * that fails and reports its row and column.
 */
#include "engine/finance/editors/cash_flow_grid.h"

#include <cmath>

#include "engine/finance/editors/editor_field.h"

namespace orvane {

void CashFlowGrid::Show(const CashFlowList& list, char decimalSep) {
  rows_.clear();
  for (const CashFlow& f : list)
    rows_.push_back({FieldText(f.amount, 2, decimalSep), std::to_string(f.count)});
  // A blank row after the flows leaves a place to type the next one.
  rows_.push_back({});
  cursorRow_ = 1;
  cursorColumn_ = kAmountColumn;
  Written(list);
}

void CashFlowGrid::Clear() {
  rows_.assign(1, CashFlowRow{});
  cursorRow_ = 1;
  cursorColumn_ = kAmountColumn;
}

std::string CashFlowGrid::Cell(int row, int column) const {
  if (row == 0) return column == kAmountColumn ? "CF" : column == kCountColumn ? "n" : "";
  if (row < 1 || row >= RowCount()) return {};
  if (column == 0) return Label(row);
  const CashFlowRow& r = rows_[static_cast<size_t>(row - 1)];
  return column == kAmountColumn ? r.amount : column == kCountColumn ? r.count : "";
}

bool CashFlowGrid::SetCell(int row, int column, std::string text) {
  if (!HasCell(row, column)) return false;
  CashFlowRow& r = rows_[static_cast<size_t>(row - 1)];
  (column == kAmountColumn ? r.amount : r.count) = std::move(text);
  cursorRow_ = row;
  cursorColumn_ = column;
  edited_ = true;
  return true;
}

void CashFlowGrid::Enter(int row, int column) {
  if (!HasCell(row, column)) return;
  CashFlowRow& r = rows_[static_cast<size_t>(row - 1)];
  cursorRow_ = row;
  cursorColumn_ = column;
  if (column == kAmountColumn) {
    // Enter on a filled amount moves to that row's count. On an empty amount the cursor stays
    // where it is.
    if (!r.amount.empty()) cursorColumn_ = kCountColumn;
    return;
  }
  // An empty count becomes 1, the same count the CFj key gives a new flow. The cursor then moves
  // to the next row's amount, and a blank row is added when there is none.
  if (r.count.empty()) {
    r.count = "1";
    edited_ = true;
  }
  if (row + 1 >= RowCount()) {
    rows_.push_back({});
    edited_ = true;
  }
  cursorRow_ = row + 1;
  cursorColumn_ = kAmountColumn;
}

bool CashFlowGrid::InsertRow(int row) {
  if (row < 1 || row > RowCount()) return false;
  rows_.insert(rows_.begin() + (row - 1), CashFlowRow{});
  edited_ = true;
  return true;
}

bool CashFlowGrid::DeleteRow(int row) {
  if (row < 1 || row >= RowCount()) return false;
  rows_.erase(rows_.begin() + (row - 1));
  if (rows_.empty()) rows_.push_back({});
  // Keeps the cursor on a row that still exists after the erase.
  if (cursorRow_ >= RowCount()) cursorRow_ = RowCount() - 1;
  edited_ = true;
  return true;
}

std::optional<CashFlowList> CashFlowGrid::Read(char decimalSep, std::string& error, int& badRow,
                                               int& badColumn) const {
  CashFlowList list;
  for (int row = 1; row < RowCount(); ++row) {
    const CashFlowRow& r = rows_[static_cast<size_t>(row - 1)];
    // Rows missing either field are skipped, so half-filled rows and blank rows never become
    // flows.
    if (r.amount.empty() || r.count.empty()) continue;
    const auto amount = ReadFieldNumber(r.amount, decimalSep);
    if (!amount) {
      error = "The amount of " + Label(row) + " is not a number.";
      badRow = row, badColumn = kAmountColumn;
      return std::nullopt;
    }
    const auto count = ReadFieldNumber(r.count, decimalSep);
    // The same range as the Nj key's.
    if (!count || !(*count > -2147483649.0L && *count < 2147483648.0L)) {
      error = "The count n of " + Label(row) +
              " must be a number from -2147483648 to 2147483647.";
      badRow = row, badColumn = kCountColumn;
      return std::nullopt;
    }
    // The count is truncated toward zero, so 3.9 becomes 3 and −0.5 becomes 0, a flow that
    // contributes nothing.
    list.push_back({*amount, static_cast<std::int32_t>(std::trunc(*count))});
  }
  return list;
}

}  // namespace orvane
