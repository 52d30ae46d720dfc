// The statistics window and the data editor as a user works them: opened from the keys,
// pages, fit method, estimates, wheel, drag, flick, printing, and the editor's rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "engine/stats/stat_keys.h"
#include "ui/stats/edit_stat_window.h"
#include "ui/stats/statistic_window.h"
#include "window_fixture.h"

namespace orvane::ui {
namespace {

class StatisticsWindow : public Window {
 protected:
  // Replaces the calculator's statistics samples outright; each test calls it before OpenReg, so
  // the window opens on these values.
  void Samples(std::vector<stats::Real> xs, std::vector<stats::Real> ys) {
    calc.Statistics().Replace(xs, ys);
  }
  // Stat/Eco at Fn 2, then "Reg".
  StatisticWindow* OpenReg() {
    // Pressed straight on the engine and ahead of the key clicks, so the point is already chosen
    // when the window first fills its fields.
    calc.Press(KeyId::BDSPoint);  // "." as the point, as the expectations are written
    Clicks({KeyId::B15, KeyId::BMode4, KeyId::B25, KeyId::B25, KeyId::B31});
    // Null here means the key sequence did not open the window; EXPECT rather than ASSERT is used
    // because gtest's fatal assertions only work in functions returning void, so each caller
    // asserts on the result itself.
    StatisticWindow* s = window.Statistics();
    EXPECT_NE(s, nullptr);
    if (s) {
      EXPECT_TRUE(s->isVisible());
    }
    return s;
  }
  // Clearing first makes the typed text replace the field's contents, and keyClicks sends each
  // character as a key event, so the field reacts as to typing; the estimate test relies on this
  // to get EY from EX.
  void TypeInto(QLineEdit* e, const QString& text) {
    e->clear();
    QTest::keyClicks(e, text);
  }
};

TEST_F(StatisticsWindow, RegOpensTheRegressionPageWithTheFit) {
  Samples({1, 2, 3}, {2, 4, 6});
  // Two decimals is why the fields below read "2.00" and "1.00".
  calc.SetDecimals(2);
  StatisticWindow* s = OpenReg();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->windowTitle(), "Statistic");
  EXPECT_EQ(s->Pages()->currentIndex(), 0);
  EXPECT_EQ(s->Pages()->tabText(0), "Regression");
  // Mean of x {1,2,3} is 2; y is exactly 2x, so correlation is 1 and the fit reads Y=2X.
  EXPECT_EQ(s->FieldText("EMean1"), "2.00");
  EXPECT_EQ(s->FieldText("ECorrelationFactor"), "1.00");
  EXPECT_EQ(s->Regression().FitTitle(), "Y=2X");
  EXPECT_TRUE(s->Button("BEdit")->isVisible());
  // The plot is opaque everywhere: its transparent background paints black.
  const QImage& img = s->PlotImage();
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.format(), QImage::Format_ARGB32_Premultiplied);
  // A pixel two in from the top-right corner checks that the background, not just the curve, is
  // fully opaque.
  EXPECT_EQ(qAlpha(img.pixel(img.width() - 2, 2)), 255);
  // A second press shows the same window.
  Clicks({KeyId::B31});
  // The same pointer shows that a second Reg press reuses the window instead of building another.
  EXPECT_EQ(window.Statistics(), s);
}

TEST_F(StatisticsWindow, FitMethodAndEstimates) {
  // y = 2·x^1.5 exactly: 1→2, 4→2·8=16, 9→2·27=54, so the power fit is Y=2x^1.5.
  Samples({1, 4, 9}, {2, 16, 54});
  calc.SetDecimals(2);
  StatisticWindow* s = OpenReg();
  ASSERT_NE(s, nullptr);
  // Set to 3 first so the power fit can be seen forcing it back to 2 and disabling the box.
  s->Coefficients()->setValue(3);
  s->Radio("RBPower")->click();
  EXPECT_EQ(s->Coefficients()->value(), 2);
  EXPECT_FALSE(s->Coefficients()->isEnabled());
  EXPECT_EQ(s->Regression().FitTitle(), "Y=2x^1.5");
  TypeInto(s->Edit("EX"), "4");
  // Forward estimate: 2·4^1.5 = 16; the next step runs it backwards, 54 giving x = 9.
  EXPECT_EQ(s->FieldText("EY"), "16.00");
  TypeInto(s->Edit("EY"), "54");
  EXPECT_EQ(s->FieldText("EX"), "9.00");
  s->Radio("RBPolynomial")->click();
  EXPECT_TRUE(s->Coefficients()->isEnabled());
}

