/*
 * Shows the calculator as a frameless, skinned window and carries all input between Qt and the
 * Calculator engine. BuildControls creates every button and panel once. Layout places them from
 * the loaded Skin, and ApplySkin runs it again whenever the skin changes. Clicks, keys and the
 * mouse wheel go to the engine. Each input is followed by AfterInput: Refresh copies the engine's
 * CalcState onto the widgets, and HandleEvents drains the engine's queued events to beep, show
 * messages or open secondary windows. Those windows are created on first use. Key programs run
 * through ProgramRunner, and a close requested while one is busy is put off until it ends.
 */
#include "ui/shell/main_window.h"

#include <QApplication>
#include <QBitmap>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFontDatabase>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "engine/calculator/full_calculator.h"
#include "engine/calculator/key_tables_html.h"
#include "engine/core/listing.h"
#include "engine/time/clocks.h"
#include "engine/programs/custom_mode.h"
#include "engine/programs/program_editor.h"
#include "platform/paths.h"
#include "ui/finance/editor_window.h"
#include "ui/convert/convert_panel_view.h"
#include "ui/convert/personal_conversion_window.h"
#include "ui/shell/about_window.h"
#include "ui/shell/help_window.h"
#include "ui/programs/program_editor_window.h"
#include "ui/programs/program_runner.h"
#include "ui/shell/key_map.h"
#include "ui/shell/legible.h"
#include "ui/shell/message_box.h"
#include "ui/shell/stack_window.h"
#include "ui/shell/window_shape.h"
#include "ui/stats/edit_stat_window.h"
#include "ui/stats/statistic_window.h"
#include "ui/tracer/tracer_window.h"

namespace orvane::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Keys drawn from the key list; the rest of the KeyIds are panel and window buttons.
QString KeyFontFamily() {
  // Only this one family is checked for; otherwise the fallback name is returned without testing
  // that it is installed.
  const QStringList families = QFontDatabase::families();
  if (families.contains("Arial Unicode MS")) return "Arial Unicode MS";
  return "DejaVu Sans Condensed";
}

QFont SizedFont(int pointSize, bool bold = false) {
  QFont f(KeyFontFamily());
  // A skin size of zero or less means 12 points.
  f.setPointSize(pointSize > 0 ? pointSize : 12);
  f.setBold(bold);
  return f;
}

// Ctrl+C, Ctrl+Shift+C, Ctrl+V, Ctrl+Z and Ctrl+Y: the engine makes and reads the texts,
// the window only carries them to and from the clipboard.
bool EditChord(Calculator& calc, const QKeyEvent& e) {
  // Alt is kept in the mask so that Ctrl+Alt combinations match neither accepted form and are
  // returned as not handled.
  const auto mods = e.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  const bool shift = mods == (Qt::ControlModifier | Qt::ShiftModifier);
  if (mods != Qt::ControlModifier && !shift) return false;
  switch (e.key()) {
    // Only C accepts Shift; the flag goes to CopyText. Shifted V, Z and Y return false and carry
    // on as ordinary keys.
    case Qt::Key_C: QApplication::clipboard()->setText(Q(calc.CopyText(shift))); return true;
    case Qt::Key_V:
      if (shift) return false;
      calc.Paste(QApplication::clipboard()->text().toStdString());
      return true;
    case Qt::Key_Z:
      if (shift) return false;
      calc.Undo();
      return true;
    case Qt::Key_Y:
      if (shift) return false;
      calc.Redo();
      return true;
    default: return false;
  }
}

}  // namespace

MainWindow::MainWindow(Calculator& calc, QString skinRoot, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window), calc_(calc),
      skinRoot_(std::move(skinRoot)) {
  setObjectName("TFMain");
  setWindowTitle("Orvane2");
  setFocusPolicy(Qt::StrongFocus);
  // Where the desktop composites, the window's outline is the skin's alpha, soft-edged;
  // elsewhere a one-bit mask cuts it out.
  translucent_ = DesktopComposites();
  if (translucent_)
    setAttribute(Qt::WA_TranslucentBackground);
  else
    setAttribute(Qt::WA_OpaquePaintEvent);
  BuildControls();
  // The runner must exist before any Press, RightClick or close can reach programs_.
  programs_ = new ProgramRunner(calc_, this);
}

// Built when first shown: most runs never open it, and it costs start-up time.
StackWindow* MainWindow::EnsureStack() {
  if (stack_) return stack_;
  // A tool window of the calculator's: it stays above it and goes with it.
  stack_ = new StackWindow(this);
  connect(stack_, &StackWindow::KeyTyped, this, &MainWindow::KeyTyped);
  // Toggles the engine only while it still marks the viewer visible, so the engine's flag and the
  // window agree however the viewer was closed.
  connect(stack_, &StackWindow::Closed, this, [this] {
    if (!calc_.State().stackViewVisible) return;
    calc_.ToggleStackView();
    AfterInput();
  });
  ApplyStackLook();
  return stack_;
}

void MainWindow::ApplyStackLook() {
  if (!stack_) return;
  const Skin& s = skin_;
  // Each missing skin colour has a dark-grey or white default. The font comes from tape_, so this
  // needs BuildControls to have run first.
  stack_->SetLook(s.secDisplayColor.isValid() ? s.secDisplayColor : QColor(40, 40, 44),
                  s.displayFontColor.isValid() ? s.displayFontColor : QColor(Qt::white),
                  tape_->font());
}

