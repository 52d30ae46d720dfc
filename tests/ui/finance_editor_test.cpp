// The finance editors through the real windows: opened by Edit in Finance mode, typed
// into and clicked, a bad field on Close, the registers changed by keys while open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ui/finance/editor_window.h"
#include "window_fixture.h"

namespace orvane::ui {
namespace {

// Builds on the Window fixture's calculator and main window; the helpers open an editor, type into
// its fields and press its buttons through Qt's events, so each field's filtering and the Close
// checks run as they do for a user.
class FinanceEditors : public Window {
 protected:
  void SetUp() override {
    Window::SetUp();
    // BDSPoint makes the point the decimal separator, and B15 then BMode2 pick Finance on the mode
    // panel (the mortgage test's status line reads Finance); the editors' numbers such as "-1.52"
    // rely on that point.
    Clicks({KeyId::BDSPoint, KeyId::B15, KeyId::BMode2});
  }
  // Each B25 click steps the Fn level, so the loop stops at the level asked for, and B24 then
  // opens that level's editor. The checks are EXPECT, not ASSERT, because gtest's ASSERT macros
  // need a function returning void.
  FinanceEditorWindow* Edit(int fnLevel) {
    while (calc.Fn() != fnLevel) Click(KeyId::B25);
    Click(KeyId::B24);
    FinanceEditorWindow* w = window.Editor(fnLevel);
    EXPECT_NE(w, nullptr);
    EXPECT_TRUE(w && w->isVisible());
    return w;
  }
  void TypeInto(FinanceEditorWindow* w, const char* field, const char* text) {
    QLineEdit* e = w->FieldEdit(field);
    ASSERT_NE(e, nullptr) << field;
    // Select-all and Backspace clear the field, then the text is typed key by key, so every
    // character passes the field's filter; the filtering test depends on that.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
  }
  QString Field(FinanceEditorWindow* w, const char* field) { return w->FieldEdit(field)->text(); }
  void ClickButton(FinanceEditorWindow* w, const char* name) {
    QPushButton* b = w->ButtonNamed(name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // Dismisses the next message box and keeps its text.
  void ExpectBox() {
    // The zero-delay timer fires inside the event loop the modal box runs while it is up, so
    // ExpectBox must be called before the action that shows the box; if no visible box is found
    // then, boxText keeps its old value.
    QTimer::singleShot(0, [this] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          boxText = box->text();
          box->accept();
          return;
        }
    });
  }
  QString boxText;
};

// Levels 0, 1 and 2 are opened in turn, so each Edit clicks B25 once; the windows are not modal,
// so after Edit(2) one more B25 still reaches the keypad and wraps the level to 0.
TEST_F(FinanceEditors, EditAtEachLevelOpensItsWindowWithItsFaces) {
  FinanceEditorWindow* tvm = Edit(0);
  EXPECT_EQ(tvm->objectName(), "TFEditTVM");
  EXPECT_EQ(tvm->windowTitle(), "Time Value of Money");
  EXPECT_FALSE(tvm->isModal());
  EXPECT_EQ(tvm->ButtonNamed("BPayment")->text(), "Payment");
  EXPECT_EQ(tvm->ButtonNamed("BPayment")->toolTip(), "Periodic payment amount");
  EXPECT_EQ(tvm->ButtonNamed("BClose")->toolTip(), "Close and store registers");
  EXPECT_EQ(tvm->ButtonNamed("BEnd")->text(), "end");
  EXPECT_EQ(Field(tvm, "EPeriods_Year"), "12");
  FinanceEditorWindow* cf = Edit(1);
  EXPECT_EQ(cf->windowTitle(), "Cash Flow");
  EXPECT_EQ(cf->Grid()->horizontalHeaderItem(1)->text(), "CF");
  EXPECT_EQ(cf->Grid()->item(0, 0)->text(), "CF0");
  FinanceEditorWindow* margin = Edit(2);
  EXPECT_EQ(margin->windowTitle(), "Margin");
  EXPECT_EQ(margin->ButtonNamed("BCoef")->toolTip(), "Coeficient");
  // The keypad still works while they are open.
  Click(KeyId::B25);
  EXPECT_EQ(calc.Fn(), 0);
}

TEST_F(FinanceEditors, DigitsOnlyAndNumberFieldsFilterTyping) {
  FinanceEditorWindow* tvm = Edit(0);
  // From "3-6.0a" the digits-only field drops the minus, point and letter, giving "360"; in EPV
  // the comma and trailing minus are refused while the leading minus and the point stay, giving
  // "-1.52".
  TypeInto(tvm, "EPeriods", "3-6.0a");
  EXPECT_EQ(Field(tvm, "EPeriods"), "360");
  TypeInto(tvm, "EPV", "-1,5.2-");
  EXPECT_EQ(Field(tvm, "EPV"), "-1.52");
}

TEST_F(FinanceEditors, BadFieldOnCloseNamesItAndStoresNothing) {
  FinanceEditorWindow* tvm = Edit(0);
  TypeInto(tvm, "EFV", "250");
  // A lone minus gets past the typing filter but is not a number, so Close shows a box naming the
  // field by its label PV, keeps the window open, stores neither field (FV stays 0 though "250"
  // was valid) and focuses EPV.
  TypeInto(tvm, "EPV", "-");
  ExpectBox();
  tvm->close();
  EXPECT_EQ(boxText, "The field \"PV\" does not hold a number.");
  EXPECT_TRUE(tvm->isVisible());
  EXPECT_EQ(calc.Finance().fv, 0);
  EXPECT_EQ(tvm->focusWidget(), tvm->FieldEdit("EPV"));
  TypeInto(tvm, "EPV", "1000");
  ClickButton(tvm, "BClose");
  EXPECT_FALSE(tvm->isVisible());
  EXPECT_EQ(calc.Finance().fv, 250);
  EXPECT_EQ(calc.Finance().pv, 1000);
}

TEST_F(FinanceEditors, KeysPressedWhileOpenAreNotUndoneByClosing) {
  FinanceEditorWindow* tvm = Edit(0);
  TypeInto(tvm, "EFV", "7");
  // 500 PV on the keypad.
  Clicks({KeyId::B52, KeyId::B71, KeyId::B71, KeyId::B13});
  EXPECT_EQ(calc.Finance().pv, 500);
  EXPECT_EQ(Field(tvm, "EPV"), "500");
  tvm->close();
  EXPECT_EQ(calc.Finance().pv, 500);
  EXPECT_EQ(calc.Finance().fv, 7);
}

TEST_F(FinanceEditors, HandbookMortgageTypedIntoTheTvmEditor) {
  FinanceEditorWindow* tvm = Edit(0);
  const QImage beginCurrent = tvm->ButtonNamed("BBegin")->icon().pixmap(36, 20).toImage();
  ClickButton(tvm, "BEnd");
  EXPECT_FALSE(calc.Finance().begin);
  EXPECT_NE(tvm->ButtonNamed("BBegin")->icon().pixmap(36, 20).toImage(), beginCurrent);
  EXPECT_EQ(window.StatusText(), "Finance  End  Base:10  Fix    Alarm Off");
  TypeInto(tvm, "EInt_Year", "6");
  TypeInto(tvm, "EPeriods", "360");
  TypeInto(tvm, "EPV", "100000");
  // 6% a year at 12 periods a year is 0.5% a month; 100000 over 360 months paid at the end gives
  // 599.550525 a month, shown as -599.55 in the field and with six places on the display.
  ClickButton(tvm, "BPayment");
  EXPECT_EQ(Field(tvm, "EPayment"), "-599.55");
  EXPECT_EQ(window.DisplayText(), "-599.550525");
  // Paid for five years, rounded to the cent: what is still owed.
  TypeInto(tvm, "EPayment", "-599.55");
  TypeInto(tvm, "EPeriods", "60");
  ClickButton(tvm, "BFV");
  EXPECT_EQ(Field(tvm, "EFV"), "-93054.39");
}

TEST_F(FinanceEditors, CashFlowCellsTypedWithEnter) {
  FinanceEditorWindow* cf = Edit(1);
  QTableWidget* g = cf->Grid();
  auto typeCell = [&](int row, int column, const char* text) {
    g->setCurrentCell(row, column);
    // The previous cell's editor is only posted for deletion; flushing it here leaves findChild
    // just the new editor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the last editor
    g->editItem(g->item(row, column));
    auto* editor = g->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The cell editor commits on a queued call, late in a slow (sanitizer) build.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return g->currentRow() != row || g->currentColumn() != column; }, 2000));
  };
  typeCell(0, 1, "-1000");
  EXPECT_EQ(g->currentColumn(), 2);
  QTest::keyClick(g, Qt::Key_Return);  // an empty count is one period
  ASSERT_NE(g->item(0, 2), nullptr);
  EXPECT_EQ(g->item(0, 2)->text(), "1");
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->item(1, 0)->text(), "CF1");
  typeCell(1, 1, "600");
  g->item(1, 2)->setText("2");  // as a committed cell edit
  ClickButton(cf, "BClose");
  EXPECT_EQ(calc.Finance().cashFlows, (CashFlowList{{-1000, 1}, {600, 2}}));
}

TEST_F(FinanceEditors, CountBeyondThirtyTwoBitsIsRefusedNamingTheCell) {
  FinanceEditorWindow* cf = Edit(1);
  cf->Editor().Grid().SetCell(1, 1, "5");
  cf->Editor().Grid().SetCell(1, 2, "99999999999");
  ExpectBox();
  cf->close();
  EXPECT_EQ(boxText, "The count n of CF0 must be a number from -2147483648 to 2147483647.");
  EXPECT_TRUE(cf->isVisible());
  EXPECT_TRUE(calc.Finance().cashFlows.empty());
}

}  // namespace
}  // namespace orvane::ui
