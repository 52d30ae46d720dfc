// The main window's error boxes, mode mark, tape marks and status line, on the real window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "ui/shell/legible.h"
#include "ui/shell/message_box.h"
#include "ui/shell/window_shape.h"
#include "window_fixture.h"

namespace orvane::ui {
namespace {

struct SeenBox {
  QString text;
  QSize size;
  QColor background, textColor;
};

// Answers the next message box once it is up and tells what it showed.
void CloseNextBox(SeenBox& seen) {
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return ADD_FAILURE() << "no message box";
    seen = {box->text(), box->size(), box->palette().color(QPalette::Window),
            box->palette().color(QPalette::WindowText)};
    box->accept();
  });
}

TEST_F(Window, AnUncaughtFaultReadsAsTheCalculatorsMessageInTheSkinsColours) {
  // 0 to the power −1: the key leaves the fault to a box.
  for (Qt::Key k : {Qt::Key_0, Qt::Key_Return, Qt::Key_1, Qt::Key_Space}) Type(k);
  EXPECT_EQ(window.DisplayText(), "-1");
  SeenBox seen;
  CloseNextBox(seen);
  Type(Qt::Key_F3);
  EXPECT_EQ(seen.text, "Division by zero");
  EXPECT_LE(seen.size.width(), window.width());
  EXPECT_EQ(seen.background, window.CurrentSkin().secDisplayColor);
  EXPECT_EQ(seen.textColor, window.CurrentSkin().displayFontColor);
  // The entry was ended by the key: X as it stands, not the digits typed.
  EXPECT_EQ(window.DisplayText(), "-1,000000");
  EXPECT_EQ(calc.X(), -1);
}

TEST_F(Window, ALongMessageWrapsWithinTheCalculatorsWidth) {
  SeenBox seen;
  CloseNextBox(seen);
  ShowMessage(&window, window.CurrentSkin(), QMessageBox::Information,
              QString("A message far longer than any calculator is wide, ").repeated(6));
  EXPECT_GT(seen.size.width(), 100);
  EXPECT_LE(seen.size.width(), window.width());
}

TEST_F(Window, TheModePanelMarksTheCurrentMode) {
  Click(KeyId::B15);
  for (int n = 1; n <= 8; ++n)
    EXPECT_EQ(window.Button(ModeButton(n))->Active(), n == 1) << n;
  Click(KeyId::BMode8);  // Complex
  Click(KeyId::B15);
  EXPECT_TRUE(window.Button(KeyId::BMode8)->Active());
  EXPECT_FALSE(window.Button(KeyId::BMode1)->Active());
}

TEST_F(Window, TheTapeShowsThatOlderLinesExist) {
  EXPECT_FALSE(window.Tape()->MoreAbove());
  const int visible = calc.GetTape().VisibleCount();
  for (int i = 0; i < visible; ++i) {
    Type(Qt::Key_2);
    Type(Qt::Key_Return);
    Type(Qt::Key_Plus);
  }
  EXPECT_TRUE(window.Tape()->MoreAbove());
  EXPECT_FALSE(window.Tape()->MoreBelow());
  Type(Qt::Key_Up);  // scrolled back: newer lines below
  EXPECT_TRUE(window.Tape()->MoreBelow());
  // The mark shows: the top line's right corner differs from a tape without it.
  const QImage marked = window.Tape()->grab().toImage();
  window.Tape()->SetMore(false, true);
  const QImage plain = window.Tape()->grab().toImage();
  EXPECT_NE(marked, plain);
}

TEST_F(Window, TheStatusLineIsLegible) {
  const Skin& skin = window.CurrentSkin();
  QLabel* status = window.findChild<QLabel*>("LMode");
  ASSERT_NE(status, nullptr);
  const QColor under = MeanColor(skin.background, status->geometry());
  EXPECT_GE(ContrastRatio(status->palette().color(QPalette::WindowText), under), 4.5);
  EXPECT_GE(status->font().pointSize(), skin.secDisplayFontSize - 1);
}

TEST(Legible, KeepsAReadableColourElseBlackOrWhite) {
  const struct {
    QColor wanted, background, expected;
  } cases[] = {
      {Qt::white, Qt::black, Qt::white},
      {QColor(90, 90, 90), QColor(70, 70, 70), Qt::white},     // grey on dark grey
      {QColor(200, 200, 200), QColor(230, 230, 230), Qt::black},  // pale on light
      {QColor(), QColor(20, 20, 60), Qt::white},                // no colour given
  };
  for (const auto& c : cases)
    EXPECT_EQ(LegibleOn(c.wanted, c.background), c.expected) << c.wanted.name().toStdString();
  EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
}

}  // namespace
}  // namespace orvane::ui

namespace orvane::ui {
namespace {

// The window painted at the common screen scales: the skin fills it and the display's
// digits are there (at 2x they once were not).
TEST_F(Window, PaintsAtEveryScreenScale) {
  for (Qt::Key k : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4}) Type(k);
  const QRect display = window.findChild<QWidget*>("EDisplay")->geometry();
  for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
    SCOPED_TRACE(ratio);
    QPixmap shot(window.size() * ratio);
    shot.setDevicePixelRatio(ratio);
    shot.fill(Qt::transparent);
    window.render(&shot);
    const QImage img = shot.toImage();
    const QColor back = window.CurrentSkin().mainDisplayColor;
    int ink = 0;
    const QRect area(display.topLeft() * ratio, display.size() * ratio);
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (ContrastRatio(img.pixelColor(x, y), back) > 3) ++ink;
    EXPECT_GT(ink, 20 * ratio * ratio) << "no digits on the display";
  }
}

TEST(WindowShape, TheOutlineIsSoftAndTheOutsideClear) {
  QImage bmp(20, 20, QImage::Format_RGB32);
  bmp.fill(kSkinTransparent);
  for (int y = 5; y < 15; ++y)
    for (int x = 5; x < 15; ++x) bmp.setPixelColor(x, y, QColor(10, 120, 200));
  const QImage shaped = ShapedBackground(bmp);
  EXPECT_EQ(qAlpha(shaped.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(shaped.pixel(10, 10)), 255);
  const int corner = qAlpha(shaped.pixel(5, 5)), edge = qAlpha(shaped.pixel(10, 5));
  EXPECT_GT(corner, 0);
  EXPECT_LT(corner, edge);
  EXPECT_LT(edge, 255);
  const QBitmap mask = OutlineMask(bmp);
  EXPECT_EQ(mask.size(), bmp.size());

  const QPixmap twice = ForPixelRatio(bmp, 2);
  EXPECT_EQ(twice.size(), QSize(40, 40));
  EXPECT_EQ(twice.devicePixelRatio(), 2);
  EXPECT_EQ(ForPixelRatio(bmp, 1).size(), QSize(20, 20));
}

}  // namespace
}  // namespace orvane::ui
