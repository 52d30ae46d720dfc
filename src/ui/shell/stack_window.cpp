/*
 * Shows the calculator's four stack levels in a tool window's table. Column 0 holds the bold row
 * labels: "Stack", then X, Y, Z, T. Column 1 holds the real parts, and column 2 the imaginary
 * parts while the complex stack is in use. Refresh rewrites the header cells and values and sets
 * the window's width. SetLook recolours and re-fonts the table, then FitRows sets its rows and the
 * window's fixed height to match. Keys pressed on the window or its grid leave through KeyTyped,
 * and a close emits Closed. BesidePosition picks a spot for such a window next to the calculator.
 */
#include "ui/shell/stack_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace orvane::ui {

namespace {
// The layout margin on every side; it is counted twice in the fixed height.
constexpr int kMargin = 2;
constexpr int kGap = 8;  // between the calculator and the viewer
}  // namespace

StackWindow::StackWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName("TFStack");
  setWindowTitle("Stack");
  setAutoFillBackground(true);
  // Five rows: the header row and the four levels.
  grid_ = new QTableWidget(5, 2, this);
  grid_->setObjectName("SGStack");
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  // The last column takes whatever width is left, even with the header hidden.
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setFocusPolicy(Qt::NoFocus);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->setFrameShape(QFrame::NoFrame);
  // The window is sized to its five rows: a scroll bar would only hide a value.
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Nor does it search its cells as a key is typed: every key is the calculator's.
  grid_->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->addWidget(grid_);
  // Rows 1 to 4 match Refresh, which puts level 0 in row 1.
  const char* rows[5] = {"Stack", "X", "Y", "Z", "T"};
  for (int r = 0; r < 5; ++r) {
    auto* item = new QTableWidgetItem(rows[r]);
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
    grid_->setItem(r, 0, item);
  }
  FitRows();
  // 285 is also the width Refresh gives when only real values show.
  resize(285, height());
}

void StackWindow::FitRows() {
  // The row height is the font's line height plus 10: a 16 px line gives rows of 26 and a window
  // height of 5 * 26 + 4 = 134.
  const int row = QFontMetrics(grid_->font()).height() + 10;
  // The minimum is set first, so rows for a small font are not held up by an older, larger
  // minimum.
  grid_->verticalHeader()->setMinimumSectionSize(row);
  grid_->verticalHeader()->setDefaultSectionSize(row);
  for (int r = 0; r < 5; ++r) grid_->setRowHeight(r, row);
  // A fixed height keeps the window exactly five rows tall.
  setFixedHeight(5 * row + 2 * kMargin);
}

void StackWindow::SetLook(const QColor& background, const QColor& text, const QFont& font) {
  QPalette p = palette();
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button})
    p.setColor(role, background);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(role, text);
  setPalette(p);
  grid_->setPalette(p);
  QColor lines = text;
  // Grid lines use the text colour at alpha 70 of 255, so they stay faint on any background.
  lines.setAlpha(70);
  // HexArgb keeps that alpha in the style sheet.
  grid_->setStyleSheet(QString("QTableWidget { gridline-color: %1; }").arg(lines.name(QColor::HexArgb)));
  grid_->setFont(font);
  for (int r = 0; r < grid_->rowCount(); ++r)
    for (int c = 0; c < grid_->columnCount(); ++c)
      if (auto* item = grid_->item(r, c)) {
        QFont f = font;
        // Each cell keeps its own weight: the labels stay bold and the values stay normal.
        f.setBold(item->font().bold());
        item->setFont(f);
      }
  // A new font can change the line height, so the rows and window height are fitted again.
  FitRows();
}