MainWindow::~MainWindow() {
  delete stack_;
  delete about_;
}

void MainWindow::BuildControls() {
  // The grid keys are KeyIds 0 to kGridKeyCount-1, and buttons_ is indexed by KeyId. Each button
  // sends a left click to Press and a right click to RightClick.
  for (int i = 0; i < kGridKeyCount; ++i) {
    auto* b = new SkinButton(this);
    b->setObjectName(Q(std::string(KeyName(static_cast<KeyId>(i)))));
    connect(b, &QAbstractButton::clicked, this, [this, i] { Press(static_cast<KeyId>(i)); });
    b->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(b, &QWidget::customContextMenuRequested, this,
            [this, i] { RightClick(static_cast<KeyId>(i)); });
    buttons_[i] = b;
  }
  // Close and minimize go through Press like any key, so the engine decides what they do.
  for (KeyId k : {KeyId::BOff, KeyId::BMinimize}) {
    auto* b = new SkinButton(this);
    b->setObjectName(Q(std::string(KeyName(k))));
    connect(b, &QAbstractButton::clicked, this, [this, k] { Press(k); });
    buttons_[KeyIndex(k)] = b;
  }
  display_ = new MainDisplay(this);
  display_->setObjectName("EDisplay");
  status_ = new QLabel(this);
  status_->setObjectName("LMode");
  tape_ = new TapeView(this);
  tape_->setObjectName("LBDisplay");
  connect(tape_, &TapeView::EntryDoubleClicked, this, [this](int entry) {
    calc_.RecallTape(entry);
    AfterInput();
  });
  connect(tape_, &TapeView::ContextMenuAt, this, &MainWindow::ShowTapeMenu);
  connect(tape_, &TapeView::WheelScrolled, this, [this](int steps) {
    // Turns the wheel over the tape the same way as wheelEvent: it spins the skin list while the
    // skin panel is open and scrolls the tape otherwise.
    if (skinPanel_->isVisible()) return SelectSkin(-steps);
    for (int i = 0; i < std::abs(steps); ++i) steps > 0 ? calc_.ScrollTapeUp() : calc_.ScrollTapeDown();
    Refresh();
  });

  modePanel_ = new QWidget(this);
  modePanel_->setObjectName("PMode");
  modePanel_->setAutoFillBackground(true);
  // Eight mode buttons, numbered 1 to 8 through ModeButton; Layout and Refresh walk the same
  // range.
  for (int n = 1; n <= 8; ++n) {
    auto* b = new SkinButton(modePanel_);
    const KeyId k = ModeButton(n);
    b->setObjectName(Q(std::string(KeyName(k))));
    connect(b, &QAbstractButton::clicked, this, [this, k] { Press(k); });
    buttons_[KeyIndex(k)] = b;
  }
  modePanel_->hide();

  BuildOptionsPanel();

  convertPanel_ = new QWidget(this);
  convertPanel_->setObjectName("PConvert");
  convertPanel_->setAutoFillBackground(true);
  {
    auto* title = new QLabel("Convert", convertPanel_);
    title->move(10, 6);
    convertView_ = new ConvertPanelView(calc_, convertPanel_);
    connect(convertView_, &ConvertPanelView::Changed, this, &MainWindow::AfterInput);
    auto* close = new SkinButton(convertPanel_);
    close->setObjectName("BCloseConvert");
    close->setText("×");
    close->setToolTip("Close");
    close->resize(24, 24);
    close->setProperty("titleButton", true);
    connect(close, &QAbstractButton::clicked, this, [this] { Press(KeyId::BCloseConvert); });
    // Registered under its KeyId, so Press sends closing the panel through the engine, and Refresh
    // can reach the button.
    buttons_[KeyIndex(KeyId::BCloseConvert)] = close;
  }
  convertPanel_->hide();

  BuildSkinPanel();
}

void MainWindow::BuildOptionsPanel() {
  optionsPanel_ = new QWidget(this);
  optionsPanel_->setObjectName("POptions");
  optionsPanel_->setAutoFillBackground(true);
  optionsTitle_ = new QLabel("Settings", optionsPanel_);
  optionsClose_ = new SkinButton(optionsPanel_);
  optionsClose_->setObjectName("Bsave");
  optionsClose_->setText("×");
  optionsClose_->setToolTip("Close");
  // The close box sends BSettings, and it fills the BSettings slot of buttons_.
  connect(optionsClose_, &QAbstractButton::clicked, this, [this] { Press(KeyId::BSettings); });
  buttons_[KeyIndex(KeyId::BSettings)] = optionsClose_;
  // The order matters: entry 2 becomes decimalsLabel_, and Layout's labelTops lists the rows in
  // this same order.
  for (const char* text : {"Storage registers", "Number format", "Decimals (6)", "Angular mode",
                           "Decimal separator", "Digit group"}) {
    auto* l = new QLabel(text, optionsPanel_);
    optionLabels_.push_back(l);
  }
  decimalsLabel_ = optionLabels_[2];
  struct Opt {
    KeyId key;
    const char* caption;
  };
  const Opt opts[] = {{KeyId::BMem10, "10"},     {KeyId::BMem100, "100"},   {KeyId::BFix, "Fix"},
                      {KeyId::BEng, "Eng"},      {KeyId::BSci, "Sci"},      {KeyId::BRad, "Rad"},
                      {KeyId::BDeg, "Deg"},      {KeyId::BGrad, "Grad"},    {KeyId::BDSPoint, "."},
                      {KeyId::BDSComma, ","},    {KeyId::BDGSpace, "␣"},   {KeyId::BDGPoint, "."},
                      {KeyId::BDGComma, ","},    {KeyId::BChangeSkin, "Change Skin"},
                      {KeyId::BAbout, "About"},  {KeyId::BDonate, "Donate"},
                      {KeyId::BHelp, "Help"}};
  for (const Opt& o : opts) {
    auto* b = new SkinButton(optionsPanel_);
    b->setObjectName(Q(std::string(KeyName(o.key))));
    b->setText(o.caption);
    const KeyId k = o.key;
    connect(b, &QAbstractButton::clicked, this, [this, k] { Press(k); });
    buttons_[KeyIndex(k)] = b;
  }
  buttons_[KeyIndex(KeyId::BDGSpace)]->setToolTip("Space");
  decimals_ = new QSlider(Qt::Horizontal, optionsPanel_);
  decimals_->setObjectName("TBDecimals");
  decimals_->setRange(0, 16);
  decimals_->setFocusPolicy(Qt::NoFocus);
  // A press on it, even disabled (Integer mode), is the slider's: never a window drag.
  decimals_->setAttribute(Qt::WA_NoMousePropagation);
  // Refresh calls setValue, which emits valueChanged; refreshing_ stops that from being sent back
  // to the engine as a user change.
  connect(decimals_, &QSlider::valueChanged, this, [this](int v) {
    if (refreshing_) return;
    calc_.SetDecimals(v);
    AfterInput();
  });
  optionsPanel_->hide();
}

