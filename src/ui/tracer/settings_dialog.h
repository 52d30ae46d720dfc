#pragma once
// TFFunctionSettings: the four formulas, their colours and check boxes, and the pen size.
// Closing takes them over; a formula the engine refuses keeps the dialog open.
#include <QDialog>
#include <array>

#include "engine/graph/function_settings.h"

class QLineEdit;
class QCheckBox;
class QSlider;
class QLabel;

namespace orvane::ui {

class ColourSelector;

class FunctionSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  FunctionSettingsDialog(graph::TracerFunctions& functions, QWidget* parent = nullptr);

  QLineEdit* Equation(int i) const { return equations_[static_cast<size_t>(i)]; }
  ColourSelector* Colour(int i) const { return colours_[static_cast<size_t>(i)]; }
  QCheckBox* CurveBox(int i) const { return curves_[static_cast<size_t>(i)]; }
  QCheckBox* DerivativeBox(int i) const { return derivatives_[static_cast<size_t>(i)]; }
  QSlider* PenSize() const { return pen_; }
  QLabel* PenSizeLabel() const { return penLabel_; }

  // Fills the fields from the functions (FormShow).
  void Load();
  // Whether the last close was refused, and why.
  const graph::TakeOverResult& LastTakeOver() const { return last_; }

  void done(int result) override;

 private:
  graph::TracerFunctions& functions_;
  std::array<QLineEdit*, graph::kSlots> equations_{};
  std::array<ColourSelector*, graph::kSlots> colours_{};
  std::array<QCheckBox*, graph::kSlots> curves_{};
  std::array<QCheckBox*, graph::kSlots> derivatives_{};
  QSlider* pen_ = nullptr;
  QLabel* penLabel_ = nullptr;
  graph::TakeOverResult last_;
};

}  // namespace orvane::ui
