/*
 * Carries the statistics data between its sample lists and the editor's text rows. Opening formats
 * each sample pair as text, typing is filtered cell by cell, and a pasted block is split into text
 * cells without being parsed. Closing parses every row through Trimmed and CellNumber, then
 * replaces the data in one step, or leaves the data untouched and names the first bad row.
 */
#include "engine/stats/data_editor.h"

#include <cctype>
#include <cmath>

#include "engine/core/number_text.h"

namespace orvane::stats {

namespace {

// Strips spaces, tabs and line ends from both ends; an all-blank text gives an empty string, and "
// 12 \r" becomes "12".
std::string Trimmed(std::string_view s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const size_t e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

std::optional<Real> CellNumber(std::string_view text, char decimalSep) {
  std::string t = Trimmed(text);
  // A spreadsheet may write the exponent in lower case.
  for (char& c : t)
    if (c == 'e') c = 'E';
  const auto v = ReadNumber(t, decimalSep);
  // Failed reads and infinite or NaN results both count as no number, so a cell can never store an
  // infinity.
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

}  // namespace

std::string DataRowLabel(int n) {
  return "Data " + std::to_string(n);
}

std::vector<EditorRow> EditorRowsOf(const StatisticsData& data, char decimalSep) {
  std::vector<EditorRow> rows;
  const SampleList& s = data.Samples();
  // Y is read at each X index, so the two lists must have the same length.
  for (size_t i = 0; i < s.x.size(); ++i)
    rows.push_back({General(s.x[i], 15, 0, decimalSep), General(s.y[i], 15, 0, decimalSep)});
  // The trailing empty row is the one to type into; StoreEditorRows skips it because its X is
  // empty.
  rows.push_back({});
  return rows;
}

bool AcceptsCellText(std::string_view text, char decimalSep) {
  // digits, one separator, an exponent with its own sign, a leading minus
  size_t i = 0;
  // A minus is allowed only as the first character; the exponent's own sign is consumed further
  // down.
  if (i < text.size() && text[i] == '-') ++i;
  bool point = false, exponent = false, digits = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
    } else if (c == decimalSep && !point && !exponent) {
      point = true;
    } else if ((c == 'E' || c == 'e') && digits && !exponent) {
      exponent = true;
      if (i + 1 < text.size() && (text[i + 1] == '-' || text[i + 1] == '+')) ++i;
    } else {
      return false;
    }
  }
  // The length limit is checked only after every character has passed, so an empty text or "-" is
  // accepted.
  return text.size() <= 40;
}

std::vector<std::vector<std::string>> SplitPastedBlock(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  size_t start = 0;
  // The <= lets a final line without a newline, and an empty text, be read; the breaks at end ==
  // size stop the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Drops the \r of CRLF line ends.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    if (Trimmed(line).empty()) {
      if (end == text.size()) break;
      continue;
    }
    // The separator is chosen per line: tab first, then ";", and blanks otherwise.
    const char sep = line.find('\t') != std::string_view::npos   ? '\t'
                     : line.find(';') != std::string_view::npos ? ';'
                                                                 : ' ';
    std::vector<std::string> cells;
    size_t from = 0;
    while (from <= line.size()) {
      size_t to = line.find(sep, from);
      if (to == std::string_view::npos) to = line.size();
      std::string cell = Trimmed(line.substr(from, to - from));
      // Blank-separated lines drop the empty cells between repeated blanks, but tab and ";" lines
      // keep them, so "1;;2" gives "1", "", "2" and the columns stay aligned.
      if (sep != ' ' || !cell.empty()) cells.push_back(cell);
      from = to + 1;
    }
    rows.push_back(cells);
    if (end == text.size()) break;
  }
  return rows;
}

StoreOutcome StoreEditorRows(const std::vector<EditorRow>& rows, char decimalSep,
                             StatisticsData& data) {
  std::vector<Real> xs, ys;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string x = Trimmed(rows[i].x);
    const std::string y = Trimmed(rows[i].y);
    // Skipped rows still count in i, so the row number in a message is the grid row.
    if (x.empty()) continue;
    const auto vx = CellNumber(x, decimalSep);
    const auto vy = y.empty() ? std::optional<Real>(0) : CellNumber(y, decimalSep);
    if (!vx || !vy) {
      const int n = static_cast<int>(i) + 1;
      // Names the X text when X failed and the Y text otherwise.
      return {false, n,
              DataRowLabel(n) + ": \"" + (vx ? y : x) + "\" is not a number."};
    }
    xs.push_back(*vx);
    ys.push_back(*vy);
  }
  // Replace runs only after every row has parsed, so a failure leaves the data as it was.
  data.Replace(xs, ys);
  return {true, 0, {}};
}

}  // namespace orvane::stats
