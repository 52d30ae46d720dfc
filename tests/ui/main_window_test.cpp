// The real window, clicked and typed at as a user does, on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLocale>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>

#include "engine/calculator/full_calculator.h"
#include "qt_print.h"
#include "ui/shell/main_window.h"
#include "ui/shell/stack_window.h"
#include "window_fixture.h"

namespace orvane::ui {
namespace {

// 2 Enter 3 +: X holds 5, shown with a comma and six places, and the tape ends with the total
// line.
TEST_F(Window, TwoEnterThreePlus) {
  Clicks({KeyId::B62, KeyId::B85, KeyId::B63, KeyId::B74});
  EXPECT_EQ(window.DisplayText(), "5,000000");
  EXPECT_EQ(calc.X(), 5);
  const auto& lines = window.Tape()->Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().startsWith("Total:5"));
  EXPECT_EQ(window.StatusText(), "Scientific  Rad  Base:10  Fix    Alarm Off");
}

// 12 Enter 4 / divides Y by X: 12 / 4 = 3, as the same keys give on the keypad.
TEST_F(Window, KeyboardDrivesTheSameKeys) {
  Type(Qt::Key_1);
  Type(Qt::Key_2);
  Type(Qt::Key_Return);
  Type(Qt::Key_4);
  Type(Qt::Key_Slash);
  EXPECT_EQ(window.DisplayText(), "3,000000");
}

TEST_F(Window, FnChangesFacesAndCaptions) {
  const QString before = window.Button(KeyId::B84)->text();
  // A pixel of the face away from the caption: the level shows in the keys' colour.
  auto face = [this] {
    const QImage img = window.Button(KeyId::B12)->grab().toImage();
    return img.pixelColor(6, img.height() / 2);
  };
  const QColor level0 = face();
  Click(KeyId::B25);
  const QColor level1 = face();
  EXPECT_NE(level0, level1);
  EXPECT_EQ(before, "CE");
  EXPECT_EQ(window.Button(KeyId::B84)->text(), "CA");
  EXPECT_EQ(window.Button(KeyId::B81)->text(), "Graph");
  EXPECT_EQ(window.Button(KeyId::B81)->toolTip(), "Draw a function graphic");
  Click(KeyId::B25);
  EXPECT_NE(face(), level1);
  EXPECT_NE(face(), level0);
  Click(KeyId::B25);
  EXPECT_EQ(window.Button(KeyId::B84)->text(), "CE");
  EXPECT_EQ(face(), level0);
}

TEST_F(Window, ModePanel) {
  Click(KeyId::B15);
  EXPECT_TRUE(window.ModePanel()->isVisible());
  // While the mode panel is up the digit key B71 is disabled; in Integer mode BMode2 reads Hex and
  // BMode6 is disabled.
  EXPECT_FALSE(window.Button(KeyId::B71)->isEnabled());
  Click(KeyId::BMode3);
  EXPECT_FALSE(window.ModePanel()->isVisible());
  EXPECT_EQ(calc.Mode(), kModeInteger);
  EXPECT_TRUE(window.StatusText().startsWith("Integer"));
  Click(KeyId::B15);
  EXPECT_EQ(window.Button(KeyId::BMode2)->text(), "Hex");
  EXPECT_FALSE(window.Button(KeyId::BMode6)->isEnabled());
}

TEST_F(Window, OptionsPanel) {
  // 1.5 is entered; the display shows it with a comma until BDSPoint on the options panel switches
  // to a point, and the slider at 2 redraws it with two places.
  Clicks({KeyId::B61, KeyId::B72, KeyId::B52, KeyId::B85});
  Click(KeyId::B81);
  ASSERT_TRUE(window.OptionsPanel()->isVisible());
  Click(KeyId::BDSPoint);
  EXPECT_EQ(window.DisplayText(), "1.500000");
  Click(KeyId::BSci);
  EXPECT_TRUE(window.StatusText().contains("Sci"));
  window.DecimalsSlider()->setValue(2);
  EXPECT_EQ(window.DisplayText(), "1.50");
  Click(KeyId::BDeg);
  EXPECT_TRUE(window.StatusText().startsWith("Scientific  Deg"));
  Click(KeyId::BSettings);
  EXPECT_FALSE(window.OptionsPanel()->isVisible());
}

TEST_F(Window, CtrlSTogglesTheStackViewer) {
  Clicks({KeyId::B53, KeyId::B85, KeyId::B43});
  // Ctrl+S toggles the viewer, whose first row heads the column and whose next rows hold the
  // values, 9 above 6; the same key without Ctrl goes to the calculator instead.
  Type(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(window.Stack()->isVisible());
  EXPECT_EQ(window.Stack()->Cell(0, 1), "Real");
  EXPECT_EQ(window.Stack()->Cell(1, 1), "9");
  EXPECT_EQ(window.Stack()->Cell(2, 1), "6");
  Type(Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(window.Stack()->isVisible());
  Type(Qt::Key_S);  // plain S is Sto
  EXPECT_TRUE(calc.State().registerEntry.waiting);
}

TEST_F(Window, StackViewerWidensInComplexMode) {
  Type(Qt::Key_S, Qt::ControlModifier);
  Click(KeyId::B15);
  Click(KeyId::BMode8);
  EXPECT_EQ(window.Stack()->Cell(0, 2), "Imaginary");
  // Complex mode adds the Imaginary column, widening the viewer to 485 pixels.
  EXPECT_EQ(window.Stack()->width(), 485);
}

TEST_F(Window, ListingTextIsExact) {
  Clicks({KeyId::B62, KeyId::B85, KeyId::B63, KeyId::B74});
  window.CopyListing();
  // The date uses the running locale's short format, so the test holds on any day; the lines are
  // joined by CRLF and each starts with six spaces.
  const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
  const QString rule = "      " + QString(37, '_');
  const QString expected = QStringList{rule,
                                       "      Orvane2 Listing",
                                       "      " + date,
                                       rule,
                                       "       1    2                          Enter",
                                       "       2    3                          +",
                                       "       3   Total:5                          ",
                                       rule,
                                       "      End."}
                               .join("\r\n");
  EXPECT_EQ(QApplication::clipboard()->text(), expected);
}

TEST_F(Window, DoubleClickRecallsFromTheTape) {
  Clicks({KeyId::B62, KeyId::B85, KeyId::B63, KeyId::B74});
  TapeView* tape = window.Tape();
  const int n = static_cast<int>(tape->Lines().size());
  const int h = tape->height() / n;
  // The tape has three lines (2 Enter, 3 +, Total:5), each about h high; y = (n - 3) * h + h / 2
  // is the middle of the third line from the bottom, the "2" line. Recalling it pushes 2 into X
  // and lifts 5 into Y.
  QTest::mouseDClick(tape, Qt::LeftButton, Qt::NoModifier, QPoint(20, (n - 3) * h + h / 2));
  EXPECT_EQ(calc.X(), 2);
  EXPECT_EQ(calc.Y(), 5);
}

TEST_F(Window, WindowTakesTheSkinsSize) {
  EXPECT_EQ(window.size(), window.CurrentSkin().background.size());
  EXPECT_EQ(window.windowTitle(), "Orvane2");
  EXPECT_EQ(window.Button(KeyId::B11)->geometry(), window.CurrentSkin().keys[0]);
}

TEST_F(Window, EscapeClosesTheModeAndOptionsPanelsChangingNothing) {
  Type(Qt::Key_1);
  Type(Qt::Key_2);
  Click(KeyId::B15);
  ASSERT_TRUE(window.ModePanel()->isVisible());
  // Escape only hides the panel: the digit keys are enabled again and 12 is still an entry in
  // progress, shown as typed, until X is read as 12 later.
  Type(Qt::Key_Escape);
  EXPECT_FALSE(window.ModePanel()->isVisible());
  EXPECT_TRUE(window.Button(KeyId::B71)->isEnabled());
  EXPECT_EQ(window.DisplayText(), "12");
  Click(KeyId::B81);
  ASSERT_TRUE(window.OptionsPanel()->isVisible());
  Type(Qt::Key_Escape);
  EXPECT_FALSE(window.OptionsPanel()->isVisible());
  EXPECT_EQ(calc.X(), 12);
}

TEST_F(Window, AClickOnTheTapeLeavesNoMark) {
  Clicks({KeyId::B62, KeyId::B85, KeyId::B63, KeyId::B74});
  TapeView* tape = window.Tape();
  const QImage before = tape->grab().toImage();
  const int h = tape->height() / static_cast<int>(tape->Lines().size());
  // Clicks at the middle of the first and of the last line must leave the tape's picture
  // unchanged.
  QTest::mouseClick(tape, Qt::LeftButton, Qt::NoModifier, QPoint(20, h / 2));
  QTest::mouseClick(tape, Qt::LeftButton, Qt::NoModifier, QPoint(20, tape->height() - h / 2));
  EXPECT_EQ(tape->grab().toImage(), before);
}

// The first options-panel label whose text starts with Decimals, or null when there is none.
QLabel* DecimalsLabel(const MainWindow& window) {
  for (QLabel* l : window.OptionsPanel()->findChildren<QLabel*>())
    if (l->text().startsWith("Decimals")) return l;
  return nullptr;
}

TEST_F(Window, IntegerOptionsPanelTellsTheDecimalsInForce) {
  Clicks({KeyId::B15, KeyId::BMode3, KeyId::B81});
  ASSERT_NE(DecimalsLabel(window), nullptr);
  EXPECT_EQ(DecimalsLabel(window)->text(), "Decimals (0)");
  EXPECT_EQ(window.DecimalsSlider()->value(), 0);
  EXPECT_FALSE(window.DecimalsSlider()->isEnabled());
  // BSettings closes the panel before the mode change; reopened in Float mode, the label shows 6
  // again.
  Clicks({KeyId::BSettings, KeyId::B15, KeyId::BMode4, KeyId::B81});  // Float: back to 6
  EXPECT_EQ(DecimalsLabel(window)->text(), "Decimals (6)");
}

// A press, a move with the button held, a release: the window drags from its surface
// (here the options panel's) but never from the disabled slider.
TEST_F(Window, TheDisabledSliderDoesNotDragTheWindow) {
  Clicks({KeyId::B15, KeyId::BMode3, KeyId::B81});
  // A press on the widget, a move of (60, 40) in global coordinates sent to the window with the
  // left button held, then a release; it returns how far the window moved and moves it back, so
  // both drags start from the same place.
  auto drag = [this](QWidget* from, QPoint at) {
    const QPoint start = window.pos();
    QTest::mousePress(from, Qt::LeftButton, Qt::NoModifier, at);
    const QPointF global = from->mapToGlobal(QPointF(at)) + QPointF(60, 40);
    QMouseEvent move(QEvent::MouseMove, window.mapFromGlobal(global), global, Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    QTest::mouseRelease(from, Qt::LeftButton, Qt::NoModifier, at);
    const QPoint moved = window.pos() - start;
    window.move(start);
    return moved;
  };
  QSlider* slider = window.DecimalsSlider();
  EXPECT_EQ(drag(slider, slider->rect().center()), QPoint(0, 0));
  // A point 4 pixels inside the panel's bottom-left corner is bare panel surface, so the window
  // follows the move exactly.
  EXPECT_EQ(drag(window.OptionsPanel(), QPoint(4, window.OptionsPanel()->height() - 4)),
            QPoint(60, 40));
}

// The rows of the caption's ink, left to right, split where a column has none.
struct Ink {
  int left, right, top, bottom;
  double Middle() const { return (top + bottom) / 2.0; }
  int Height() const { return bottom - top + 1; }
};
// A pixel is ink when its red, green and blue differences from the blank picture sum to 90 or
// more. Inked columns join the current run, a blank column ends it, and each run's top and bottom
// grow to cover its columns; inked columns 3 to 5, blank 6, inked 7 and 8 give runs 3–5 and 7–8.
std::vector<Ink> InkRuns(const QImage& with, const QImage& without) {
  std::vector<Ink> runs;
  bool in = false;
  for (int x = 0; x < with.width(); ++x) {
    int top = -1, bottom = -1;
    for (int y = 0; y < with.height(); ++y) {
      const QColor a = with.pixelColor(x, y), b = without.pixelColor(x, y);
      const int diff = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                       std::abs(a.blue() - b.blue());
      if (diff < 90) continue;
      if (top < 0) top = y;
      bottom = y;
    }
    if (top < 0) {
      in = false;
      continue;
    }
    if (!in) runs.push_back({x, x, top, bottom});
    Ink& r = runs.back();
    r.right = x;
    r.top = std::min(r.top, top);
    r.bottom = std::max(r.bottom, bottom);
    in = true;
  }
  return runs;
}

// "e  ̽" and "10  ̽" (a combining x above over a blank) draw as the base with a raised,
// readable x beside it, not as a stray mark.
TEST_F(Window, PowerCaptionsDrawARaisedX) {
  for (KeyId key : {KeyId::B21, KeyId::B23}) {
    SkinButton* b = window.Button(key);
    const QString caption = b->text();
    ASSERT_TRUE(caption.endsWith(QChar(0x033D))) << caption.toStdString();
    // The key is grabbed with its caption and then blank, and the caption is restored, so only the
    // caption's pixels differ between the two pictures.
    const QImage with = b->grab().toImage();
    b->setText("");
    const QImage without = b->grab().toImage();
    b->setText(caption);
    const std::vector<Ink> runs = InkRuns(with, without);
    ASSERT_GE(runs.size(), 2u) << caption.toStdString();
    // The last run is the x, the one before it the base's last glyph.
    const Ink& power = runs.back();
    const Ink& base = runs[runs.size() - 2];
    // The x is at least 40% of the base's height, its bottom lies above the base's middle (y grows
    // downward), and its gap from the base is no wider than the base.
    EXPECT_GE(power.Height() * 10, base.Height() * 4) << caption.toStdString();
    EXPECT_LT(power.bottom, base.Middle()) << caption.toStdString();  // raised
    EXPECT_LE(power.left - base.right, base.right - base.left) << caption.toStdString();
  }
}

}  // namespace
}  // namespace orvane::ui
