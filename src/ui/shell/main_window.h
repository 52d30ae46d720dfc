#pragma once
// TFMain: the frameless, skinned calculator window. It forwards clicks and keys to the
// Calculator and paints what the Calculator says; it computes nothing itself.
#include <QLabel>
#include <QSlider>
#include <QWidget>
#include <array>
#include <functional>

#include "engine/core/calculator.h"
#include "ui/shell/displays.h"
#include "ui/shell/skin.h"
#include "ui/shell/skin_button.h"

namespace orvane::ui {

class StackWindow;
class AboutWindow;
class HelpWindow;
class ProgramEditorWindow;
class ProgramRunner;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  MainWindow(Calculator& calc, QString skinRoot, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Loads the skin of that name (Default when it has no main.bmp) and lays the window
  // out from it. False, with the message shown, when loading stopped midway. The name is
  // a copy: it may come from the skin list, which loading rebuilds.
  bool ApplySkin(QString name);
  // Rewrites every control from the calculator's view state.
  void Refresh();

  // Called when the window closes; false keeps it open (the state could not be saved
  // and the user chose not to lose it).
  void SetCloseHandler(std::function<bool()> handler) { closeHandler_ = std::move(handler); }
  // Asked to save the state now, after a change worth keeping even if the program ends
  // badly later (another skin chosen).
  void SetSaveRequest(std::function<void()> save) { saveRequest_ = std::move(save); }
  // Shown once the window is up (the damaged state file notice).
  void SetStartupNotice(QString text) { startupNotice_ = std::move(text); }
  // Reports the milliseconds since `startMs` at the first paint (ORVANE2_STARTUP_TIME).
  void ReportFirstPaint(qint64 startMs) { reportStartMs_ = startMs; }

  SkinButton* Button(KeyId k) const { return buttons_[KeyIndex(k)]; }
  QString DisplayText() const { return display_->Text(); }
  QString StatusText() const { return status_->text(); }
  TapeView* Tape() const { return tape_; }
  StackWindow* Stack() const { return stack_; }
  HelpWindow* Help() const { return help_; }
  ProgramRunner* Programs() const { return programs_; }
  // The program editor, made on first use.
  ProgramEditorWindow& ProgramEditor();
  QWidget* ModePanel() const { return modePanel_; }
  QWidget* OptionsPanel() const { return optionsPanel_; }
  QWidget* SkinPanel() const { return skinPanel_; }
  QSlider* DecimalsSlider() const { return decimals_; }
  const Skin& CurrentSkin() const { return skin_; }
  // The tape listing of Print and Copy, lines separated by CR LF.
  QString ListingText() const;
  void CopyListing() const;
  void PrintListing();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void BuildControls();
  void BuildOptionsPanel();
  void BuildSkinPanel();
  void Layout();
  void Press(KeyId k);
  // A key or button that may run a user program: on the runner, so Stop can end it.
  void RunProgram(const std::function<void()>& work);
  void RightClick(KeyId k);
  void AfterInput();
  void HandleEvents();
  void ShowTapeMenu(const QPoint& globalPos);
  void SelectSkin(int step);
  void ApplyChosenSkin();
  void KeyTyped(QKeyEvent* e);
  void ShowStackView();
  void OpenHelp();

  Calculator& calc_;
  QString skinRoot_;
  Skin skin_;
  QStringList skinNames_;
  int skinChoice_ = 0;
  std::array<SkinButton*, kKeyCount> buttons_{};
  MainDisplay* display_ = nullptr;
  QLabel* status_ = nullptr;
  TapeView* tape_ = nullptr;
  QWidget* modePanel_ = nullptr;
  QWidget* optionsPanel_ = nullptr;
  QWidget* convertPanel_ = nullptr;
  QWidget* skinPanel_ = nullptr;
  QLabel* skinPreview_ = nullptr;
  QLabel* skinNameLabel_ = nullptr;
  QSlider* decimals_ = nullptr;
  QLabel* decimalsLabel_ = nullptr;
  std::vector<QLabel*> optionLabels_;
  QLabel* optionsTitle_ = nullptr;
  SkinButton* optionsClose_ = nullptr;
  SkinButton* skinApply_ = nullptr;
  SkinButton* skinCancel_ = nullptr;
  StackWindow* stack_ = nullptr;
  AboutWindow* about_ = nullptr;
  HelpWindow* help_ = nullptr;
  ProgramRunner* programs_ = nullptr;
  ProgramEditorWindow* editor_ = nullptr;
  bool closeAfterRun_ = false;
  QPoint dragOffset_;
  bool dragging_ = false;
  bool refreshing_ = false;
  std::function<bool()> closeHandler_;
  std::function<void()> saveRequest_;
  QString startupNotice_;
  qint64 reportStartMs_ = -1;
};

}  // namespace orvane::ui
