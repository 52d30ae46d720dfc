#pragma once
// TFEditTVM, TFEditCF, TFEditMargin: the finance editors' windows. Modeless, hidden when
// closed; all their rules are the engine's FinanceEditor, which they forward to and paint.
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "engine/core/calculator.h"
#include "engine/finance/editors/finance_editor.h"

namespace orvane::ui {

class FinanceEditorWindow : public QWidget {
  Q_OBJECT
 public:
  FinanceEditorWindow(EditorKind kind, Calculator& calc, QWidget* parent = nullptr);

  // "Edit": fills the fields from the registers, shows the window and raises it.
  void Open();
  // Rewrites the fields from the editor (after a key changed the registers).
  void Refresh();

  FinanceEditor& Editor() { return editor_; }
  QLineEdit* FieldEdit(const QString& name) const { return fields_.value(name); }
  QPushButton* ButtonNamed(const QString& name) const { return buttons_.value(name); }
  QTableWidget* Grid() const { return grid_; }
  // The text of the last message box (kept for the tests and the CLI's report).
  QString LastMessage() const { return lastMessage_; }

 signals:
  // Something the calculator shows may have changed: the main window repaints.
  void Changed();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Build();
  QWidget* BuildGrid();
  void PressButton(const QString& name);
  void Refuse(const EditorAnswer& a);
  void RefreshGrid();
  void GridEnter();
  void GridInsertRow();
  void GridDeleteRow();

  FinanceEditor editor_;
  Calculator& calc_;
  QHash<QString, QLineEdit*> fields_;
  QHash<QString, QPushButton*> buttons_;
  QTableWidget* grid_ = nullptr;
  QString lastMessage_;
  bool refreshing_ = false;
};

// The four images of the timing buttons: 1 Begin current, 2 End current, 3 Begin not
// current, 4 End not current; drawn here, so no skin needs them.
QPixmap TimingImage(int image);

}  // namespace orvane::ui
