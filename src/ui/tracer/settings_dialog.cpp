/*
 * Edits the tracer's functions in a grid with one row per slot (formula, colour, curve box and
 * derivative box), plus a pen-size slider. Load fills the fields from graph::ShowSettings. done
 * collects them into a SettingsForm and hands it to graph::TakeOver; because accept and reject
 * both end in done, every close passes through TakeOver. A refused formula keeps the dialog open
 * with that field selected.
 */
#include "ui/tracer/settings_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>

#include "ui/tracer/colour_selector.h"

namespace orvane::ui {

FunctionSettingsDialog::FunctionSettingsDialog(graph::TracerFunctions& functions, QWidget* parent)
    : QDialog(parent), functions_(functions) {
  setObjectName("FFunctionSettings");
  setWindowTitle(graph::kSettingsCaption);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(graph::kSettingsCaption, this), 0, 0, 1, 5);
  const char* headings[] = {"Equation : ", "Color : ", "Draw curve", "Draw derivatives"};
  for (int c = 0; c < 4; ++c) grid->addWidget(new QLabel(headings[c], this), 1, c + 1);
  for (int i = 0; i < graph::kSlots; ++i) {
    const size_t k = static_cast<size_t>(i);
    grid->addWidget(new QLabel("Y=", this), i + 2, 0);
    equations_[k] = new QLineEdit(this);
    equations_[k]->setObjectName(QString("EEquation%1").arg(i));
    equations_[k]->setMinimumWidth(220);
    grid->addWidget(equations_[k], i + 2, 1);
    colours_[k] = new ColourSelector(this);
    colours_[k]->setObjectName(QString("ACSCurve%1").arg(i));
    grid->addWidget(colours_[k], i + 2, 2);
    curves_[k] = new QCheckBox(this);
    curves_[k]->setObjectName(QString("CBCurve%1").arg(i));
    grid->addWidget(curves_[k], i + 2, 3, Qt::AlignCenter);
    derivatives_[k] = new QCheckBox(this);
    derivatives_[k]->setObjectName(QString("CBDeriv%1").arg(i));
    grid->addWidget(derivatives_[k], i + 2, 4, Qt::AlignCenter);
  }
  pen_ = new QSlider(Qt::Horizontal, this);
  pen_->setObjectName("AdvTrackBar");
  pen_->setRange(graph::kMinPen, graph::kMaxPen);
  pen_->setPageStep(1);
  pen_->setTickPosition(QSlider::TicksBelow);
  // The slider is set from penSize only here, at construction. This setValue comes before the
  // connection below, so Load fills the label instead.
  pen_->setValue(functions_.penSize);
  penLabel_ = new QLabel(this);
  penLabel_->setObjectName("LPenSize");
  connect(pen_, &QSlider::valueChanged, this, [this](int v) {
    penLabel_->setText(QString::fromStdString(graph::PenSizeText(v)));
  });
  grid->addWidget(penLabel_, 6, 0, 1, 2);
  grid->addWidget(pen_, 6, 2, 1, 2);
  auto* close = new QPushButton("Close", this);
  close->setObjectName("BClose");
  close->setToolTip("Close ");
  // The button is not auto-default, so pressing Return in a formula field does not press Close.
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  grid->addWidget(close, 6, 4);
  Load();
}

void FunctionSettingsDialog::Load() {
  const graph::SettingsForm form = graph::ShowSettings(functions_);
  for (size_t k = 0; k < graph::kSlots; ++k) {
    equations_[k]->setText(QString::fromStdString(form.equations[k]));
    // SetColour emits no ColourChosen, so loading the fields fires no signals.
    colours_[k]->SetColour(form.colours[k]);
    curves_[k]->setChecked(form.drawCurve[k]);
    derivatives_[k]->setChecked(form.drawDerivative[k]);
  }
  // The trackbar keeps the position of the last close; the label follows it.
  penLabel_->setText(QString::fromStdString(graph::PenSizeText(pen_->value())));
}

void FunctionSettingsDialog::done(int result) {
  graph::SettingsForm form;
  for (size_t k = 0; k < graph::kSlots; ++k) {
    form.equations[k] = equations_[k]->text().toStdString();
    form.colours[k] = colours_[k]->Colour();
    form.drawCurve[k] = curves_[k]->isChecked();
    form.drawDerivative[k] = derivatives_[k]->isChecked();
  }
  form.penSize = pen_->value();
  // The result is stored for LastTakeOver, whether the take-over succeeded or was refused.
  last_ = graph::TakeOver(form, functions_);
  if (!last_.ok) {
    // failingSlot indexes the row of the refused formula among the slots.
    QLineEdit* field = equations_[static_cast<size_t>(last_.failingSlot)];
    field->setFocus();
    field->selectAll();
    QMessageBox::warning(this, graph::kSettingsCaption, QString::fromStdString(last_.message));
    // Returning without calling QDialog::done leaves the dialog open and exec still running, so
    // the formula can be corrected.
    return;
  }
  QDialog::done(result);
}

}  // namespace orvane::ui