void MainWindow::BuildSkinPanel() {
  skinPanel_ = new QWidget(this);
  skinPanel_->setObjectName("PSkin");
  skinPanel_->setAutoFillBackground(true);
  auto* title = new QLabel("Skin", skinPanel_);
  title->setObjectName("LSkinTitle");
  title->move(10, 6);
  skinPreview_ = new QLabel(skinPanel_);
  skinPreview_->setObjectName("SmoothSpinnerSkin");
  skinPreview_->setAlignment(Qt::AlignCenter);
  skinNameLabel_ = new QLabel(skinPanel_);
  skinNameLabel_->setAlignment(Qt::AlignCenter);
  auto* up = new SkinButton(skinPanel_);
  up->setObjectName("BSkinPrevious");
  up->setText("▲");
  connect(up, &QAbstractButton::clicked, this, [this] { SelectSkin(-1); });
  auto* down = new SkinButton(skinPanel_);
  down->setObjectName("BSkinNext");
  down->setText("▼");
  connect(down, &QAbstractButton::clicked, this, [this] { SelectSkin(1); });
  skinApply_ = new SkinButton(skinPanel_);
  skinApply_->setObjectName("BClose");
  skinApply_->setText("Apply");
  skinApply_->setToolTip("Apply new skin");
  connect(skinApply_, &QAbstractButton::clicked, this, &MainWindow::ApplyChosenSkin);
  skinCancel_ = new SkinButton(skinPanel_);
  skinCancel_->setObjectName("BSkinCancel");
  skinCancel_->setText("Cancel");
  skinCancel_->setToolTip("Keep the current skin");
  // Closes the panel without applying anything, so the current skin stays.
  connect(skinCancel_, &QAbstractButton::clicked, this, [this] {
    calc_.CloseSkinPanel();
    Refresh();
  });
  skinPanel_->hide();
}

void MainWindow::ApplyChosenSkin() {
  if (skinNames_.isEmpty()) return;
  calc_.CloseSkinPanel();
  calc_.CloseOptionsPanel();
  // ApplySkin rereads skinNames_ and resets skinChoice_ to the loaded skin's position.
  ApplySkin(skinNames_[skinChoice_]);
  Refresh();
  if (saveRequest_) saveRequest_();
}

void MainWindow::SelectSkin(int step) {
  if (skinNames_.isEmpty()) return;
  const int n = skinNames_.size();
  // Wraps both ways: with 5 skins, choice 0 and step -1 give ((-1 % 5) + 5) % 5 = 4; choice 3 and
  // step 7 give 0.
  skinChoice_ = ((skinChoice_ + step) % n + n) % n;  // the spinner is cyclic
  const QString name = skinNames_[skinChoice_];
  // The preview is the file named after the skin in skinRoot_. A missing file gives a null pixmap,
  // which is shown unscaled as nothing.
  QPixmap preview(skinRoot_ + "/" + name + ".png");
  // An 8-pixel margin; when the label is smaller than that, the size is invalid and the image is
  // not scaled.
  const QSize area = skinPreview_->size() - QSize(8, 8);
  if (!preview.isNull() && area.isValid())
    preview = preview.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  skinPreview_->setPixmap(preview);
  skinNameLabel_->setText(name);
}

bool MainWindow::ApplySkin(QString name) {
  skinNames_ = SkinNames(skinRoot_);
  const QString folder = SkinFolder(skinRoot_, name);
  Skin loaded;
  // skin_ takes whatever LoadSkin filled in, even when loading was incomplete. The warning comes
  // only after layout and refresh, so the message shows over the new look.
  const SkinLoadResult result = LoadSkin(folder, loaded);
  skin_ = loaded;
  calc_.SetSkinName(skin_.name.toStdString());
  // indexOf gives -1 for a name not in the list, and that becomes 0.
  skinChoice_ = std::max(0, static_cast<int>(skinNames_.indexOf(skin_.name)));
  // Layout moves dozens of widgets; with updates off they are painted once, at the end.
  setUpdatesEnabled(false);
  Layout();
  setUpdatesEnabled(true);
  Refresh();
  update();
  if (!result.complete)
    ShowMessage(this, skin_, QMessageBox::Warning,
                "The skin could not be loaded completely:\n" + result.error);
  return result.complete;
}

