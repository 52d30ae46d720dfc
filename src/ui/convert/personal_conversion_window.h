#pragma once
// TFPersonalConversion: chooses the two currencies of each of the four personal
// conversions. Modeless; created on first use and kept. Each choice, Reset and Close go
// to the engine (personal_conversions.h); the window paints what it holds.
#include <QComboBox>
#include <QDialog>
#include <array>

#include "engine/core/calculator.h"

class QPushButton;

namespace orvane::ui {

class PersonalConversionWindow : public QDialog {
  Q_OBJECT
 public:
  PersonalConversionWindow(Calculator& calc, QWidget* parent);

  // The combo boxes from the editor's state (after opening).
  void Refresh();
  QComboBox* Box(int k, bool target) const { return (target ? to_ : from_)[k]; }
  QPushButton* ResetButton() const { return reset_; }
  QPushButton* CloseButton() const { return close_; }

 signals:
  // The stored choices changed (Close): the main window repaints the keys.
  void Stored();

 private:
  Calculator& calc_;
  std::array<QComboBox*, 4> from_{};
  std::array<QComboBox*, 4> to_{};
  QPushButton* reset_ = nullptr;
  QPushButton* close_ = nullptr;
  bool refreshing_ = false;
};

}  // namespace orvane::ui
