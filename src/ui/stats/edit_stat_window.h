#pragma once
// TFEditStat: the modal grid where the statistics samples are typed. Its rules (what a
// cell takes, how a close stores the rows) are engine code in engine/stats/data_editor.h;
// the window keeps the grid and forwards.
#include <QDialog>
#include <QTableWidget>

#include "engine/core/calculator.h"

namespace orvane::ui {

class EditStatWindow : public QDialog {
  Q_OBJECT
 public:
  explicit EditStatWindow(Calculator& calc, QWidget* parent = nullptr);

  // Fills the grid from the samples and shows the window modally; returns once it closed
  // with the rows stored.
  void Open();
  // Fills the grid from the samples (what Open does first).
  void Fill();
  QTableWidget* Grid() const { return grid_; }
  // Ctrl+V: a spreadsheet block from the clipboard text, from the current cell on.
  void PasteBlock(const QString& text);
  void InsertRow();
  void DeleteRow();
  void ResetData();
  // Stores the rows; false (with the row named in a message box) when a cell holds no
  // number: the window then stays open and nothing is lost.
  bool Store();

  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Relabel();
  void AppendRow();
  void Advance();
  QString Cell(int row, int column) const;

  Calculator& calc_;
  QTableWidget* grid_;
  bool quiet_ = false;  // tests: no message box
 public:
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  QString LastMessage() const { return lastMessage_; }

 private:
  QString lastMessage_;
};

}  // namespace orvane::ui