void MainWindow::Layout() {
  const Skin& s = skin_;
  // Clears the cached background so that paintEvent resamples it from the new skin.
  painted_ = {};
  paintedRatio_ = 0;
  if (!s.background.isNull()) {
    // The window takes the background image's exact size; a skin with no background gets 380×700.
    setFixedSize(s.background.size());
    if (translucent_)
      clearMask();
    else
      setMask(OutlineMask(s.background));
  } else {
    setFixedSize(380, 700);
  }
  const QFont keyFont = SizedFont(s.buttonFontSize);
  for (int i = 0; i < kGridKeyCount; ++i) {
    // s.keys is indexed the same way as the grid KeyIds.
    buttons_[i]->setGeometry(s.keys[i]);
    buttons_[i]->setFont(keyFont);
  }
  buttons_[KeyIndex(KeyId::BOff)]->setGeometry(s.closeButton);
  // Close uses closeImages[0] and minimize uses closeImages[1], for all three faces.
  buttons_[KeyIndex(KeyId::BOff)]->SetFaces(s.closeImages[0], s.closeImages[0], s.closeImages[0]);
  buttons_[KeyIndex(KeyId::BMinimize)]->setGeometry(s.minButton);
  buttons_[KeyIndex(KeyId::BMinimize)]->SetFaces(s.closeImages[1], s.closeImages[1],
                                                 s.closeImages[1]);

  display_->setGeometry(s.mainDisplay);
  display_->setFont(SizedFont(s.mainDisplayFontSize));
  display_->SetColors(s.mainDisplayColor, s.displayFontColor);
  // Without a status rect the line sits under the main display. For a display at (10,20) that is
  // 200×40, bottom() is 59, giving x 18, y 65, width 192, height 16.
  status_->setGeometry(s.statusLine.isValid() ? s.statusLine
                                              : QRect(s.mainDisplay.left() + 8,
                                                      s.mainDisplay.bottom() + 6,
                                                      s.mainDisplay.width() - 8, 16));
  QFont statusFont(KeyFontFamily());
  // The skin's status size if it is positive, else one less than the tape's size, and never below
  // 6 points.
  statusFont.setPointSize(std::max(6, s.statusFontSize > 0 ? s.statusFontSize
                                                           : s.secDisplayFontSize - 1));
  status_->setFont(statusFont);
  // The skin's colour, unless it would not read on what lies under the line.
  const QColor underStatus = s.background.isNull() ? QColor(40, 40, 44)
                                                   : MeanColor(s.background, status_->geometry());
  QPalette sp = status_->palette();
  sp.setColor(QPalette::WindowText,
              LegibleOn(s.statusColor.isValid() ? s.statusColor : QColor(Qt::white), underStatus));
  status_->setPalette(sp);
  tape_->setGeometry(s.secDisplay);
  QFont tapeFont("DejaVu Sans Mono");
  tapeFont.setStyleHint(QFont::Monospace);
  tapeFont.setPointSize(s.secDisplayFontSize > 0 ? s.secDisplayFontSize : 8);
  tape_->setFont(tapeFont);
  tape_->SetColors(s.secDisplayColor, s.displayFontColor);
  ApplyStackLook();
  // The engine decides which tape entries are visible, so it needs to know how many lines the skin
  // shows.
  calc_.SetTapeVisibleLines(s.numberOfLines);

  auto panelPalette = [&s](QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, s.secDisplayColor.isValid() ? s.secDisplayColor : QColor(40, 40, 44));
    p.setColor(QPalette::WindowText, s.displayFontColor.isValid() ? s.displayFontColor : Qt::white);
    w->setPalette(p);
  };
  modePanel_->setGeometry(s.modePanel);
  panelPalette(modePanel_);
  for (int n = 1; n <= 8; ++n) {
    SkinButton* b = buttons_[KeyIndex(ModeButton(n))];
    b->setGeometry(s.modeButtons[n - 1]);
    b->setFont(keyFont);
    b->SetFaces(s.modeImages[0], s.modeImages[1], s.modeImages[2]);
  }

  const OptionPanelLayout& o = s.options;
  optionsPanel_->setGeometry(o.panel);
  panelPalette(optionsPanel_);
  const QFont panelFont = SizedFont(o.fontSize);
  // Option buttons use the convert panel's button size when that is positive, otherwise the
  // panel's font size.
  const QFont optionFont = SizedFont(s.convert.buttonFontSize > 0 ? s.convert.buttonFontSize
                                                                  : o.fontSize);
  optionsTitle_->setFont(SizedFont(o.fontSize, true));
  optionsTitle_->setGeometry(10, 4, o.panel.width() - 50, 24);
  optionsClose_->setGeometry(o.panel.width() - 30, 4, 24, 24);
  optionsClose_->setFont(panelFont);
  const int labelTops[6] = {o.registersTop, o.numFormatTop, o.decimalsTop,
                            o.angularModeTop, o.decSeparatorTop, o.digitGroupTop};
  for (int i = 0; i < 6; ++i) {
    optionLabels_[i]->setFont(panelFont);
    // Labels take 56% of the panel width minus 12: a panel 300 wide gives labels 156 wide.
    optionLabels_[i]->setGeometry(10, labelTops[i], o.panel.width() * 56 / 100 - 12, 22);
  }
  auto place = [&](KeyId k, const QRect& r, const QFont& f) {
    buttons_[KeyIndex(k)]->setGeometry(r);
    buttons_[KeyIndex(k)]->setFont(f);
  };
  place(KeyId::BMem10, o.registers[0], optionFont);
  place(KeyId::BMem100, o.registers[1], optionFont);
  place(KeyId::BFix, o.numFormat[0], optionFont);
  place(KeyId::BEng, o.numFormat[1], optionFont);
  place(KeyId::BSci, o.numFormat[2], optionFont);
  place(KeyId::BRad, o.angularMode[0], optionFont);
  place(KeyId::BDeg, o.angularMode[1], optionFont);
  place(KeyId::BGrad, o.angularMode[2], optionFont);
  place(KeyId::BDSPoint, o.decSeparator[0], optionFont);
  place(KeyId::BDSComma, o.decSeparator[1], optionFont);
  place(KeyId::BDGSpace, o.digitGroup[0], optionFont);
  place(KeyId::BDGPoint, o.digitGroup[1], optionFont);
  place(KeyId::BDGComma, o.digitGroup[2], optionFont);
  place(KeyId::BChangeSkin, o.skinButton, panelFont);
  place(KeyId::BDonate, o.donateButton, panelFont);
  place(KeyId::BAbout, o.aboutButton, panelFont);
  place(KeyId::BHelp, o.helpButton, panelFont);
  for (KeyId k : {KeyId::BChangeSkin, KeyId::BDonate, KeyId::BAbout, KeyId::BHelp})
    buttons_[KeyIndex(k)]->SetFaces(s.optionBig[0], s.optionBig[1], s.optionBig[0]);
  // The donate button shows only when a donate page has been set; SetDonatePage applies the same
  // rule.
  buttons_[KeyIndex(KeyId::BDonate)]->setVisible(!donatePage_.isEmpty());
  decimals_->setGeometry(o.decimalsTrackbar);

  convertPanel_->setGeometry(s.convert.panel);
  panelPalette(convertPanel_);
  buttons_[KeyIndex(KeyId::BCloseConvert)]->setGeometry(s.convert.panel.width() - 30, 4, 24, 24);
  convertView_->Layout(s);

  skinPanel_->setGeometry(s.skinsPanel);
  panelPalette(skinPanel_);
  const QRect sp2(0, 0, s.skinsPanel.width(), s.skinsPanel.height());
  skinPreview_->setGeometry(40, 34, sp2.width() - 80, sp2.height() - 110);
  skinNameLabel_->setGeometry(40, sp2.height() - 74, sp2.width() - 80, 20);
  skinNameLabel_->setFont(panelFont);
  // Found by the object names set in BuildSkinPanel, so those names must stay the same in both
  // places.
  skinPanel_->findChild<SkinButton*>("BSkinPrevious")->setGeometry(sp2.width() / 2 - 15, 8, 30, 24);
  skinPanel_->findChild<SkinButton*>("BSkinNext")->setGeometry(sp2.width() / 2 - 15,
                                                               sp2.height() - 50, 30, 24);
  skinApply_->setGeometry(sp2.width() - 100, sp2.height() - 50, 90, 32);
  skinApply_->SetFaces(s.optionBig[0], s.optionBig[1], s.optionBig[0]);
  skinApply_->setFont(panelFont);
  skinCancel_->setGeometry(10, sp2.height() - 50, 90, 32);
  skinCancel_->SetFaces(s.optionBig[0], s.optionBig[1], s.optionBig[0]);
  skinCancel_->setFont(panelFont);
  // The preview is read when the panel opens, not at every start.
  skinPreview_->clear();
  skinNameLabel_->clear();
}

