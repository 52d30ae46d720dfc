#pragma once
// TFStack: a small tool window mirroring the stack, refreshed after every key. It keeps no
// keyboard of its own: what is typed in it goes to the calculator.
#include <QTableWidget>
#include <QWidget>

#include "engine/core/calculator.h"

namespace orvane::ui {

class StackWindow : public QWidget {
  Q_OBJECT
 public:
  explicit StackWindow(QWidget* parent = nullptr);
  void Refresh(const Calculator& calc);
  QString Cell(int row, int column) const;
  // The skin's tape colours and font.
  void SetLook(const QColor& background, const QColor& text, const QFont& font);

 signals:
  void KeyTyped(QKeyEvent* e);
  void Closed();  // by the window manager's close button

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void FitRows();
  QTableWidget* grid_;
};

// Where a window of `size` goes beside `main` on `screen`: right of it, else left of it
// (its top level with the calculator's), else below or above it, else in the corner of
// the screen that covers the least of it.
QPoint BesidePosition(const QRect& main, const QSize& size, const QRect& screen);

}  // namespace orvane::ui
