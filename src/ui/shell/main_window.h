#pragma once
// TFMain: the frameless, skinned calculator window. It forwards clicks and keys to the
// Calculator and paints what the Calculator says; it computes nothing itself.
#include <QLabel>
#include <QSlider>
#include <QWidget>
#include <array>
#include <functional>

#include "engine/core/calculator.h"
#include "engine/graph/tracer_functions.h"
#include "ui/shell/displays.h"
#include "ui/shell/skin.h"
#include "ui/shell/skin_button.h"

namespace orvane::ui {

class StackWindow;
class AboutWindow;
class HelpWindow;
class StatisticWindow;
class EditStatWindow;
class FinanceEditorWindow;
class FunctionTracerWindow;
class ConvertPanelView;
class PersonalConversionWindow;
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
  // After a tick of one of the calculator's timers: a running time repaints the display
  // alone; a timer that ended (the keys back on) repaints everything.
  void AfterTick();

  // Called when the window closes; false keeps it open (the state could not be saved
  // and the user chose not to lose it).
  void SetCloseHandler(std::function<bool()> handler) { closeHandler_ = std::move(handler); }
  // Asked to save the state now, after a change worth keeping even if the program ends
  // badly later (another skin chosen).
  void SetSaveRequest(std::function<void()> save) { saveRequest_ = std::move(save); }
  // The page Donate opens; without one the button is hidden.
  void SetDonatePage(QString url);
  // The functions the Graph key's tracer plots (the calculator's own); without them the
  // key says the tracer is not available.
  void SetTracerFunctions(graph::TracerFunctions* functions) { tracerFunctions_ = functions; }
  FunctionTracerWindow* Tracer() const { return tracer_; }
  // Shown once the window is up (the damaged state file notice).
  void SetStartupNotice(QString text) { startupNotice_ = std::move(text); }
  // Reports the milliseconds since `startMs` at the first paint (ORVANE2_STARTUP_TIME).
  void ReportFirstPaint(qint64 startMs) { reportStartMs_ = startMs; }

  SkinButton* Button(KeyId k) const { return buttons_[KeyIndex(k)]; }
  QString DisplayText() const { return display_->Text(); }
  QString StatusText() const { return status_->text(); }
  TapeView* Tape() const { return tape_; }
  StackWindow* Stack() const { return stack_; }  // null until first shown
  HelpWindow* Help() const { return help_; }
  StatisticWindow* Statistics() const { return statistics_; }
  EditStatWindow* DataEditor() const { return dataEditor_; }
  // The statistics data editor, modal; the statistics window follows what it stored.
  void OpenDataEditor();
  // The finance editors, by EditorKind; null until first opened.
  FinanceEditorWindow* Editor(int kind) const { return editors_[static_cast<size_t>(kind)]; }
  ProgramRunner* Programs() const { return programs_; }
  // The program editor, made on first use.
  ProgramEditorWindow& ProgramEditor();
  QWidget* ModePanel() const { return modePanel_; }
  QWidget* OptionsPanel() const { return optionsPanel_; }
  QWidget* SkinPanel() const { return skinPanel_; }
  QWidget* ConvertPanelWidget() const { return convertPanel_; }
  ConvertPanelView* ConvertView() const { return convertView_; }
  PersonalConversionWindow* PersonalConversion() const { return personal_; }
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
  StackWindow* EnsureStack();
  void ApplyStackLook();
  void OpenHelp();
  void OpenEditor(int kind);
  void OpenPersonalConversion();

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
  bool translucent_ = false;
  QPixmap painted_;  // the background as painted at paintedRatio_
  qreal paintedRatio_ = 0;
  StatisticWindow* statistics_ = nullptr;
  EditStatWindow* dataEditor_ = nullptr;
  std::array<FinanceEditorWindow*, 3> editors_{};
  graph::TracerFunctions* tracerFunctions_ = nullptr;
  FunctionTracerWindow* tracer_ = nullptr;  // made on first use, kept
  ConvertPanelView* convertView_ = nullptr;
  PersonalConversionWindow* personal_ = nullptr;
  ProgramRunner* programs_ = nullptr;
  ProgramEditorWindow* editor_ = nullptr;
  bool closeAfterRun_ = false;
  QPoint dragOffset_;
  bool dragging_ = false;
  bool refreshing_ = false;
  std::function<bool()> closeHandler_;
  std::function<void()> saveRequest_;
  QString startupNotice_;
  std::vector<KeyFace> shownFaces_;  // the key faces as Refresh last drew them
  QString donatePage_;
  qint64 reportStartMs_ = -1;
};

}  // namespace orvane::ui