void MainWindow::Refresh() {
  // Stays true while widgets are set from state, so that signals they emit are ignored (see the
  // decimals slider).
  refreshing_ = true;
  const CalcState& st = calc_.State();
  display_->SetText(Q(st.display));
  status_->setText(Q(st.statusLabel));
  for (int i = 0; i < kGridKeyCount; ++i) {
    const KeyId k = static_cast<KeyId>(i);
    const KeyFace& f = calc_.Face(k);
    SkinButton* b = buttons_[i];
    b->setText(Q(f.caption));
    b->setToolTip(Q(f.hint));
    b->setEnabled(f.enabled);
    const int g = calc_.FaceGroup(k);
    // FaceGroup picks three consecutive keyImages. A skin with too few images leaves the button's
    // current faces unchanged.
    if (g + 2 < static_cast<int>(skin_.keyImages.size()))
      b->SetFaces(skin_.keyImages[g], skin_.keyImages[g + 1], skin_.keyImages[g + 2]);
  }
  for (int n = 1; n <= 8; ++n) {
    const KeyFace& f = calc_.Face(ModeButton(n));
    SkinButton* b = buttons_[KeyIndex(ModeButton(n))];
    b->setText(Q(f.caption));
    b->setEnabled(f.enabled);
    // Only the engine's current mode-panel button is marked active.
    b->SetActive(n == calc_.CurrentModePanelButton());
  }
  buttons_[KeyIndex(KeyId::BOff)]->setToolTip("Close");
  buttons_[KeyIndex(KeyId::BMinimize)]->setToolTip("Minimize");
  modePanel_->setVisible(st.modePanelOpen);
  if (st.modePanelOpen) modePanel_->raise();
  convertPanel_->setVisible(st.convertPanelOpen);
  if (st.convertPanelOpen) convertView_->Refresh();
  optionsPanel_->setVisible(st.optionsPanelOpen);
  if (st.optionsPanelOpen) optionsPanel_->raise();
  if (st.skinPanelOpen && skinNameLabel_->text().isEmpty()) SelectSkin(0);
  skinPanel_->setVisible(st.skinPanelOpen);
  if (st.skinPanelOpen) skinPanel_->raise();

  // Option rows: the selected choice shows green, the others red.
  auto row3 = [this](std::initializer_list<KeyId> keys, int active) {
    int i = 0;
    for (KeyId k : keys) {
      // Positions 0–2 use optionSmall[0..2] and 3–5 the selected look. With active=1 the faces are
      // [0], [4], [2]; the second face is always [3+i].
      const QPixmap& face = skin_.optionSmall[(i == active ? 3 : 0) + i];
      buttons_[KeyIndex(k)]->SetFaces(face, skin_.optionSmall[3 + i], face);
      buttons_[KeyIndex(k)]->SetActive(false);
      ++i;
    }
  };
  // Same scheme with two positions: option[0..1] and option[2..3]. Unlike row3, it does not clear
  // the active flag.
  auto row2 = [this](std::initializer_list<KeyId> keys, int active) {
    int i = 0;
    for (KeyId k : keys) {
      const QPixmap& face = skin_.option[(i == active ? 2 : 0) + i];
      buttons_[KeyIndex(k)]->SetFaces(face, skin_.option[2 + i], face);
      ++i;
    }
  };
  row2({KeyId::BMem10, KeyId::BMem100}, st.registers100 ? 1 : 0);
  // Fix is 0, Eng is 1, and any other format is 2 (Sci).
  const int fmt = st.format == NumberFormat::Fix ? 0 : (st.format == NumberFormat::Eng ? 1 : 2);
  row3({KeyId::BFix, KeyId::BEng, KeyId::BSci}, fmt);
  const int ang = st.angle == AngleMode::Rad ? 0 : (st.angle == AngleMode::Deg ? 1 : 2);
  row3({KeyId::BRad, KeyId::BDeg, KeyId::BGrad}, ang);
  row2({KeyId::BDSPoint, KeyId::BDSComma}, st.decimalSep == '.' ? 0 : 1);
  row3({KeyId::BDGSpace, KeyId::BDGPoint, KeyId::BDGComma},
       st.groupSep == ' ' ? 0 : (st.groupSep == '.' ? 1 : 2));
  decimals_->setValue(calc_.PanelDecimals());
  // Disabled while the current mode holds decimals; the slider still shows the panel value.
  decimals_->setEnabled(!calc_.CurrentMode().holdsDecimals);
  decimalsLabel_->setText(QString("Decimals (%1)").arg(calc_.PanelDecimals()));

  std::vector<QString> lines;
  const orvane::Tape& t = calc_.GetTape();
  // Visible entries are numbered from 1.
  for (int i = 1; i <= t.VisibleCount(); ++i) lines.push_back(Q(std::string(t.VisibleEntry(i))));
  tape_->SetLines(std::move(lines));
  // Flags entries before and after the visible window: with 30 entries, 10 visible and LastShown
  // 10, the result is (false, true).
  tape_->SetMore(t.LastShown() > t.VisibleCount(), t.LastShown() < t.Count());
  if (stack_ && stack_->isVisible()) stack_->Refresh(calc_);
  for (FinanceEditorWindow* editor : editors_)
    if (editor && editor->isVisible()) editor->Refresh();
  // A snapshot of the faces, which AfterTick compares against the next state.
  shownFaces_.assign(st.keys.begin(), st.keys.end());
  refreshing_ = false;
}

