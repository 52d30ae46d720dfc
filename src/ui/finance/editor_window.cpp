/*
 * Builds one window for a FinanceEditor of kind TVM, cash flow or margin. It has a button and line
 * edit per field, payment-timing buttons for the first two kinds, a cash-flow grid for the second,
 * and Reset and Close. Typed text goes to the editor at once. Button presses go through
 * PressButton to the engine; the window then refreshes from the editor, emits Changed, and on
 * refusal moves focus and shows a warning. Grid row r shows the engine's row r+1. Closing the
 * window asks the engine first and can be refused.
 */
#include "ui/finance/editor_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

namespace orvane::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The field's own filter: what the engine accepts, "." and "," both typing the separator.
class FieldValidator : public QValidator {
 public:
  FieldValidator(FieldKind kind, const Calculator& calc, QObject* parent)
      : QValidator(parent), kind_(kind), calc_(calc) {}
  // Number fields accept '.' or ',' by rewriting both in place to the settings' separator, so
  // "1,5" becomes "1.5" when the separator is '.'. The engine's test then decides. There is no
  // Intermediate state, so a keystroke leaving text the engine refuses is rejected.
  State validate(QString& input, int&) const override {
    const QChar sep = QChar(calc_.Settings().decimalSep);
    if (kind_ == FieldKind::Number) {
      input.replace('.', sep);
      input.replace(',', sep);
    }
    return FieldTextAcceptable(kind_, input.toStdString(), calc_.Settings().decimalSep)
               ? Acceptable
               : Invalid;
  }

 private:
  FieldKind kind_;
  const Calculator& calc_;
};

// The grid's cell editor takes numbers as a field does.
class CellDelegate : public QStyledItemDelegate {
 public:
  CellDelegate(const Calculator& calc, QObject* parent) : QStyledItemDelegate(parent), calc_(calc) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o,
                        const QModelIndex& i) const override {
    QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
    // Only a line-edit editor gets the number filter. Column 0 items are never editable, since
    // RefreshGrid gives them only ItemIsEnabled.
    if (auto* line = qobject_cast<QLineEdit*>(w))
      line->setValidator(new FieldValidator(FieldKind::Number, calc_, line));
    return w;
  }

 private:
  const Calculator& calc_;
};

struct Row {
  const char* button;
  const char* field;  // nullptr: a row of buttons only
};

// The fields in the order a person fills them in, each beside the button that names it.
std::vector<Row> RowsOf(EditorKind kind) {
  switch (kind) {
    case EditorKind::Tvm:
      // Build dereferences what editor_.Button and editor_.Field return for these names, so every
      // name listed here must be known to the engine's editor.
      return {{"BPeriods", "EPeriods"}, {"BRate_Year", "EInt_Year"}, {"BPV", "EPV"},
              {"BPayment", "EPayment"}, {"BFV", "EFV"},             {"BPeriod_Year", "EPeriods_Year"}};
    case EditorKind::CashFlow:
      return {{"BRate_Year", "EIRR_Year"}, {"BNPV", "ENPV"}, {"BPeriod_Year", "EPeriods_Year"}};
    case EditorKind::Margin:
      return {{"BSP", "EFSP"},         {"BCP", "EFCP"},     {"BVAT", "EFVAT"}, {"BGM", "EFGM"},
              {"BMarkup", "EFMarkup"}, {"BCoef", "EFCoef"}, {"BGP", "EFGP"}};
  }
  // Reached only for a value outside the three kinds, which gives no rows.
  return {};
}

const char* ObjectName(EditorKind kind) {
  switch (kind) {
    case EditorKind::Tvm: return "TFEditTVM";
    case EditorKind::CashFlow: return "TFEditCF";
    case EditorKind::Margin: return "TFEditMargin";
  }
  return "";
}

// Draws a 20 by 20 green check mark in code for the Close button's icon.
QPixmap CloseImage() {
  QPixmap pm(20, 20);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(4, 10.5), QPointF(8.5, 15), QPointF(16, 5)}));
  return pm;
}

}  // namespace

QPixmap TimingImage(int image) {
  // A period on a time line, the payment an arrow at its start (Begin) or its end.
  const bool atEnd = image == 2 || image == 4;
  const bool current = image == 1 || image == 2;
  QPixmap pm(36, 20);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink = current ? QColor(0x15, 0x65, 0xc0) : QColor(0x9e, 0x9e, 0x9e);
  p.setPen(QPen(current ? ink : QColor(0xbd, 0xbd, 0xbd), 1.5));
  p.drawLine(QPointF(3, 15), QPointF(33, 15));
  // A tick is drawn at each end of the line. The arrow then rises from the chosen tick, at x 4 for
  // Begin or 32 for End, up to row 2.
  for (qreal x : {4.0, 32.0}) p.drawLine(QPointF(x, 12), QPointF(x, 18));
  const qreal x = atEnd ? 32 : 4;
  p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(x, 12), QPointF(x, 3));
  QPainterPath head;
  head.moveTo(x - 3.5, 6.5);
  head.lineTo(x, 2);
  head.lineTo(x + 3.5, 6.5);
  p.drawPath(head);
  return pm;
}