TEST_F(StatisticsWindow, WheelDragAndFlickMoveThePlotWindow) {
  Samples({1, 2, 3}, {2, 4, 6});
  StatisticWindow* s = OpenReg();
  ASSERT_NE(s, nullptr);
  PlotView* plot = s->Plot();
  const stats::PlotWindow before = s->Regression().Window();
  const QPointF at(plot->width() / 2.0, plot->height() / 2.0);
  QWheelEvent none(at, plot->mapToGlobal(at), QPoint(), QPoint(0, 0), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  // A zero delta must leave the window exactly as it was.
  QApplication::sendEvent(plot, &none);
  EXPECT_EQ(s->Regression().Window(), before);
  QWheelEvent in(at, plot->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                 Qt::NoScrollPhase, false);
  QApplication::sendEvent(plot, &in);
  const stats::PlotWindow zoomed = s->Regression().Window();
  // One notch of 120 zooms in: the new x span is 0.8 of the old one.
  EXPECT_NEAR(static_cast<double>((zoomed.xmax - zoomed.xmin) / (before.xmax - before.xmin)), 0.8,
              1e-9);
  // A slow drag moves by what the mouse moved.
  qint64 clock = 1000;
  // The window reads time through now, so the test sets the press-to-release interval itself; 500
  // ms makes this a slow drag rather than a flick.
  s->now = [&] { return clock; };
  QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  clock += 500;
  QMouseEvent move(QEvent::MouseMove, QPointF(110, 100), plot->mapToGlobal(QPointF(110, 100)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(plot, &move);
  QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, QPoint(110, 100));
  const stats::PlotWindow dragged = s->Regression().Window();
  // Dragging 10 px to the right moves the view so xmin decreases.
  EXPECT_LT(dragged.xmin, zoomed.xmin);
  // A flick released in the press's own millisecond still ends, with a usable window.
  QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, QPoint(140, 100));
  EXPECT_TRUE(stats::Usable(s->Regression().Window()));
  EXPECT_LT(s->Regression().Window().xmin, dragged.xmin);
}

TEST_F(StatisticsWindow, NotEnoughDataAndTheDistributionPage) {
  // Two samples are too few for the fit, so the plot shows a message instead of a curve.
  Samples({1, 2}, {3, 4});
  StatisticWindow* s = OpenReg();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Regression().PlotMessage(), "Not enough Data");
  s->Pages()->setCurrentIndex(1);
  EXPECT_FALSE(s->Button("BEdit")->isVisible());
  EXPECT_EQ(s->Families()->currentText(), "Normal");
  EXPECT_EQ(s->FieldText("EQResult"), "1.644854");
  EXPECT_EQ(s->FieldText("fEdit"), "0.398942");
  s->Families()->setCurrentIndex(2);
  // setCurrentIndex does not emit activated, which Qt only sends for user choices, so the test
  // emits it to run the handler a user's pick would.
  emit s->Families()->activated(2);
  EXPECT_EQ(s->FieldText("LFirstParameter"), "λ");
  // Family index 2 has one parameter, labelled λ, so the second field is hidden.
  EXPECT_FALSE(s->Edit("ESecondParam")->isVisible());
  TypeInto(s->Edit("EFirstParam"), "-1");
  // A parameter of -1 is rejected: the plot shows a message and the mean shows "-".
  EXPECT_EQ(s->Distribution().PlotMessage(), "Invalide parameter");
  EXPECT_EQ(s->FieldText("EMean"), "-");
  s->Radio("RBCDF")->click();
  EXPECT_EQ(s->Distribution().Kind(), stats::CurveKind::CDF);
  // Leaving and coming back starts again from Normal.
  s->Pages()->setCurrentIndex(0);
  s->Pages()->setCurrentIndex(1);
  // Leaving the page resets the family to index 0, Normal.
  EXPECT_EQ(s->Distribution().Family(), 0);
}

