// The data editor's rules: the rows it opens with, the cells it refuses, pasted blocks,
// and a close that stores or names the row that holds no number.
#include <gtest/gtest.h>

#include "engine/stats/data_editor.h"

namespace orvane::stats {
namespace {

TEST(DataEditor, ClosingStoresTheRowsWithAnXAndReopeningShowsThem) {
  StatisticsData data;
  // The row with no x is dropped, and the row with no y is stored with y = 0.
  const auto out = StoreEditorRows({{"1", "2"}, {"", "7"}, {"3", ""}}, '.', data);
  ASSERT_TRUE(out.stored);
  EXPECT_EQ(data.Samples().x, (std::vector<Real>{1, 3}));
  EXPECT_EQ(data.Samples().y, (std::vector<Real>{2, 0}));
  EXPECT_EQ(data.Accumulator().Count, 2);
  // Reopening lists the stored rows with their values as text, then one empty row to type into.
  EXPECT_EQ(EditorRowsOf(data, '.'),
            (std::vector<EditorRow>{{"1", "2"}, {"3", "0"}, {"", ""}}));
  // Labels count from 1.
  EXPECT_EQ(DataRowLabel(3), "Data 3");
}

// 1/3 shows as 15 significant digits, 1e20 shows in exponent form, and the comma is used as the
// decimal point.
TEST(DataEditor, ValuesShowWithFifteenDigitsAndTheSeparator) {
  StatisticsData data;
  const std::vector<Real> xs{0.1L, 1.0L / 3}, ys{-2.5L, 1e20L};
  data.Replace(xs, ys);
  const auto rows = EditorRowsOf(data, ',');
  EXPECT_EQ(rows[0], (EditorRow{"0,1", "-2,5"}));
  EXPECT_EQ(rows[1].x, "0,333333333333333");
  EXPECT_EQ(rows[1].y, "1E20");
}

TEST(DataEditor, ARowThatHoldsNoNumberIsNamedAndNothingIsLost) {
  StatisticsData data;
  const std::vector<Real> xs{5}, ys{6};
  data.Replace(xs, ys);
  // On failure the row is named by its 1-based position, and the data stored before the call is
  // left as it was.
  const auto out = StoreEditorRows({{"1", "2"}, {"3", "abc"}}, '.', data);
  EXPECT_FALSE(out.stored);
  EXPECT_EQ(out.badRow, 2);
  EXPECT_EQ(out.message, "Data 2: \"abc\" is not a number.");
  EXPECT_EQ(data.Samples().x, std::vector<Real>{5});
  // The other separator is no number either.
  EXPECT_FALSE(StoreEditorRows({{"1.5", ""}}, ',', data).stored);
  // Surrounding spaces are ignored and an exponent is accepted.
  EXPECT_TRUE(StoreEditorRows({{" 1,5 ", "2e3"}}, ',', data).stored);
  EXPECT_EQ(data.Samples().y, std::vector<Real>{2000});
}

// A cell accepts what could still become a number while it is being typed, so "-" and "1.5E-"
// pass. Text that no further typing can mend is refused.
TEST(DataEditor, CellsAcceptOnlyTheStartOfANumber) {
  const std::pair<const char*, bool> cases[] = {
      {"", true},    {"-", true},     {"12", true},   {"1.5", true}, {"1.5E-", true},
      {"1E+3", true}, {"1.5.", false}, {"1,5", false}, {"abc", false}, {"--1", false},
      {"E5", false}, {"1-", false},
  };
  for (auto [text, ok] : cases) EXPECT_EQ(AcceptsCellText(text, '.'), ok) << text;
  EXPECT_TRUE(AcceptsCellText("1,5", ','));
}

// Tab, semicolon and spaces all separate cells, and CRLF and LF both end a row. Blank lines are
// dropped. A run of spaces counts as one separator, but two tabs keep an empty cell between them.
TEST(DataEditor, PastedBlocks) {
  EXPECT_EQ(SplitPastedBlock("1\t2\r\n3\t4\r\n"),
            (std::vector<std::vector<std::string>>{{"1", "2"}, {"3", "4"}}));
  EXPECT_EQ(SplitPastedBlock("1;2\n\n5"),
            (std::vector<std::vector<std::string>>{{"1", "2"}, {"5"}}));
  EXPECT_EQ(SplitPastedBlock("7  8"), (std::vector<std::vector<std::string>>{{"7", "8"}}));
  EXPECT_EQ(SplitPastedBlock("1\t\t3"), (std::vector<std::vector<std::string>>{{"1", "", "3"}}));
  EXPECT_TRUE(SplitPastedBlock("").empty());
}

}  // namespace
}  // namespace orvane::stats