FinanceEditorWindow::FinanceEditorWindow(EditorKind kind, Calculator& calc, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(kind), calc_(calc) {
  setObjectName(ObjectName(kind));
  setWindowTitle(editor_.WindowCaption());
  Build();
}

void FinanceEditorWindow::Build() {
  auto* outer = new QVBoxLayout(this);
  auto* panel = new QGroupBox(editor_.PanelCaption(), this);
  panel->setObjectName("PanelCaption");
  outer->addWidget(panel);
  auto* grid = new QGridLayout(panel);
  int r = 0;
  // Each button is stored in buttons_ under its name, which Refresh uses to find BBegin and BEnd.
  // A click passes that name to PressButton.
  auto makeButton = [&](const char* name) {
    const EditorButton* b = editor_.Button(name);
    auto* button = new QPushButton(b->caption, panel);
    button->setObjectName(name);
    // An empty hint leaves the button without a tooltip.
    if (*b->hint) button->setToolTip(b->hint);
    button->setAutoDefault(false);
    // A button that only names a field is no control.
    if (b->action == EditorAction::None) button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, [this, n = QString(name)] { PressButton(n); });
    buttons_.insert(name, button);
    return button;
  };
  for (const Row& row : RowsOf(editor_.Kind())) {
    grid->addWidget(makeButton(row.button), r, 0);
    const EditorField* f = editor_.Field(row.field);
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(row.field);
    edit->setAlignment(Qt::AlignRight);
    edit->setValidator(new FieldValidator(f->kind, calc_, edit));
    edit->setMinimumWidth(150);
    // Every user edit stores the text in the editor. Refresh's setText does not fire textEdited,
    // so repainting is not echoed back.
    connect(edit, &QLineEdit::textEdited, this, [this, n = std::string(row.field)](const QString& t) {
      editor_.SetText(n, t.toStdString());
    });
    fields_.insert(row.field, edit);
    grid->addWidget(edit, r++, 1);
  }
  if (editor_.Kind() != EditorKind::Margin) {
    grid->addWidget(makeButton("BPmtMode"), r, 0);
    auto* timing = new QHBoxLayout;
    for (const char* name : {"BBegin", "BEnd"}) {
      QPushButton* b = makeButton(name);
      b->setIconSize(QSize(36, 20));
      timing->addWidget(b);
    }
    grid->addLayout(timing, r++, 1);
  }
  if (editor_.Kind() == EditorKind::CashFlow) outer->addWidget(BuildGrid());
  auto* bottom = new QHBoxLayout;
  // The TVM window's reset button is named BREset and the others BReset. Each is looked up in the
  // editor like any other name.
  bottom->addWidget(makeButton(editor_.Kind() == EditorKind::Tvm ? "BREset" : "BReset"));
  bottom->addStretch();
  QPushButton* close = makeButton("BClose");
  close->setIcon(CloseImage());
  close->setIconSize(QSize(20, 20));
  bottom->addWidget(close);
  outer->addLayout(bottom);
}

QWidget* FinanceEditorWindow::BuildGrid() {
  grid_ = new QTableWidget(this);
  grid_->setObjectName("SGCashFlow");
  grid_->setColumnCount(3);
  grid_->setHorizontalHeaderLabels({"", "CF", "n"});
  grid_->verticalHeader()->hide();
  grid_->setColumnWidth(0, 60);
  grid_->setColumnWidth(1, 130);
  grid_->setColumnWidth(2, 70);
  grid_->setMinimumHeight(180);
  grid_->setItemDelegate(new CellDelegate(calc_, grid_));
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The window filters the grid's own key presses so that Enter, Insert and Ctrl+Delete act on the
  // engine's grid.
  grid_->installEventFilter(this);
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Column 0 is a read-only label column. refreshing_ and the signal blocker keep RefreshGrid's
    // own writes from being sent back. Widget row 0 is engine row 1.
    if (refreshing_ || item->column() == 0) return;
    editor_.Grid().SetCell(item->row() + 1, item->column(), item->text().toStdString());
  });
  // Enter in the cell editor: the grid's own rule for where the cursor goes.
  connect(grid_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            // SubmitModelCache is the hint given when Enter ends a cell edit. GridEnter is
            // deferred to the next event-loop turn so the view finishes closing the editor before
            // RefreshGrid moves the current cell.
            if (hint == QAbstractItemDelegate::SubmitModelCache)
              QTimer::singleShot(0, this, [this] { GridEnter(); });
          });
  connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The menu runs modally. If it is dismissed, exec returns null, which matches neither action.
    QMenu menu(this);
    QAction* insert = menu.addAction("Insert row");
    QAction* remove = menu.addAction("Delete row");
    QAction* chosen = menu.exec(grid_->viewport()->mapToGlobal(at));
    if (chosen == insert) GridInsertRow();
    if (chosen == remove) GridDeleteRow();
  });
  return grid_;
}

