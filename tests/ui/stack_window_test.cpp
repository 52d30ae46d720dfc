// The stack viewer beside the real window: it never keeps the keyboard from the
// calculator, opens beside it and wears the skin's colours.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "ui/shell/stack_window.h"
#include "window_fixture.h"

namespace orvane::ui {
namespace {

class StackViewer : public Window {
 protected:
  StackWindow* Open() {
    Type(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(window.Stack()->isVisible());
    return window.Stack();
  }
};

TEST_F(StackViewer, KeysTypedInItActOnTheCalculator) {
  StackWindow* stack = Open();
  for (Qt::Key k : {Qt::Key_4, Qt::Key_2, Qt::Key_Return, Qt::Key_3}) QTest::keyClick(stack, k);
  // The grid inside it, where a click lands, too.
  QTest::keyClick(stack->findChild<QTableWidget*>(), Qt::Key_Plus);
  EXPECT_EQ(calc.X(), 45);
  EXPECT_EQ(stack->Cell(1, 1), "45");
  QTest::keyClick(stack, Qt::Key_S, Qt::ControlModifier);  // Ctrl+S from the viewer hides it
  EXPECT_FALSE(stack->isVisible());
  EXPECT_FALSE(calc.State().stackViewVisible);
}

TEST_F(StackViewer, ClosedByItsOwnButtonItShowsAgainAtTheNextCtrlS) {
  StackWindow* stack = Open();
  stack->close();
  EXPECT_FALSE(calc.State().stackViewVisible);
  Type(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(stack->isVisible());
}

TEST_F(StackViewer, OpensBesideTheCalculator) {
  window.move(40, 30);
  const StackWindow* stack = Open();
  EXPECT_FALSE(stack->frameGeometry().intersects(window.frameGeometry()))
      << "viewer " << stack->frameGeometry().x() << "," << stack->frameGeometry().y();
  EXPECT_EQ(stack->y(), window.y());
}

TEST(StackViewerPlace, RightElseLeftElseOnTheScreen) {
  const QRect screen(0, 0, 1000, 800);
  const QSize size(285, 160);
  EXPECT_EQ(BesidePosition(QRect(100, 50, 380, 700), size, screen), QPoint(488, 50));
  EXPECT_EQ(BesidePosition(QRect(600, 50, 380, 700), size, screen), QPoint(307, 50));
  // Too narrow for either side: above or below, never over the keys.
  EXPECT_EQ(BesidePosition(QRect(200, 700, 700, 700), size, screen), QPoint(200, 532));
  EXPECT_EQ(BesidePosition(QRect(200, 0, 700, 500), size, screen), QPoint(200, 508));
  // The calculator fills the screen: the corner that hides the least of it.
  const QRect full(0, 0, 640, 480);
  const QPoint p = BesidePosition(QRect(100, 0, 540, 480), size, full);
  EXPECT_EQ(p, QPoint(0, 320));
  EXPECT_TRUE(full.contains(QRect(p, size)));
}

TEST_F(StackViewer, ValuesRightAlignedAllInViewInTheSkinsColours) {
  Clicks({KeyId::B53, KeyId::B85, KeyId::B43});
  StackWindow* stack = Open();
  auto* grid = stack->findChild<QTableWidget*>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->item(1, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
  EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
  EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
  EXPECT_LE(grid->rowViewportPosition(4) + grid->rowHeight(4), grid->viewport()->height());
  EXPECT_LE(grid->columnViewportPosition(1) + grid->columnWidth(1), grid->viewport()->width());
  // A blank part of a value cell (the values sit on the right) shows the tape's colour.
  const QImage shot = stack->grab().toImage();
  const QPoint inCell = grid->viewport()->mapTo(
      stack, QPoint(grid->columnViewportPosition(1) + 12,
                    grid->rowViewportPosition(2) + grid->rowHeight(2) / 2));
  EXPECT_EQ(shot.pixelColor(inCell).rgb(), window.CurrentSkin().secDisplayColor.rgb());
}

}  // namespace
}  // namespace orvane::ui
