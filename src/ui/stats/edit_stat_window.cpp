/*
 * A modal grid editor for the X/Y statistics samples. Fill loads the rows from the calculator's
 * data through the engine's editor helpers, and keys and buttons then edit the grid. Every way of
 * closing goes through done, which calls Store to parse the rows back into the data. Store keeps
 * the window open when the engine reports a bad row: it moves the cursor to that row and warns
 * unless quiet_ is set. Relabel runs after each change in the row count so the vertical labels
 * stay numbered from 1.
 */
#include "ui/stats/edit_stat_window.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QValidator>
#include <QVBoxLayout>

#include "engine/stats/data_editor.h"
#include "engine/stats/stat_keys.h"

namespace orvane::ui {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Line-edit validator for one cell; it is bound to the decimal separator that was current when the
// editor was created.
class CellValidator : public QValidator {
 public:
  CellValidator(char sep, QObject* parent) : QValidator(parent), sep_(sep) {}
  State validate(QString& input, int&) const override {
    // With ',' as the separator, a typed '.' is rewritten in place, so "3.5" becomes "3,5" before
    // the engine check. With '.' as the separator the input is left as typed.
    if (input.contains('.') && sep_ == ',') input.replace('.', ',');
    // stats::AcceptsCellText alone decides acceptance. Anything it refuses is Invalid rather than
    // Intermediate, so QLineEdit rejects the keystroke outright.
    return stats::AcceptsCellText(input.toStdString(), sep_) ? Acceptable : Invalid;
  }

 private:
  char sep_;
};

// The cell editor takes only what can begin a number.
class CellDelegate : public QStyledItemDelegate {
 public:
  CellDelegate(Calculator& calc, QObject* parent) : QStyledItemDelegate(parent), calc_(calc) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The separator is read each time an editor opens, so a separator change applies from the next
    // cell edited. The validator is parented to the line edit and dies with it.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      line->setValidator(new CellValidator(calc_.State().decimalSep, line));
    return editor;
  }

 private:
  Calculator& calc_;
};

}  // namespace

EditStatWindow::EditStatWindow(Calculator& calc, QWidget* parent) : QDialog(parent), calc_(calc) {
  setObjectName("TFEditStat");
  setWindowTitle("Edit Statitic data");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* caption = new QLabel("Statistic data");
  caption->setObjectName("PTitle");
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  top->addWidget(caption, 1);
  auto* reset = new QPushButton("Reset");
  reset->setObjectName("BReset");
  reset->setToolTip("Reset CF registers");
  // Together with keyPressEvent, this keeps Return from ever clicking a button; Return moves
  // through the grid instead.
  reset->setAutoDefault(false);
  auto* close = new QPushButton("Close");
  close->setObjectName("BClose");
  close->setToolTip("Close and store registers");
  close->setAutoDefault(false);
  top->addWidget(reset);
  top->addWidget(close);
  layout->addLayout(top);

  grid_ = new QTableWidget(0, 2, this);
  grid_->setObjectName("SGStat");
  grid_->setHorizontalHeaderLabels({"X", "Y"});
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid_->setItemDelegate(new CellDelegate(calc_, grid_));
  // The filter lets Return, paste and Ctrl+Insert/Delete reach this window before the table acts
  // on them.
  grid_->installEventFilter(this);
  layout->addWidget(grid_, 1);

  auto* rows = new QHBoxLayout;
  auto* insert = new QPushButton("Insert row");
  insert->setObjectName("BInsertRow");
  insert->setToolTip("Insert a row above the current one (Ctrl+Insert)");
  auto* remove = new QPushButton("Delete row");
  remove->setObjectName("BDeleteRow");
  remove->setToolTip("Delete the current row (Ctrl+Delete)");
  for (QPushButton* b : {insert, remove}) {
    b->setAutoDefault(false);
    rows->addWidget(b);
  }
  rows->addStretch(1);
  layout->addLayout(rows);

  connect(reset, &QPushButton::clicked, this, &EditStatWindow::ResetData);
  // Close goes through done rather than accept so that Store runs. reject(), used by Escape, also
  // calls done, so it stores too.
  connect(close, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(insert, &QPushButton::clicked, this, &EditStatWindow::InsertRow);
  connect(remove, &QPushButton::clicked, this, &EditStatWindow::DeleteRow);
  resize(320, 420);
}

// Rows added by insertRow have no items, so cells never typed in read as empty strings here.
QString EditStatWindow::Cell(int row, int column) const {
  const QTableWidgetItem* item = grid_->item(row, column);
  return item ? item->text() : QString();
}

void EditStatWindow::Relabel() {
  QStringList labels;
  // Labels come from stats::DataRowLabel with 1-based numbers, so row 0 is labelled as number 1.
  for (int r = 0; r < grid_->rowCount(); ++r) labels << Q(stats::DataRowLabel(r + 1));
  grid_->setVerticalHeaderLabels(labels);
}

void EditStatWindow::AppendRow() {
  grid_->insertRow(grid_->rowCount());
  Relabel();
}

void EditStatWindow::Fill() {
  // Clearing first drops the old items before the new row count is set.
  grid_->setRowCount(0);
  const auto rows = stats::EditorRowsOf(stats::Data(calc_), calc_.State().decimalSep);
  grid_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    grid_->setItem(r, 0, new QTableWidgetItem(Q(rows[r].x)));
    grid_->setItem(r, 1, new QTableWidgetItem(Q(rows[r].y)));
  }
  Relabel();
  // The cursor starts in the X cell of the last row.
  grid_->setCurrentCell(grid_->rowCount() - 1, 0);
}