bool FinanceEditorWindow::eventFilter(QObject* watched, QEvent* e) {
  // While a cell is typed in, its editor has the keys; these reach the grid only outside it.
  if (watched == grid_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      GridEnter();
      return true;
    }
    if (k->key() == Qt::Key_Insert) {
      GridInsertRow();
      return true;
    }
    // Delete alone is left to the grid; only Ctrl+Delete removes a row.
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
      GridDeleteRow();
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

void FinanceEditorWindow::GridEnter() {
  // Column 0 holds no value, so Enter there acts as if it were on column 1. The engine chooses the
  // new cursor, which RefreshGrid then shows.
  editor_.Grid().Enter(grid_->currentRow() + 1, std::max(1, grid_->currentColumn()));
  RefreshGrid();
}

void FinanceEditorWindow::GridInsertRow() {
  // With no current row (-1), the row is inserted at engine row 1, the same as from the first row.
  editor_.Grid().InsertRow(std::max(0, grid_->currentRow()) + 1);
  RefreshGrid();
}

void FinanceEditorWindow::GridDeleteRow() {
  editor_.Grid().DeleteRow(std::max(0, grid_->currentRow()) + 1);
  RefreshGrid();
}

void FinanceEditorWindow::RefreshGrid() {
  if (!grid_) return;
  const CashFlowGrid& g = editor_.Grid();
  const QSignalBlocker block(grid_);
  refreshing_ = true;
  // The engine's row 0 is not shown. An engine grid with 5 rows gives 4 widget rows, and engine
  // row r appears in widget row r-1.
  grid_->setRowCount(g.RowCount() - 1);
  for (int row = 1; row < g.RowCount(); ++row) {
    for (int column = 0; column < 3; ++column) {
      QTableWidgetItem* item = grid_->item(row - 1, column);
      // Each cell item is created once and then reused. Column 0 items are enabled but neither
      // selectable nor editable, and are painted like a button.
      if (!item) {
        item = new QTableWidgetItem;
        if (column == 0) {
          item->setFlags(Qt::ItemIsEnabled);
          item->setBackground(palette().button());
        } else {
          item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        grid_->setItem(row - 1, column, item);
      }
      const QString text = Q(g.Cell(row, column));
      // Only changed texts are written.
      if (item->text() != text) item->setText(text);
    }
  }
  // The engine's cursor becomes the current cell. The blocker is still active, so this move emits
  // no signals.
  grid_->setCurrentCell(g.CursorRow() - 1, g.CursorColumn());
  refreshing_ = false;
}

void FinanceEditorWindow::Open() {
  // The engine fills its fields from the calculator before the widgets are painted from them.
  editor_.Open(calc_);
  Refresh();
  show();
  raise();
  activateWindow();
}

void FinanceEditorWindow::Refresh() {
  editor_.Refresh(calc_);
  for (const EditorField& f : editor_.Fields()) {
    QLineEdit* edit = fields_.value(f.name);
    // Equal text is not rewritten, so a field being typed in keeps its caret.
    if (edit && edit->text() != Q(f.text)) edit->setText(Q(f.text));
  }
  // The timing icons are redrawn on every refresh, using the image numbers 1 to 4 that the engine
  // reports for Begin and End.
  if (QPushButton* b = buttons_.value("BBegin")) b->setIcon(TimingImage(FinanceEditor::BeginImage(calc_)));
  if (QPushButton* b = buttons_.value("BEnd")) b->setIcon(TimingImage(FinanceEditor::EndImage(calc_)));
  RefreshGrid();
}

void FinanceEditorWindow::Refuse(const EditorAnswer& a) {
  lastMessage_ = Q(a.message);
  const QString focus = Q(a.focus);
  if (QLineEdit* edit = fields_.value(focus)) {
    edit->setFocus();
    edit->selectAll();
  } else if (grid_ && focus.startsWith("SGCashFlow[")) {
    // A focus of the form "SGCashFlow[r,c]" names a grid cell. The 11-character prefix and the
    // closing bracket are removed, so "SGCashFlow[3,2]" gives engine row 3, column 2, which is
    // widget row 2. Missing parts read as 0.
    const QStringList rc = focus.mid(11).chopped(1).split(',');
    grid_->setCurrentCell(rc.value(0).toInt() - 1, rc.value(1).toInt());
    grid_->setFocus();
  }
  // lastMessage_ is set before this modal box opens, so the text can still be read afterwards.
  QMessageBox::warning(this, editor_.WindowCaption(), lastMessage_);
}

void FinanceEditorWindow::PressButton(const QString& name) {
  const EditorAnswer a = editor_.Press(calc_, name.toStdString());
  // Refresh and Changed run before any refusal box, so the window and the calculator show the
  // engine's state even when the press is refused.
  Refresh();
  emit Changed();
  if (!a.ok) {
    Refuse(a);
    return;
  }
  // The window hides when the engine's editor is no longer open after the press.
  if (!editor_.IsOpen()) hide();
}

void FinanceEditorWindow::closeEvent(QCloseEvent* e) {
  // Closing the window goes through the engine as well. On refusal the event is ignored, so the
  // window stays open and shows the warning.
  const EditorAnswer a = editor_.Close(calc_);
  emit Changed();
  if (!a.ok) {
    e->ignore();
    Refuse(a);
    return;
  }
  e->accept();
}

}  // namespace orvane::ui