void MainWindow::AfterTick() {
  const CalcState& st = calc_.State();
  // Compares only enabled, caption and hint. The four-iterator std::equal also counts a change in
  // the number of keys as a difference.
  const bool sameFaces = std::equal(
      st.keys.begin(), st.keys.end(), shownFaces_.begin(), shownFaces_.end(),
      [](const KeyFace& a, const KeyFace& b) {
        return a.enabled == b.enabled && a.caption == b.caption && a.hint == b.hint;
      });
  // When no face or status text changed, only the display is rewritten; anything else gets a full
  // Refresh.
  if (sameFaces && st.statusLabel == status_->text().toStdString()) {
    display_->SetText(Q(st.display));  // X and the stack stand still while a time runs
  } else {
    Refresh();
  }
  // Events are drained on ticks too, so a running clock can beep or show messages.
  HandleEvents();
}

void MainWindow::SetDonatePage(QString url) {
  donatePage_ = std::move(url);
  buttons_[KeyIndex(KeyId::BDonate)]->setVisible(!donatePage_.isEmpty());
}

void MainWindow::OpenEditor(int kind) {
  // A reference into editors_, so a new editor is stored in its slot: 0 TVM, 1 cash flow, 2
  // margin, following HandleEvents.
  FinanceEditorWindow*& editor = editors_[static_cast<size_t>(kind)];
  if (!editor) {
    editor = new FinanceEditorWindow(static_cast<EditorKind>(kind), calc_, this);
    connect(editor, &FinanceEditorWindow::Changed, this, [this] { AfterInput(); });
  }
  // Placed beside the calculator only when hidden, so an editor the user moved stays where it is.
  // With no screen, a 1024×768 area is assumed.
  if (!editor->isVisible()) {
    editor->adjustSize();
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    editor->move(BesidePosition(frameGeometry(), editor->frameGeometry().size(), screenArea));
  }
  editor->Open();
}

