/*
 * Wires the tracer dialog to the graph::FunctionTracer model_: the mode buttons, Recenter, Edit,
 * Print and Close, a hint line, two bound fields and the plot widget. Each input goes to model_
 * and, when it changes something, is followed by Redraw. Redraw copies the model's bound texts
 * back into the fields and paints model_.Plan() into the plot's image. Prepare runs at each
 * opening; until then, resizes only pass the size on to the model.
 */
#include "ui/tracer/tracer_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/tracer/mode_images.h"
#include "ui/tracer/plot_painter.h"
#include "ui/tracer/plot_widget.h"
#include "ui/tracer/settings_dialog.h"
#include "ui/tracer/tracer_print.h"

namespace orvane::ui {

using graph::TracerMode;

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setToolTip(hint);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

FunctionTracerWindow::FunctionTracerWindow(graph::TracerFunctions& functions, QWidget* parent)
    : QDialog(parent), functions_(functions), model_(functions) {
  setObjectName("FFUnctionTracer");
  setWindowTitle(graph::kCaption);
  resize(820, 640);
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel("Function tracer", this);
  QFont titleFont = title->font();
  titleFont.setBold(true);
  titleFont.setPointSize(titleFont.pointSize() + 2);
  title->setFont(titleFont);
  column->addWidget(title);

  auto* bar = new QHBoxLayout;
  for (const auto& m : graph::TracerModes()) {
    auto* b = new QToolButton(this);
    b->setObjectName(m.button);
    b->setToolTip(m.buttonHint);
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    // Each button captures its own mode by value.
    connect(b, &QToolButton::clicked, this, [this, mode = m.mode] { SwitchMode(mode); });
    // The mode's value indexes the five-slot array, so every mode must lie in 0..4.
    modeButtons_[static_cast<size_t>(m.mode)] = b;
    bar->addWidget(b);
  }
  bar->addStretch();
  auto* recenter = Button(this, "Button6", "Recenter", "Moves the origin to the center of the screen.");
  connect(recenter, &QPushButton::clicked, this, [this] {
    model_.Recenter();
    Redraw();
  });
  auto* edit = Button(this, "Button7", "Edit", "Edit functions equation.");
  connect(edit, &QPushButton::clicked, this, [this] {
    // The settings dialog is created on first use and then reused. Load refreshes it from
    // functions_ each time, and EditFunctions runs after exec however the dialog was closed.
    if (!settings_) settings_ = new FunctionSettingsDialog(functions_, this);
    settings_->Load();
    settings_->exec();
    EditFunctions();
  });
  auto* print = Button(this, "BPrint", "Print", "Print Graphic");
  connect(print, &QPushButton::clicked, this, [this] {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // Printing happens only when the print dialog is accepted.
    if (dialog.exec() == QDialog::Accepted) PrintTo(printer);
  });
  auto* close = Button(this, "BClose", "Close", "Close ");
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  for (auto* b : {recenter, edit, print, close}) bar->addWidget(b);
  column->addLayout(bar);

  hint_ = new QLabel(graph::kFirstHint, this);
  hint_->setObjectName("LHint");
  column->addWidget(hint_);

  auto* fields = new QHBoxLayout;
  // Digits, one point (either mark), and a leading minus.
  auto* validator = new QRegularExpressionValidator(QRegularExpression("-?[0-9]*[.,]?[0-9]*"), this);
  startLabel_ = new QLabel(graph::kIntStartLabel, this);
  startLabel_->setObjectName("LIntStart");
  start_ = new QLineEdit(this);
  start_->setObjectName("EFIntStart");
  endLabel_ = new QLabel(graph::kIntEndLabel, this);
  endLabel_->setObjectName("LIntEnd");
  end_ = new QLineEdit(this);
  end_->setObjectName("EFIntEnd");
  for (QLineEdit* f : {start_, end_}) {
    f->setValidator(validator);
    f->setMaximumWidth(120);
    // textChanged also fires on setText, which is why FieldEdited checks syncingFields_.
    connect(f, &QLineEdit::textChanged, this, &FunctionTracerWindow::FieldEdited);
  }
  connect(start_, &QLineEdit::returnPressed, this, [this] {
    // Return redraws only when the model reports a change; in the start field it also moves the
    // focus on to the end field.
    if (model_.EnterInField()) Redraw();
    end_->setFocus();
  });
  connect(end_, &QLineEdit::returnPressed, this, [this] {
    if (model_.EnterInField()) Redraw();
  });
  fields->addWidget(startLabel_);
  fields->addWidget(start_);
  fields->addSpacing(16);
  fields->addWidget(endLabel_);
  fields->addWidget(end_);
  fields->addStretch();
  column->addLayout(fields);

  plot_ = new PlotWidget(this);
  plot_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  column->addWidget(plot_, 1);

  plot_->onPress = [this](QMouseEvent* e) {
    // Only the left press carries a time stamp. Buttons other than left and right return without a
    // redraw.
    const QPointF p = e->position();
    if (e->button() == Qt::LeftButton)
      model_.LeftDown(p.x(), p.y(), static_cast<long>(e->timestamp()));
    else if (e->button() == Qt::RightButton)
      model_.RightDown(p.x(), p.y());
    else
      return;
    Redraw();
  };
  plot_->onMove = [this](QMouseEvent* e) {
    if (model_.MouseMove(e->position().x(), e->position().y(),
                         e->buttons().testFlag(Qt::LeftButton)))
      Redraw();
    else if (model_.Mode() == TracerMode::Trace && model_.SelectionCount() > 0)
      Redraw();  // the box now says "Data  error"
  };
  plot_->onRelease = [this](QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const auto speeds =
        model_.LeftUp(e->position().x(), e->position().y(), static_cast<long>(e->timestamp()));
    // Each speed is one coasting step. repaint paints at once, whereas update alone would merge
    // the steps into one final frame.
    for (double s : speeds) {
      model_.Coast(s);
      Redraw();
      plot_->repaint();
    }
  };
  plot_->onWheel = [this](QWheelEvent* e) {
    model_.Wheel(e->angleDelta().y(), e->modifiers().testFlag(Qt::ShiftModifier), e->position().x(),
                 e->position().y());
    Redraw();
  };
  plot_->onResize = [this] {
    model_.Resize(plot_->width(), plot_->height());
    // Before Prepare, only the model's size follows the widget.
    if (opened_) Redraw();
  };
  ShowMode();
}

QToolButton* FunctionTracerWindow::ModeButton(TracerMode m) const {
  return modeButtons_[static_cast<size_t>(m)];
}

void FunctionTracerWindow::Prepare(int decimals, char decimalSep) {
  model_.SetNumberForm(decimals, decimalSep);
  // The number form is set first, so Open formats its texts with it; Open returns the messages
  // naming derivatives it left out.
  const auto messages = model_.Open(plot_->width(), plot_->height());
  opened_ = true;
  setWindowTitle(graph::kCaption);
  ShowMode();
  Redraw();
  // Said once per opening; the functions still plot.
  if (!messages.empty()) {
    QStringList lines;
    for (const auto& m : messages) lines << Q(m);
    QMessageBox::warning(this, graph::kCaption,
                         "These derivatives are left out:\n" + lines.join("\n"));
  }
}

void FunctionTracerWindow::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The plot's final size is known only once the dialog is shown, so the model is resized and the
  // plot redrawn here.
  model_.Resize(plot_->width(), plot_->height());
  Redraw();
}

