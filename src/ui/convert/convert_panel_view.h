#pragma once
// The widgets of the Convert panel (PConvert) below its title bar: the three-column picker
// ASPConvert, EFInput, EFResult, the Fix/Eng/Sci buttons and the decimals trackbar. Each
// change goes to the engine's panel logic; Refresh paints what it holds.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QWidget>
#include <array>

#include "engine/core/calculator.h"
#include "ui/shell/skin.h"
#include "ui/shell/skin_button.h"

namespace orvane::ui {

class ConvertPanelView : public QObject {
  Q_OBJECT
 public:
  // Builds the controls inside `panel`, which the main window places and shows.
  ConvertPanelView(Calculator& calc, QWidget* panel);

  void Layout(const Skin& skin);
  void Refresh();

  QListWidget* Column(int i) const { return columns_[i]; }
  QLineEdit* Input() const { return input_; }
  QLineEdit* Result() const { return result_; }
  SkinButton* FormatButton(int i) const { return format_[i]; }  // Fix, Eng, Sci
  QSlider* Decimals() const { return decimals_; }
  QLabel* FamilyLabel() const { return family_; }

 signals:
  // Something changed in the calculator: the window repaints and shows the events.
  void Changed();

 private:
  void Run(const std::function<void()>& change);

  Calculator& calc_;
  QWidget* panel_;
  std::array<QListWidget*, 3> columns_{};
  std::array<QLabel*, 3> columnCaptions_{};
  QLabel* family_ = nullptr;
  QLabel* inputLabel_ = nullptr;
  QLabel* resultLabel_ = nullptr;
  QLineEdit* input_ = nullptr;
  QLineEdit* result_ = nullptr;
  QLabel* formatLabel_ = nullptr;
  std::array<SkinButton*, 3> format_{};
  QLabel* decimalsLabel_ = nullptr;
  QSlider* decimals_ = nullptr;
  std::vector<QPixmap> formatImages_;  // six: inactive Fix Eng Sci, active Fix Eng Sci
  int shownFamily_ = -1;
  bool refreshing_ = false;
};

}  // namespace orvane::ui