void StackWindow::Refresh(const Calculator& calc) {
  const bool complex = calc.ComplexStackInUse();
  // Dropping back to 2 columns removes the imaginary column and its cells.
  grid_->setColumnCount(complex ? 3 : 2);
  grid_->setColumnWidth(0, 70);
  grid_->setColumnWidth(1, 200);
  if (complex) grid_->setColumnWidth(2, 200);
  // The third column adds 200 to the window's width, the same as its column width.
  setFixedWidth(complex ? 485 : 285);
  // The header cells are rebuilt on every refresh with the current grid font; setItem replaces any
  // previous item in that cell.
  auto bold = [this](int row, int col, const char* text) {
    auto* item = new QTableWidgetItem(text);
    QFont f = grid_->font();
    f.setBold(true);
    item->setFont(f);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid_->setItem(row, col, item);
  };
  auto value = [this](int row, int col, const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFont(grid_->font());
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid_->setItem(row, col, item);
  };
  bold(0, 1, "Real");
  if (complex) bold(0, 2, "Imaginary");
  for (int level = 0; level < 4; ++level) {
    // Level 0 (X) goes in row 1 and level 3 (T) in row 4.
    value(level + 1, 1, calc.StackViewText(level));
    if (complex) value(level + 1, 2, calc.StackViewImaginaryText(level));
  }
}

QString StackWindow::Cell(int row, int column) const {
  auto* item = grid_->item(row, column);
  // A cell with no item, such as column 2 before the complex stack is used, reads as empty.
  return item ? item->text() : QString();
}

void StackWindow::keyPressEvent(QKeyEvent* e) {
  // The key is accepted, so it does not travel on to a parent widget.
  emit KeyTyped(e);
  e->accept();
}

bool StackWindow::eventFilter(QObject* watched, QEvent* e) {
  // Returning true keeps the table from acting on the key itself.
  if (watched == grid_ && e->type() == QEvent::KeyPress) {
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

void StackWindow::closeEvent(QCloseEvent* e) {
  e->accept();
  emit Closed();
}

QPoint BesidePosition(const QRect& main, const QSize& size, const QRect& screen) {
  // The upper bound is raised to screen.top() when the window is taller than the screen, because
  // std::clamp needs low <= high; the window then sits at the top.
  const int top = std::clamp(main.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - size.height()));
  // The horizontal spot is clamped the same way and is used only below or above the calculator.
  const int left = std::clamp(main.left(), screen.left(),
                              std::max(screen.left(), screen.right() + 1 - size.width()));
  // QRect::right() is left + width - 1, hence the +1s. For example, with a screen spanning
  // 0..1919, a main right edge at 1000 and a width of 285: 1000 + 8 + 285 = 1293 <= 1920, so x =
  // 1009.
  if (main.right() + kGap + size.width() <= screen.right() + 1)
    return {main.right() + 1 + kGap, top};
  // With main.left() at 300: 300 - 8 - 285 = 7 >= 0, so the window goes at x = 7.
  if (main.left() - kGap - size.width() >= screen.left())
    return {main.left() - kGap - size.width(), top};
  // A screen too narrow for either side: below or above the calculator.
  if (main.bottom() + kGap + size.height() <= screen.bottom() + 1)
    return {left, main.bottom() + 1 + kGap};
  if (main.top() - kGap - size.height() >= screen.top())
    return {left, main.top() - kGap - size.height()};
  // No free side at all: the corner of the screen that covers the least of the calculator.
  QPoint best;
  qint64 leastCovered = -1;
  // The strict < below keeps the first of equal corners, so bottom-right wins ties.
  for (const QPoint corner :
       {QPoint(screen.right() + 1 - size.width(), screen.bottom() + 1 - size.height()),
        QPoint(screen.left(), screen.bottom() + 1 - size.height()),
        QPoint(screen.right() + 1 - size.width(), screen.top()), screen.topLeft()}) {
    // A window larger than the screen is held at the screen's left or top edge.
    const QPoint p(std::max(screen.left(), corner.x()), std::max(screen.top(), corner.y()));
    const QRect covered = QRect(p, size).intersected(main);
    // The area is computed in 64 bits so that large rectangles cannot overflow int.
    const qint64 area = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
    if (leastCovered < 0 || area < leastCovered) {
      leastCovered = area;
      best = p;
    }
  }
  return best;
}

}  // namespace orvane::ui
