#pragma once
// The statistics data editor's rules, free of the grid widget: what its rows hold when it
// opens, what a cell accepts while typed, how a pasted spreadsheet block lands, and how
// closing stores the rows. The window only shows the texts and forwards the edits.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/stats/sample_list.h"

namespace orvane::stats {

struct EditorRow {
  std::string x, y;
  bool operator==(const EditorRow&) const = default;
};

// "Data " + n, the label of row n (from 1).
std::string DataRowLabel(int n);

// The samples as rows, X and Y in the general form with 15 digits and the calculator's
// separator, and one empty row to type into.
std::vector<EditorRow> EditorRowsOf(const StatisticsData& data, char decimalSep);

// Whether a cell may hold this text while it is being typed: empty, or the start of a
// number ("-", "1,", "2E-").
bool AcceptsCellText(std::string_view text, char decimalSep);

// A block copied from a spreadsheet: rows by line, cells by tab or ";" (or blanks when
// there is neither). Cells are kept as text; closing checks them.
std::vector<std::vector<std::string>> SplitPastedBlock(std::string_view text);

// What closing does with the rows. A row whose X is empty is skipped; an empty Y is 0.
struct StoreOutcome {
  bool stored = false;
  int badRow = 0;         // from 1, when not stored
  std::string message;    // "Data 3: \"abc\" is not a number."
};
// Stores the rows into the data (lists and accumulator rebuilt), or, when a cell holds no
// number, changes nothing and names the row.
StoreOutcome StoreEditorRows(const std::vector<EditorRow>& rows, char decimalSep,
                             StatisticsData& data);

}  // namespace orvane::stats