void EditStatWindow::Open() {
  Fill();
  exec();
}

void EditStatWindow::InsertRow() {
  // With no current row (-1), the new row goes in at the top.
  const int at = std::max(0, grid_->currentRow());
  grid_->insertRow(at);
  Relabel();
  grid_->setCurrentCell(at, 0);
}

void EditStatWindow::DeleteRow() {
  const int at = grid_->currentRow();
  if (at < 0) return;
  grid_->removeRow(at);
  // The grid always keeps at least one row to type in, even after the last row is deleted.
  if (grid_->rowCount() == 0) grid_->setRowCount(1);
  Relabel();
}

void EditStatWindow::ResetData() {
  grid_->setRowCount(0);
  grid_->setRowCount(1);
  Relabel();
  grid_->setCurrentCell(0, 0);
  // The accumulator is reset immediately, not when the window closes.
  stats::Data(calc_).ResetAccumulator();
}

void EditStatWindow::PasteBlock(const QString& text) {
  const auto block = stats::SplitPastedBlock(text.toStdString());
  // The paste starts at the current cell, or at 0,0 when there is none.
  int row = std::max(0, grid_->currentRow());
  const int column = std::max(0, grid_->currentColumn());
  for (const auto& cells : block) {
    while (row >= grid_->rowCount()) AppendRow();
    // Cells beyond column Y are dropped: pasting two cells with the cursor in Y writes only the
    // first.
    for (size_t c = 0; c < cells.size() && column + static_cast<int>(c) < 2; ++c)
      grid_->setItem(row, column + static_cast<int>(c), new QTableWidgetItem(Q(cells[c])));
    ++row;
  }
  // One empty row to go on typing in.
  if (!Cell(grid_->rowCount() - 1, 0).isEmpty()) AppendRow();
}

void EditStatWindow::Advance() {
  const int row = grid_->currentRow();
  const int column = grid_->currentColumn();
  if (row < 0) return;
  if (column == 0) {
    // Return in an empty X cell leaves the cursor where it is.
    if (Cell(row, 0).trimmed().isEmpty()) return;  // an empty X keeps the cursor
    grid_->setCurrentCell(row, 1);
    return;
  }
  // Return in Y moves to X of the next row and appends a row when on the last one.
  if (row + 1 >= grid_->rowCount()) AppendRow();
  grid_->setCurrentCell(row + 1, 0);
}

bool EditStatWindow::eventFilter(QObject* watched, QEvent* e) {
  if (watched == grid_ && e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Advance();
      // Returning true consumes the key, so the table does not handle it as well.
      return true;
    }
    if (key->matches(QKeySequence::Paste)) {
      PasteBlock(QApplication::clipboard()->text());
      return true;
    }
    if (key->modifiers() & Qt::ControlModifier) {
      if (key->key() == Qt::Key_Insert) {
        InsertRow();
        return true;
      }
      if (key->key() == Qt::Key_Delete) {
        DeleteRow();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, e);
}

void EditStatWindow::keyPressEvent(QKeyEvent* e) {
  // Return belongs to the grid, not to a default button.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(e);
}

bool EditStatWindow::Store() {
  // A cell being typed in holds its text in the editor until it commits.
  auto* editor = grid_->viewport()->findChild<QLineEdit*>();
  if (editor && editor->isVisible() && grid_->currentRow() >= 0) {
    // The open editor's text is written into the item directly, so Store sees what was typed
    // without waiting for the delegate to commit it.
    grid_->setItem(grid_->currentRow(), grid_->currentColumn(), new QTableWidgetItem(editor->text()));
  }
  std::vector<stats::EditorRow> rows;
  for (int r = 0; r < grid_->rowCount(); ++r)
    rows.push_back({Cell(r, 0).toStdString(), Cell(r, 1).toStdString()});
  // The engine parses the rows with the current separator and writes them into the calculator's
  // data only when out.stored is true.
  const auto out = stats::StoreEditorRows(rows, calc_.State().decimalSep, stats::Data(calc_));
  if (out.stored) {
    lastMessage_.clear();
    return true;
  }
  lastMessage_ = Q(out.message);
  // out.badRow is treated as 1-based, the same numbering as the row labels.
  grid_->setCurrentCell(out.badRow - 1, 0);
  if (!quiet_) QMessageBox::warning(this, "Edit Statitic data", lastMessage_);
  return false;
}

void EditStatWindow::done(int result) {
  // Every close path, whether Close, Escape or the window frame, ends here, so a row that does not
  // parse keeps the window open.
  if (!Store()) return;  // stays open
  QDialog::done(result);
}

}  // namespace orvane::ui
