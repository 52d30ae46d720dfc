// The real window, clicked and typed at as a user does, on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLocale>
#include <QTest>

#include "engine/calculator/full_calculator.h"
#include "qt_print.h"
#include "ui/shell/main_window.h"
#include "ui/shell/stack_window.h"

namespace orvane::ui {
namespace {

class Window : public ::testing::Test {
 protected:
  FullCalculator calc;
  MainWindow window{calc, ORVANE_SKIN_ROOT};
  void SetUp() override {
    window.ApplySkin("Default");
    window.show();
  }
  void Click(KeyId k) {
    SkinButton* b = window.Button(k);
    ASSERT_NE(b, nullptr) << KeyName(k);
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void Clicks(std::initializer_list<KeyId> keys) {
    for (KeyId k : keys) Click(k);
  }
  void Type(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&window, key, mods);
  }
};

TEST_F(Window, TwoEnterThreePlus) {
  Clicks({KeyId::B62, KeyId::B85, KeyId::B63, KeyId::B74});
  EXPECT_EQ(window.DisplayText(), "5,000000");
  EXPECT_EQ(calc.X(), 5);
  const auto& lines = window.Tape()->Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().startsWith("Total:5"));
  EXPECT_EQ(window.StatusText(), "Scientific  Rad  Base:10  Fix    Alarm Off");
}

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
  EXPECT_EQ(window.Stack()->width(), 485);
}

TEST_F(Window, ListingTextIsExact) {
  Clicks({KeyId::B62, KeyId::B85, KeyId::B63, KeyId::B74});
  window.CopyListing();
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
  QTest::mouseDClick(tape, Qt::LeftButton, Qt::NoModifier, QPoint(20, (n - 3) * h + h / 2));
  EXPECT_EQ(calc.X(), 2);
  EXPECT_EQ(calc.Y(), 5);
}

TEST_F(Window, WindowTakesTheSkinsSize) {
  EXPECT_EQ(window.size(), window.CurrentSkin().background.size());
  EXPECT_EQ(window.windowTitle(), "Orvane2");
  EXPECT_EQ(window.Button(KeyId::B11)->geometry(), window.CurrentSkin().keys[0]);
}

}  // namespace
}  // namespace orvane::ui
