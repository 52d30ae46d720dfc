#include "ui/shell/stack_window.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace orvane::ui {

StackWindow::StackWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName("TFStack");
  setWindowTitle("Stack");
  grid_ = new QTableWidget(5, 2, this);
  grid_->setObjectName("SGStack");
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setFocusPolicy(Qt::NoFocus);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(grid_);
  const char* rows[5] = {"Stack", "X", "Y", "Z", "T"};
  for (int r = 0; r < 5; ++r) {
    auto* item = new QTableWidgetItem(rows[r]);
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
    grid_->setItem(r, 0, item);
  }
  resize(285, 5 * 30 + 8);
}

void StackWindow::Refresh(const Calculator& calc) {
  const bool complex = calc.ComplexStackInUse();
  grid_->setColumnCount(complex ? 3 : 2);
  grid_->setColumnWidth(0, 70);
  grid_->setColumnWidth(1, 200);
  if (complex) grid_->setColumnWidth(2, 200);
  resize(complex ? 485 : 285, height());
  auto header = [this](int col, const char* text) {
    auto* item = new QTableWidgetItem(text);
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
    grid_->setItem(0, col, item);
  };
  header(1, "Real");
  if (complex) header(2, "Imaginary");
  for (int level = 0; level < 4; ++level) {
    grid_->setItem(level + 1, 1,
                   new QTableWidgetItem(QString::fromStdString(calc.StackViewText(level))));
    if (complex)
      grid_->setItem(level + 1, 2, new QTableWidgetItem(QString::fromStdString(
                                       calc.StackViewImaginaryText(level))));
  }
}

QString StackWindow::Cell(int row, int column) const {
  auto* item = grid_->item(row, column);
  return item ? item->text() : QString();
}

}  // namespace orvane::ui