void MainWindow::Press(KeyId k) {
  // Keys bound to a program run through RunProgram, and are dropped if one is already running.
  // AfterInput runs in every case.
  if (ProgramOfKey(calc_, k) != 0)
    RunProgram([this, k] { calc_.Press(k); });
  else
    calc_.Press(k);
  AfterInput();
}

void MainWindow::RunProgram(const std::function<void()>& work) {
  if (programs_->Busy()) return;
  programs_->Run(work);
  // A close asked for while the program ran (a signal, the close box) happens now.
  if (closeAfterRun_) {
    closeAfterRun_ = false;
    QTimer::singleShot(0, this, &QWidget::close);
  }
}

void MainWindow::RightClick(KeyId k) {
  // Right clicks are ignored while a program runs, and when RightClickKey does not handle the key.
  if (programs_->Busy() || !RightClickKey(calc_, k)) return;
  AfterInput();
}

ProgramEditorWindow& MainWindow::ProgramEditor() {
  if (!editor_) editor_ = new ProgramEditorWindow(calc_, *programs_, this);
  return *editor_;
}

void MainWindow::AfterInput() {
  Refresh();
  HandleEvents();
}

void MainWindow::HandleEvents() {
  // Handles each event once, in the order the engine queued them.
  for (const Event& e : calc_.TakeEvents()) {
    switch (e.kind) {
      case EventKind::Beep: QApplication::beep(); break;
      case EventKind::ErrorBox: ShowMessage(this, skin_, QMessageBox::Critical, Q(e.text)); break;
      case EventKind::Notice: ShowMessage(this, skin_, QMessageBox::Information, Q(e.text)); break;
      case EventKind::ToggleStackView:
        if (calc_.State().stackViewVisible)
          ShowStackView();
        else if (stack_)
          stack_->hide();
        // Gives keyboard focus back to the calculator after the viewer is shown or hidden.
        activateWindow();
        break;
      case EventKind::ShowAbout:
        // Built once with the preview of the skin in use then; a later skin change does not
        // replace the image.
        if (!about_) about_ = new AboutWindow(QPixmap(skinRoot_ + "/" + skin_.name + ".png"), this);
        about_->exec();
        break;
      case EventKind::OpenHelp: OpenHelp(); break;
      case EventKind::OpenDonate:
        // Says so only when a page is set and the desktop could not open it.
        if (!donatePage_.isEmpty() && !calc_.GetHost().OpenWithDesktop(donatePage_.toStdString()))
          ShowMessage(this, skin_, QMessageBox::Information, "No browser took the page " + donatePage_);
        break;
      case EventKind::OpenTracer:
        if (!tracerFunctions_) {
          ShowMessage(this, skin_, QMessageBox::Information, "The function tracer is not available yet.");
          break;
        }
        if (!tracer_) {
          tracer_ = new FunctionTracerWindow(*tracerFunctions_, this);
          // Placed as the other windows are, also where no window manager places it (at
          // the size it made itself).
          const QRect screenArea = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
          tracer_->move(BesidePosition(frameGeometry(), tracer_->frameGeometry().size(), screenArea));
        }
        // Given the current decimals and separator each time it opens, so it follows setting
        // changes.
        tracer_->Prepare(calc_.State().decimals, calc_.State().decimalSep);
        tracer_->exec();
        break;
      // Step 0 keeps the current choice and loads its preview and name.
      case EventKind::ChangeSkin: SelectSkin(0); break;
      case EventKind::OpenTvmEditor: OpenEditor(0); break;
      case EventKind::OpenCashFlowEditor: OpenEditor(1); break;
      case EventKind::OpenMarginEditor: OpenEditor(2); break;
      case EventKind::OpenStatistics:
        if (!statistics_)
          statistics_ = new StatisticWindow(calc_, [this] { OpenDataEditor(); }, this);
        statistics_->ShowWindow();
        break;
      case EventKind::OpenStatEditor: OpenDataEditor(); break;
      case EventKind::OpenPersonalConversion: OpenPersonalConversion(); break;
      case EventKind::OpenProgramEditor:
        // Refreshed once the modal editor returns, since editing can change state the window
        // shows.
        ProgramEditor().ShowModal();
        Refresh();
        break;
      // Goes through closeEvent, so busy programs and closeHandler_ still apply.
      case EventKind::Close: close(); break;
      case EventKind::Minimize: showMinimized(); break;
      default: break;
    }
  }
}

void MainWindow::OpenDataEditor() {
  if (!dataEditor_) dataEditor_ = new EditStatWindow(calc_, this);
  dataEditor_->Open();
  // The statistics window, if shown, is told once Open returns, and then the main window
  // refreshes.
  if (statistics_ && statistics_->isVisible()) statistics_->DataChanged();
  Refresh();
}

void MainWindow::OpenPersonalConversion() {
  if (!personal_) {
    personal_ = new PersonalConversionWindow(calc_, this);
    connect(personal_, &PersonalConversionWindow::Stored, this, &MainWindow::Refresh);
  }
  personal_->Refresh();
  personal_->show();
  personal_->raise();
  personal_->activateWindow();
}

