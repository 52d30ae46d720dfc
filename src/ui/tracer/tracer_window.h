#pragma once
// TFFUnctionTracer: the function tracer's window. It forwards the mouse, the mode buttons
// and the bound fields to the engine's FunctionTracer and paints its redraw plan.
#include <QDialog>
#include <array>

#include "engine/graph/function_tracer.h"

class QLabel;
class QLineEdit;
class QToolButton;
class QPushButton;
class QPrinter;

namespace orvane::ui {

class PlotWidget;
class FunctionSettingsDialog;

class FunctionTracerWindow : public QDialog {
  Q_OBJECT
 public:
  FunctionTracerWindow(graph::TracerFunctions& functions, QWidget* parent = nullptr);

  // Each opening: the calculator's number form, then the reset of FormShow.
  void Prepare(int decimals, char decimalSep);

  graph::FunctionTracer& Model() { return model_; }
  PlotWidget* Plot() const { return plot_; }
  QToolButton* ModeButton(graph::TracerMode m) const;
  QLabel* Hint() const { return hint_; }
  QLineEdit* StartField() const { return start_; }
  QLineEdit* EndField() const { return end_; }
  FunctionSettingsDialog* Settings() const { return settings_; }
  // The Edit button's work after the dialog is closed: clear the selection and redraw.
  void EditFunctions();
  // Prints an image of the window (the Print button, after its dialog).
  bool PrintTo(QPrinter& printer);
  void Redraw();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void SwitchMode(graph::TracerMode m);
  void ShowMode();
  void FieldEdited();

  graph::TracerFunctions& functions_;
  graph::FunctionTracer model_;
  PlotWidget* plot_ = nullptr;
  std::array<QToolButton*, 5> modeButtons_{};
  QLabel* hint_ = nullptr;
  QLabel* startLabel_ = nullptr;
  QLabel* endLabel_ = nullptr;
  QLineEdit* start_ = nullptr;
  QLineEdit* end_ = nullptr;
  FunctionSettingsDialog* settings_ = nullptr;
  bool opened_ = false;
  bool syncingFields_ = false;
};

}  // namespace orvane::ui