TEST_F(StatisticsWindow, PrintsToPdf) {
  Samples({1, 2, 3}, {2, 4, 6});
  StatisticWindow* s = OpenReg();
  ASSERT_NE(s, nullptr);
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("stat.pdf"));
  // The file's magic "%PDF-" and a size over 1000 bytes show that content was drawn; docName shows
  // PrintOn set the document name.
  s->PrintOn(printer);
  QFile pdf(dir.filePath("stat.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_GT(pdf.size(), 1000);
  EXPECT_EQ(printer.docName(), "Print Function");
}

TEST_F(StatisticsWindow, TinySizesStayFinite) {
  Samples({1, 2, 3}, {2, 4, 6});
  StatisticWindow* s = OpenReg();
  ASSERT_NE(s, nullptr);
  // Lowering the minimum lets resize(1,1) take effect.
  s->Plot()->setMinimumSize(1, 1);
  s->Plot()->resize(1, 1);
  EXPECT_FALSE(s->Regression().Wheel(120, false, 0, 0, 0, 0));
  const QPointF at(0, 0);
  // Shift with deltas of ±1, 0 and ±120 on a 1×1 plot; each must leave the window usable.
  for (int delta : {1, -1, 0, 120, -120}) {
    QWheelEvent e(at, s->Plot()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(s->Plot(), &e);
    EXPECT_TRUE(stats::Usable(s->Regression().Window()));
  }
}

class DataEditor : public Window {
 protected:
  // The editor is built on the same calc and parented to the main window but never run modally;
  // tests drive it through Fill and done.
  EditStatWindow editor{calc, &window};
  void SetCell(int row, int column, const QString& text) {
    // The table takes ownership of the new item.
    editor.Grid()->setItem(row, column, new QTableWidgetItem(text));
  }
};

TEST_F(DataEditor, RowsStoreOnCloseAndRefillOnOpen) {
  editor.Fill();
  EXPECT_EQ(editor.windowTitle(), "Edit Statitic data");
  EXPECT_EQ(editor.Grid()->rowCount(), 1);
  EXPECT_EQ(editor.Grid()->verticalHeaderItem(0)->text(), "Data 1");
  editor.Grid()->setRowCount(3);
  SetCell(0, 0, "1");
  SetCell(0, 1, "2");
  SetCell(1, 1, "7");
  SetCell(2, 0, "3");
  // With quiet set, a bad cell's message is read through LastMessage, as the paste test does.
  editor.SetQuiet(true);
  editor.done(QDialog::Accepted);
  // Row 1 has a Y but no X and is dropped; row 2 has an X and no Y, which is stored as 0: x {1,3},
  // y {2,0}.
  EXPECT_EQ(calc.Statistics().Samples().x, (std::vector<stats::Real>{1, 3}));
  EXPECT_EQ(calc.Statistics().Samples().y, (std::vector<stats::Real>{2, 0}));
  // Refilling gives the two stored rows plus one empty row for entry, which is why an empty store
  // shows a single row.
  editor.Fill();
  ASSERT_EQ(editor.Grid()->rowCount(), 3);
  EXPECT_EQ(editor.Grid()->verticalHeaderItem(2)->text(), "Data 3");
  EXPECT_EQ(editor.Grid()->item(1, 0)->text(), "3");
}

TEST_F(DataEditor, EnterAdvancesAndAppends) {
  editor.Fill();
  editor.show();
  editor.Grid()->setCurrentCell(0, 0);
  QTest::keyClick(editor.Grid(), Qt::Key_Return);
  EXPECT_EQ(editor.Grid()->currentColumn(), 0);  // an empty X keeps the cursor
  SetCell(0, 0, "5");
  QTest::keyClick(editor.Grid(), Qt::Key_Return);
  // With X filled, Enter moves to Y; Enter on the last row's Y then appends a row and moves to it.
  EXPECT_EQ(editor.Grid()->currentColumn(), 1);
  QTest::keyClick(editor.Grid(), Qt::Key_Return);
  EXPECT_EQ(editor.Grid()->rowCount(), 2);
  EXPECT_EQ(editor.Grid()->currentRow(), 1);
  EXPECT_EQ(editor.Grid()->verticalHeaderItem(1)->text(), "Data 2");
  // Insert and delete keep the row headers numbered from "Data 1".
  editor.InsertRow();
  EXPECT_EQ(editor.Grid()->rowCount(), 3);
  EXPECT_EQ(editor.Grid()->verticalHeaderItem(2)->text(), "Data 3");
  editor.DeleteRow();
  EXPECT_EQ(editor.Grid()->rowCount(), 2);
  editor.SetQuiet(true);
  editor.done(QDialog::Accepted);
}

TEST_F(DataEditor, PastedBlockAndABadCellThatKeepsTheWindowOpen) {
  editor.Fill();
  editor.show();
  editor.Grid()->setCurrentCell(0, 0);
  // Three tab-separated rows pasted at (0,0) fill rows 0–2 and leave one empty row: four in all.
  QApplication::clipboard()->setText("1\t10\n2\t20\n3\tabc\n");
  QTest::keyClick(editor.Grid(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(editor.Grid()->rowCount(), 4);
  editor.SetQuiet(true);
  editor.done(QDialog::Accepted);
  // The bad cell keeps the dialog open, stores nothing and puts the cursor on its row; once it is
  // fixed, done closes and stores three samples.
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(editor.LastMessage(), "Data 3: \"abc\" is not a number.");
  EXPECT_EQ(editor.Grid()->currentRow(), 2);
  EXPECT_EQ(calc.Statistics().Count(), 0);
  SetCell(2, 1, "30");
  editor.done(QDialog::Accepted);
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(calc.Statistics().Count(), 3);
}

TEST_F(DataEditor, ResetEmptiesTheGridAndTheAccumulator) {
  calc.Statistics().Replace(std::vector<stats::Real>{1, 2}, std::vector<stats::Real>{3, 4});
  editor.Fill();
  editor.ResetData();
  EXPECT_EQ(editor.Grid()->rowCount(), 1);
  // ResetData clears the accumulator at once, before done is called.
  EXPECT_EQ(calc.Statistics().Accumulator().Count, 0);
  editor.SetQuiet(true);
  editor.done(QDialog::Accepted);
  EXPECT_EQ(calc.Statistics().Count(), 0);
}

}  // namespace
}  // namespace orvane::ui