void MainWindow::ShowStackView() {
  EnsureStack()->Refresh(calc_);
  // Placed beside the calculator only when hidden, so a viewer already on screen keeps its
  // position.
  if (!stack_->isVisible()) {
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    stack_->move(BesidePosition(frameGeometry(), stack_->frameGeometry().size(), screenArea));
  }
  stack_->show();
}

void MainWindow::OpenHelp() {
  const QString folder = platform::HelpFolder();
  const QString page = HelpStartPage(folder);
  if (page.isEmpty()) {
    ShowMessage(this, skin_, QMessageBox::Information, "The help pages are not installed in\n" + folder);
    return;
  }
  if (!help_) {
    help_ = new HelpWindow(this);
    // The generated key-table page is built once, when the help window is first created.
    help_->SetGeneratedPage("function-keys.html", Q(KeyTablesHtml(AllModes())));
  }
  help_->ShowPage(page);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

QString MainWindow::ListingText() const {
  const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
  QStringList lines;
  for (const std::string& l : TapeListing(calc_.GetTape(), date.toStdString())) lines << Q(l);
  // The date is in the locale's short format, and lines are joined with CRLF.
  return lines.join("\r\n");
}

void MainWindow::CopyListing() const { QApplication::clipboard()->setText(ListingText()); }

void MainWindow::ShowTapeMenu(const QPoint& globalPos) {
  QMenu menu(this);
  QAction* print = menu.addAction("Print");
  QAction* copy = menu.addAction("Copy to clipboard");
  // Returns null when the menu is dismissed, which matches neither action.
  QAction* chosen = menu.exec(globalPos);
  if (chosen == print) PrintListing();
  if (chosen == copy) CopyListing();
}

void MainWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!skin_.background.isNull()) {
    // Resampled once for the screen's pixel ratio (it changes when the window moves to
    // another screen), not stretched at every paint.
    const qreal ratio = p.device()->devicePixelRatioF();
    // Rebuilt when the cache was cleared by Layout, or when the window moves to a screen with
    // another pixel ratio.
    if (painted_.isNull() || ratio != paintedRatio_) {
      painted_ = ForPixelRatio(translucent_ ? ShapedBackground(skin_.background) : skin_.background,
                               ratio);
      paintedRatio_ = ratio;
    }
    p.drawPixmap(0, 0, painted_);
  } else {
    p.fillRect(rect(), QColor(40, 40, 44));
  }
  // Prints the time to first paint once, when a start time is set, then turns itself off with -1.
  if (reportStartMs_ >= 0) {
    std::printf("first paint %lld ms\n",
                static_cast<long long>(QDateTime::currentMSecsSinceEpoch() - reportStartMs_));
    std::fflush(stdout);
    reportStartMs_ = -1;
  }
}

void MainWindow::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    dragging_ = true;
    // Keeps the offset from the frame's corner, so the window moves with the point that was
    // grabbed.
    dragOffset_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
  }
}

void MainWindow::mouseMoveEvent(QMouseEvent* e) {
  if (dragging_ && (e->buttons() & Qt::LeftButton))
    move(e->globalPosition().toPoint() - dragOffset_);
}

void MainWindow::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void MainWindow::keyPressEvent(QKeyEvent* e) {
  // Edit chords come first, then calculator keys; anything else goes to QWidget. KeyTyped converts
  // the key again.
  if (EditChord(calc_, *e)) {
    AfterInput();
    return;
  }
  if (ToKeyboardKey(*e)) return KeyTyped(e);
  QWidget::keyPressEvent(e);
}

// The calculator's keyboard, typed in this window or in the stack viewer.
void MainWindow::KeyTyped(QKeyEvent* e) {
  if (EditChord(calc_, *e)) {
    AfterInput();
    return;
  }
  if (auto k = ToKeyboardKey(*e)) {
    // F1..F12 start programs in Custom mode.
    if (calc_.Mode() == kModeCustom)
      RunProgram([this, k] { calc_.KeyDown(*k); });
    else
      calc_.KeyDown(*k);
    AfterInput();
  }
}

void MainWindow::wheelEvent(QWheelEvent* e) {
  // One step per 120 units, the size of a wheel notch. The division truncates: 240 gives 2 steps
  // and 60 gives 0.
  const int steps = e->angleDelta().y() / 120;
  if (skinPanel_->isVisible()) {
    SelectSkin(-steps);
  } else {
    for (int i = 0; i < std::abs(steps); ++i)
      steps > 0 ? calc_.ScrollTapeUp() : calc_.ScrollTapeDown();
    Refresh();
  }
  e->accept();
}

void MainWindow::closeEvent(QCloseEvent* e) {
  // Refuses the close while a program runs and stops it instead; RunProgram then queues the close
  // once Run returns.
  if (programs_->Busy()) {
    programs_->Stop();
    closeAfterRun_ = true;
    e->ignore();
    return;
  }
  // An installed close handler can veto the close by returning false.
  if (closeHandler_ && !closeHandler_()) {
    e->ignore();
    return;
  }
  if (stack_) stack_->hide();
  // The timers tick into the calculator: none may run on while the program ends.
  StopAllClocks(calc_);
  e->accept();
}

void MainWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  activateWindow();
  setFocus();
  // The notice is shown once and queued, so it appears after the window is on screen, over it.
  if (!startupNotice_.isEmpty()) {
    const QString text = startupNotice_;
    startupNotice_.clear();
    QTimer::singleShot(0, this, [this, text] { ShowMessage(this, skin_, QMessageBox::Warning, text); });
  }
}

}  // namespace orvane::ui
