#pragma once
// TFStack: a small tool window mirroring the stack, refreshed after every key.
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

 private:
  QTableWidget* grid_;
};

}  // namespace orvane::ui