void FunctionTracerWindow::closeEvent(QCloseEvent* e) {
  model_.Close();
  QDialog::closeEvent(e);
}

void FunctionTracerWindow::SwitchMode(TracerMode m) {
  // When SetMode returns false, the buttons, hint and plot stay as they were.
  if (!model_.SetMode(m)) return;
  ShowMode();
  Redraw();
}

void FunctionTracerWindow::ShowMode() {
  for (const auto& m : graph::TracerModes()) {
    const bool active = m.mode == model_.Mode();
    QToolButton* b = modeButtons_[static_cast<size_t>(m.mode)];
    b->setIcon(ModeImage(active ? m.activeImage : m.inactiveImage));
    b->setProperty("active", active);
  }
  hint_->setText(Q(model_.Hint()));
  // The bound fields and their labels show only when the model says the current mode uses them.
  const bool fields = model_.FieldsVisible();
  for (QWidget* w : {static_cast<QWidget*>(startLabel_), static_cast<QWidget*>(start_),
                     static_cast<QWidget*>(endLabel_), static_cast<QWidget*>(end_)})
    w->setVisible(fields);
}

void FunctionTracerWindow::FieldEdited() {
  if (syncingFields_) return;
  // Both texts are passed on, whichever field changed.
  model_.SetStartText(start_->text().toStdString());
  model_.SetEndText(end_->text().toStdString());
  Redraw();
}

void FunctionTracerWindow::EditFunctions() {
  model_.AfterSettings();
  Redraw();
}

void FunctionTracerWindow::Redraw() {
  // The engine may have rewritten the bounds (swapped): the fields show its texts.
  syncingFields_ = true;
  // Comparing first avoids setText, which would move the cursor of a field being typed in to its
  // end.
  if (start_->text().toStdString() != model_.StartText()) start_->setText(Q(model_.StartText()));
  if (end_->text().toStdString() != model_.EndText()) end_->setText(Q(model_.EndText()));
  syncingFields_ = false;
  // PaintPlan may replace the widget's image when the size changed; update then schedules the
  // repaint.
  PaintPlan(plot_->Image(), model_.Plan());
  plot_->update();
}

bool FunctionTracerWindow::PrintTo(QPrinter& printer) {
  // grab renders the whole dialog, buttons and fields included, not just the plot.
  return PrintTracerImage(grab().toImage(), printer);
}

}  // namespace orvane::ui
