#pragma once
// TFStatistic: the modeless statistics window, a Regression page and a Distribution page
// beside one plot. What the pages say (texts, fits, estimates, windows, messages) is engine
// code (engine/stats/regression_page.h, distribution_page.h); this window lays them out,
// forwards the user's edits, clicks, wheel and drags, and paints the plot.
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>

#include "engine/core/calculator.h"
#include "engine/stats/distribution_page.h"
#include "engine/stats/regression_page.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace orvane::ui {

// The plot image, forwarding the mouse to the window.
class PlotView : public QWidget {
  Q_OBJECT
 public:
  explicit PlotView(QWidget* parent = nullptr);
  QImage image;
  std::function<void(QWheelEvent*)> onWheel;
  std::function<void(QMouseEvent*)> onPress, onMove, onRelease;
  std::function<void()> onResize;

 protected:
  void paintEvent(QPaintEvent*) override;
  void wheelEvent(QWheelEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
};

class StatisticWindow : public QWidget {
  Q_OBJECT
 public:
  // `editData` shows the data editor modally (the main window owns it).
  StatisticWindow(Calculator& calc, std::function<void()> editData, QWidget* parent = nullptr);

  // The "Reg" key: shown, or raised, and refreshed.
  void ShowWindow();
  // The data changed (the editor closed): the Regression page follows.
  void DataChanged();

  QTabWidget* Pages() const { return pages_; }
  PlotView* Plot() const { return plot_; }
  const QImage& PlotImage() const { return plot_->image; }
  stats::RegressionPage& Regression() { return regression_; }
  stats::DistributionPage& Distribution() { return distribution_; }
  // The text of a field by its control name ("EMean1", "EQResult" ...).
  QString FieldText(const QString& name) const;
  QLineEdit* Edit(const QString& name) const;
  QPushButton* Button(const QString& name) const;
  QRadioButton* Radio(const QString& name) const;
  QSpinBox* Coefficients() const { return coefficients_; }
  QComboBox* Families() const { return families_; }

  // Prints an image of the window on the printer (the rules of the print button).
  void PrintOn(QPrinter& printer);
  // The clock of drags and flicks, which tests may set.
  std::function<qint64()> now;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QWidget* BuildRegressionPage();
  QWidget* BuildDistributionPage();
  void PageChanged();
  void ShowRegression();
  void ShowDistribution();
  void UpdateRegressionFields();
  void UpdateDistributionFields(bool edits);
  void PlotRegression();
  void PlotDistribution();
  void ShowPlotMessage(const QString& text);
  void Replot();
  bool OnRegressionPage() const;
  void PrintClicked();
  DisplaySettings Settings() const { return calc_.Settings(); }

  Calculator& calc_;
  std::function<void()> editData_;
  stats::RegressionPage regression_;
  stats::DistributionPage distribution_;
  QTabWidget* pages_ = nullptr;
  PlotView* plot_ = nullptr;
  QSpinBox* coefficients_ = nullptr;
  QComboBox* families_ = nullptr;
  QButtonGroup* methods_ = nullptr;
  QButtonGroup* kinds_ = nullptr;
  QPushButton* editButton_ = nullptr;
  QPoint pressPoint_, lastPoint_;
  qint64 pressTime_ = 0;
  bool dragging_ = false;
  bool updating_ = false;
};

}  // namespace orvane::ui
