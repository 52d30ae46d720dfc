// The finance editors' logic as the windows drive it: fields written from the registers,
// the user's texts stored all or nothing, the buttons, the grid rules.
#include <gtest/gtest.h>

#include "engine/finance/editors/finance_editor.h"
#include "finance_test_util.h"

namespace orvane::test {
namespace {

// Each test gets one closed editor of each kind on the fixture's calculator. Press drains the
// events after every button, so messages gathers the Message texts raised during the test and
// drops every other event kind.
class Editors : public FinanceTest {
 protected:
  // Returns the text the window would show. The field must exist, because the result of Field is
  // dereferenced without a check.
  std::string Text(const FinanceEditor& e, const char* field) const { return e.Field(field)->text; }
  // Types into a field as the user does (the window's filter applied).
  void Type(FinanceEditor& e, const char* field, const char* typed) {
    // Inside a void helper, a failed ASSERT returns from Type only, and the field name is streamed
    // so the failure says which field was missing.
    ASSERT_NE(e.Field(field), nullptr) << field;
    // The filter uses the field's kind and the calculator's current separator, so Type behaves
    // differently once BDSComma has been driven.
    e.SetText(field, TypeIntoField(e.Field(field)->kind, typed, calc.Settings().decimalSep));
  }
  EditorAnswer Press(FinanceEditor& e, const char* button) {
    EditorAnswer a = e.Press(calc, button);
    Drain();
    return a;
  }
  void Drain() {
    // The events are taken out of the calculator's queue, so a later Drain never sees them again.
    for (const Event& ev : calc.TakeEvents())
      if (ev.kind == EventKind::Message) messages.push_back(ev.text);
  }
  FinanceEditor tvm{EditorKind::Tvm};
  FinanceEditor cf{EditorKind::CashFlow};
  FinanceEditor margin{EditorKind::Margin};
  // This vector accumulates across the whole test, which is why later checks look at back() or at
  // the full list.
  std::vector<std::string> messages;
};

// Rounding ties to even on the scaled value: 6.125 becomes 612.5 and then 612, shown as "6.12",
// while 0.375 becomes 37.5 and then 38. Trailing zeros are dropped, -0.001 loses its sign, and
// kIntegerPart truncates toward zero, so -7.9 gives "-7".
TEST(EditorFieldTexts, RoundingAndForms) {
  struct Case {
    Real value;
    int decimals;
    char sep;
    const char* text;
  } cases[] = {
      {5.4321L, 3, '.', "5.432"}, {6.125L, 2, '.', "6.12"},  {0.375L, 2, '.', "0.38"},
      {2.5L, 0, '.', "2"},        {3.5L, 0, '.', "4"},       {-0.001L, 2, '.', "0"},
      {6.1L, 3, ',', "6,1"},      {12, 3, '.', "12"},        {1e20L, 2, '.', "1E20"},
      {360.9L, kIntegerPart, '.', "360"}, {-7.9L, kIntegerPart, '.', "-7"},
      {123456789012.345L, 3, '.', "123456789012.345"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FieldText(c.value, c.decimals, c.sep), c.text) << static_cast<double>(c.value);
}

TEST(EditorFieldTexts, TypingAndReading) {
  using K = FieldKind;
  EXPECT_EQ(TypeIntoField(K::Number, "12.5.3", ','), "12,53");  // one separator
  EXPECT_EQ(TypeIntoField(K::Number, "1,5", '.'), "1.5");       // either key types it
  EXPECT_EQ(TypeIntoField(K::Number, "-1-2", '.'), "-12");       // "-" only first
  // Typing keeps no exponent even though FieldTextAcceptable accepts "1.5E-7", so an exponent can
  // come only from text set directly.
  EXPECT_EQ(TypeIntoField(K::Number, "1e5x", '.'), "15");
  EXPECT_EQ(TypeIntoField(K::Digits, "-12a.5", '.'), "125");
  EXPECT_TRUE(FieldTextAcceptable(K::Number, "1.5E-7", '.'));
  EXPECT_FALSE(FieldTextAcceptable(K::Number, "E5", '.'));
  EXPECT_FALSE(FieldTextAcceptable(K::Digits, "1.5", '.'));

  // An empty field reads as 0, but a lone "-" or "." is rejected, as the loop below shows.
  EXPECT_EQ(ReadFieldNumber("", '.'), Real{0});
  EXPECT_EQ(ReadFieldNumber("-2,5", ','), Real{-2.5L});
  EXPECT_EQ(ReadFieldNumber("1.5E3", '.'), Real{1500});
  // "2,5" fails because the separator passed is '.', and "1E99999" fails because it is out of
  // range.
  for (const char* bad : {"-", ".", "-.", "1.2.3", "abc", "1E99999", "2,5"})
    EXPECT_FALSE(ReadFieldNumber(bad, '.').has_value()) << bad;
}

TEST_F(Editors, TvmShowsRegistersRoundedAndStoresWhatWasEdited) {
  Run("5.4321 IYR 360.7 n -1234.5675 PV");
  tvm.Open(calc);
  EXPECT_EQ(Text(tvm, "EInt_Year"), "5.432");
  EXPECT_EQ(Text(tvm, "EPeriods"), "360");
  // The trace is -1234.5675 × 1000 = -1234567.5, which ties to the even -1234568.
  EXPECT_EQ(Text(tvm, "EPV"), "-1234.568");  // ties to even after the scaling
  EXPECT_EQ(Text(tvm, "EPeriods_Year"), "12");
  // Looking is not editing: the registers keep their full precision.
  EXPECT_TRUE(tvm.Close(calc).ok);
  EXPECT_FALSE(tvm.IsOpen());
  EXPECT_EQ(F().iyr, 5.4321L);
  EXPECT_EQ(F().n, 360.7L);
  // A cleared field stores 0 and shows "0".
  tvm.Open(calc);
  // SetText bypasses Type's filter, so texts the filter would never produce can be placed in a
  // field.
  tvm.SetText("EPV", "");
  EXPECT_TRUE(tvm.Close(calc).ok);
  EXPECT_EQ(F().pv, 0);
  // After a successful close the field is rewritten from the stored register.
  EXPECT_EQ(Text(tvm, "EPV"), "0");
}

TEST_F(Editors, BadFieldStoresNothingAndKeepsTheWindowOpen) {
  Run("100 FV 200 PV");
  tvm.Open(calc);
  Type(tvm, "EFV", "500");
  // "-" is text the filter allows, but ReadFieldNumber cannot read it.
  tvm.SetText("EPV", "-");
  tvm.SetText("EPayment", "");
  // Fields are read in order and nothing is stored unless every field reads.
  const EditorAnswer a = tvm.Close(calc);
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.focus, "EPV");
  EXPECT_EQ(a.message, "The field \"PV\" does not hold a number.");
  EXPECT_TRUE(tvm.IsOpen());
  EXPECT_EQ(F().fv, 100);  // read before EPV, and still not stored
  // A failed close rewrites no field, so the empty text stays.
  EXPECT_EQ(Text(tvm, "EPayment"), "");
  // The same through a solve button: nothing solved, nothing on the tape.
  const auto tape = Tape().size();
  // A solve button first reads all fields as Close does, so the same bad field stops it before
  // anything is solved.
  EXPECT_FALSE(Press(tvm, "BPayment").ok);
  EXPECT_EQ(Tape().size(), tape);
  Type(tvm, "EPV", "1000");
  EXPECT_TRUE(tvm.Close(calc).ok);
  EXPECT_EQ(F().fv, 500);
  EXPECT_EQ(F().pv, 1000);
  EXPECT_EQ(F().pmt, 0);
}

TEST_F(Editors, OpenEditorFollowsKeysInFieldsNotEdited) {
  tvm.Open(calc);
  Type(tvm, "EFV", "7");
  Run("500 PV 9 FV 24 PYR");
  // Refresh rewrites only the fields the user has not typed into since the editor opened.
  tvm.Refresh(calc);
  EXPECT_EQ(Text(tvm, "EPV"), "500");
  EXPECT_EQ(Text(tvm, "EPeriods_Year"), "24");
  EXPECT_EQ(Text(tvm, "EFV"), "7");  // the user's text stays
  EXPECT_TRUE(tvm.Close(calc).ok);
  EXPECT_EQ(F().pv, 500);  // never the value the window opened with
  EXPECT_EQ(F().pyr, 24);
  EXPECT_EQ(F().fv, 7);
  // A new separator rewrites what the window wrote.
  tvm.Open(calc);
  // The separator change comes while the editor is open.
  Drive(calc, "BDSComma");
  Run("2.5 IYR");
  tvm.Refresh(calc);
  EXPECT_EQ(Text(tvm, "EInt_Year"), "2,5");
}

TEST_F(Editors, CloseIsOneUndoStep) {
  Run("100 PV");
  tvm.Open(calc);
  Type(tvm, "EPV", "250");
  // The single Undo below restores the value the register had before the whole close.
  ASSERT_TRUE(tvm.Close(calc).ok);
  EXPECT_EQ(F().pv, 250);
  EXPECT_TRUE(calc.Undo());
  EXPECT_EQ(F().pv, 100);
}

TEST_F(Editors, HandbookMortgageToTheCent) {
  // 100,000 over 30 years at 6 %, monthly payments at the end of each month.
  tvm.Open(calc);
  // Image indices for the timing buttons; after BEnd both change to the values checked below.
  EXPECT_EQ(FinanceEditor::BeginImage(calc), 1);
  EXPECT_EQ(FinanceEditor::EndImage(calc), 4);
  Press(tvm, "BEnd");
  EXPECT_FALSE(F().begin);
  EXPECT_EQ(FinanceEditor::BeginImage(calc), 3);
  EXPECT_EQ(FinanceEditor::EndImage(calc), 2);
  Type(tvm, "EInt_Year", "6");
  Type(tvm, "EPeriods", "360");
  Type(tvm, "EPV", "100000");
  EXPECT_TRUE(Press(tvm, "BPayment").ok);
  EXPECT_EQ(Text(tvm, "EPayment"), "-599.55");
  EXPECT_EQ(Cents(calc.X()), -599.55);
  EXPECT_EQ(calc.X(), F().pmt);
  EXPECT_EQ(Tape().back(), Operand("-599.55", "PMT"));
  // The balance after five years of the payment rounded to the cent.
  Type(tvm, "EPayment", "-599.55");
  Type(tvm, "EPeriods", "60");
  Press(tvm, "BFV");
  EXPECT_EQ(Text(tvm, "EFV"), "-93054.39");
  // And the rate back from the payment.
  Type(tvm, "EPeriods", "360");
  Type(tvm, "EFV", "0");
  Press(tvm, "BRate_Year");
  EXPECT_EQ(Text(tvm, "EInt_Year"), "6");
  Press(tvm, "BPeriods");
  EXPECT_EQ(Text(tvm, "EPeriods"), "360");
}

TEST_F(Editors, FailedSolveKeepsTheFieldText) {
  tvm.Open(calc);
  Type(tvm, "EInt_Year", "5");
  Type(tvm, "EPeriods_Year", "0");  // no periods a year: no rate
  // 42 is left on X so the check below can show that the failed solve left X untouched.
  Run("42");
  Press(tvm, "BPV");
  EXPECT_EQ(messages, std::vector<std::string>{"Data Error"});
  EXPECT_EQ(Text(tvm, "EPV"), "0");
  EXPECT_EQ(Text(tvm, "EInt_Year"), "5");
  EXPECT_EQ(calc.X(), 42);
}

TEST_F(Editors, TvmResetStoresZerosAndTwelve) {
  Run("5 IYR 10 n 100 PV 7 PMT 3 FV 4 PYR");
  tvm.Open(calc);
  // BREset only rewrites the texts; the registers change when BClose stores them.
  Press(tvm, "BREset");
  EXPECT_EQ(F().pv, 100);  // not until the store
  for (const auto& f : tvm.Fields())
    EXPECT_EQ(f.text, f.name == std::string("EPeriods_Year") ? "12" : "0") << f.name;
  ASSERT_TRUE(Press(tvm, "BClose").ok);
  EXPECT_FALSE(tvm.IsOpen());
  EXPECT_EQ(F().iyr, 0);
  EXPECT_EQ(F().n, 0);
  EXPECT_EQ(F().pv, 0);
  EXPECT_EQ(F().pmt, 0);
  EXPECT_EQ(F().fv, 0);
  EXPECT_EQ(F().pyr, 12);
}

TEST_F(Editors, TimingButtonsToggleTheSettingAndTheLabel) {
  cf.Open(calc);
  // Each timing button flips the same setting, so two presses of BEnd bring it back to where it
  // was. The B23 key's caption reads "Begin" while the setting is End.
  Press(cf, "BBegin");
  EXPECT_FALSE(F().begin);
  EXPECT_EQ(calc.StatusLabel(), "Finance  End  Base:10  Fix    Alarm Off");
  EXPECT_EQ(Caption(KeyId::B23), "Begin");
  Press(cf, "BBegin");
  EXPECT_TRUE(F().begin);
  Press(cf, "BEnd");
  Press(cf, "BEnd");
  EXPECT_TRUE(F().begin);
}

TEST_F(Editors, CashFlowGridShowsTheListAndFollowsItsRules) {
  // This builds two entries, -1000 once and 300 three times.
  Run("Fn -1000 CFj 300 CFj 3 Nj");
  cf.Open(calc);
  CashFlowGrid& g = cf.Grid();
  // The rows are the header, the two entries, and an empty CF2 row waiting for a new entry.
  ASSERT_EQ(g.RowCount(), 4);
  EXPECT_EQ(g.Cell(0, 1), "CF");
  EXPECT_EQ(g.Cell(0, 2), "n");
  EXPECT_EQ(g.Cell(1, 0), "CF0");
  EXPECT_EQ(g.Cell(1, 1), "-1000");
  EXPECT_EQ(g.Cell(2, 2), "3");
  EXPECT_EQ(g.Cell(3, 0), "CF2");
  EXPECT_EQ(g.Cell(3, 1), "");
  // Enter in an empty amount stays; a count left empty becomes 1 and moves on.
  g.Enter(3, 1);
  EXPECT_EQ(g.CursorColumn(), 1);
  g.SetCell(3, 1, "450");
  g.Enter(3, 1);
  EXPECT_EQ(g.CursorColumn(), 2);
  // The empty count becomes "1", a new CF3 row is appended, and the cursor moves down to it.
  g.Enter(3, 2);
  EXPECT_EQ(g.Cell(3, 2), "1");
  EXPECT_EQ(g.RowCount(), 5);
  EXPECT_EQ(g.Cell(4, 0), "CF3");
  EXPECT_EQ(g.CursorRow(), 4);
  // An amount without a count is not an entry.
  g.SetCell(4, 1, "99");
  // Insert and delete relabel from the top.
  g.InsertRow(1);
  EXPECT_EQ(g.Cell(1, 0), "CF0");
  EXPECT_EQ(g.Cell(2, 1), "-1000");
  EXPECT_EQ(g.Cell(2, 0), "CF1");
  g.DeleteRow(1);
  EXPECT_EQ(g.Cell(1, 1), "-1000");
  EXPECT_EQ(g.Cell(1, 0), "CF0");
  // Row 4 has an amount but no count, so it is left out of the stored list.
  ASSERT_TRUE(cf.Close(calc).ok);
  EXPECT_EQ(F().cashFlows, (CashFlowList{{-1000, 1}, {300, 3}, {450, 1}}));
}

TEST_F(Editors, CashFlowCellsThatCannotBeStored) {
  Run("Fn 5 CFj");
  cf.Open(calc);
  CashFlowGrid& g = cf.Grid();
  struct Case {
    int row, column;
    const char* text;
    const char* message;
  } cases[] = {
      {2, 1, "-", "The amount of CF1 is not a number."},
      {2, 2, "2147483648", "The count n of CF1 must be a number from -2147483648 to 2147483647."},
      {1, 2, "1E10", "The count n of CF0 must be a number from -2147483648 to 2147483647."},
  };
  // Every case reopens the editor and reshows the stored list, then fills row 2 completely, so the
  // cell under test is the only bad one.
  for (const Case& c : cases) {
    cf.Open(calc);
    g.Show(F().cashFlows, '.');
    g.SetCell(2, 1, "1");
    g.SetCell(2, 2, "1");
    g.SetCell(c.row, c.column, c.text);
    const EditorAnswer a = cf.Close(calc);
    EXPECT_FALSE(a.ok) << c.text;
    EXPECT_EQ(a.message, c.message);
    // The focus names the grid with the row and column of the bad cell.
    EXPECT_EQ(a.focus, "SGCashFlow[" + std::to_string(c.row) + "," + std::to_string(c.column) + "]");
    EXPECT_EQ(F().cashFlows, (CashFlowList{{5, 1}}));
  }
  // 2147483647.9 is accepted as 2147483647, while "1E10" was refused above.
  g.SetCell(1, 2, "2147483647.9");
  // Row 2 keeps its count "1" but its amount is cleared, and the stored list shows that a row like
  // this is dropped.
  g.SetCell(2, 1, "");
  EXPECT_TRUE(cf.Close(calc).ok);
  EXPECT_EQ(F().cashFlows, (CashFlowList{{5, 2147483647}}));
}

TEST_F(Editors, CashFlowButtons) {
  cf.Open(calc);
  CashFlowGrid& g = cf.Grid();
  cf.SetText("EIRR_Year", "12");
  cf.SetText("EPeriods_Year", "1");
  const char* cells[][2] = {{"-80000", "1"}, {"5000", "1"}, {"4500", "1"}, {"4000", "5"},
                            {"130000", "1"}};
  // Each cell is followed by Enter, the same way a user would fill the grid.
  for (int i = 0; i < 5; ++i) {
    g.SetCell(i + 1, 1, cells[i][0]);
    g.Enter(i + 1, 1);
    g.SetCell(i + 1, 2, cells[i][1]);
    g.Enter(i + 1, 2);
  }
  Press(cf, "BNPV");
  EXPECT_EQ(Text(cf, "ENPV"), "-7948.7");
  EXPECT_EQ(Cents(calc.X()), -7948.70);
  Press(cf, "BRate_Year");
  EXPECT_EQ(Text(cf, "EIRR_Year"), "10.29");
  // All flows of one sign: no rate, the field keeps its text.
  g.SetCell(1, 1, "80000");
  // Every flow is now positive, so the rate solve reports Data Error.
  Press(cf, "BRate_Year");
  EXPECT_EQ(messages.back(), "Data Error");
  EXPECT_EQ(Text(cf, "EIRR_Year"), "10.29");
  // Refresh leaves the rate text as it was after the failed solve.
  cf.Refresh(calc);
  EXPECT_EQ(Text(cf, "EIRR_Year"), "10.29");
  // Reset: at once, without closing.
  Press(cf, "BReset");
  EXPECT_TRUE(cf.IsOpen());
  EXPECT_TRUE(F().cashFlows.empty());
  EXPECT_EQ(F().iyr, 0);
  EXPECT_EQ(F().pv, 0);
  EXPECT_EQ(F().pyr, 12);
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_EQ(Text(cf, "EPeriods_Year"), "12");
  // NPV of nothing leaves one entry of 0, which the grid then shows.
  Press(cf, "BNPV");
  EXPECT_EQ(F().cashFlows, (CashFlowList{{0, 0}}));
  cf.Refresh(calc);
  EXPECT_EQ(g.Cell(1, 2), "0");
}

TEST_F(Editors, MarginButtonFillsFieldsWritesSevenLines) {
  // "Fn Fn" selects the margin key level, and the two Enters put values on the stack so LastX and
  // Y can be checked after the button.
  Run("Fn Fn 3 Enter 5 Enter");
  const Real lastX = S().lastX, y = calc.Y();
  margin.Open(calc);
  margin.SetText("EFSP", "120");
  margin.SetText("EFCP", "80");
  margin.SetText("EFVAT", "20");
  const auto before = Tape().size();
  // With 120, 80 and VAT 20 the button fills every other figure; Coef 1.5 here is 120 ÷ 80.
  Press(margin, "BGM");
  EXPECT_EQ(Text(margin, "EFGM"), "20");
  EXPECT_EQ(Text(margin, "EFCoef"), "1.5");
  EXPECT_EQ(Text(margin, "EFMarkup"), "25");
  EXPECT_EQ(Text(margin, "EFGP"), "20");
  ASSERT_EQ(Tape().size(), before + 7);
  // The solved figure comes first, then the three inputs, then the other figures.
  EXPECT_EQ(LastLines(7),
            (std::vector<std::string>{Operand("20", "GM"), Operand("120", "SP"), Operand("80", "CP"),
                                      Operand("20", "VAT"), Operand("1.5", "Coef"),
                                      Operand("25", "MKP"), Operand("20", "GP")}));
  EXPECT_EQ(calc.X(), F().margin.gm);
  EXPECT_NEAR(static_cast<double>(calc.X()), 20, 1e-12);
  EXPECT_EQ(calc.Display(), "20.000000");
  // The button leaves LastX and Y as they were before it was pressed.
  EXPECT_EQ(S().lastX, lastX);
  EXPECT_EQ(calc.Y(), y);
  // A solve that cannot: the error stays on the display, nothing goes on the tape.
  Press(margin, "BReset");
  // After the reset every margin figure is zero, so SP cannot be solved.
  Press(margin, "BSP");
  EXPECT_EQ(calc.Display(), "Data Error");
  EXPECT_EQ(Tape().size(), before + 7);
  EXPECT_EQ(Text(margin, "EFSP"), "0");
  EXPECT_EQ(F().margin, MarginRegisters{});
}

TEST_F(Editors, CaptionsAndUnknownButtons) {
  EXPECT_STREQ(tvm.WindowCaption(), "Time Value of Money");
  EXPECT_STREQ(cf.PanelCaption(), "Cash Flow");
  EXPECT_STREQ(margin.Button("BCoef")->hint, "Coeficient");
  // An unknown button name gives an answer that is not ok.
  EXPECT_FALSE(tvm.Press(calc, "BNope").ok);
  // A button pressed on a closed editor is refused with a message.
  EXPECT_EQ(tvm.Press(calc, "BPV").message, "EditTVM is not open.");
}

}  // namespace
}  // namespace orvane::test
