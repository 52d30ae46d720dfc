/*
 * A modeless dialog with four rows of From and To combo boxes, each listing the offered
 * currencies, plus Reset and Close buttons. A choice in any box goes straight to
 * ChoosePersonalCurrency with its row and side. Reset resets the engine's editor and repaints the
 * boxes. Close tells the engine to close the editor, hides the dialog and emits Stored. Refresh
 * copies the engine's editFrom and editTo indices into the boxes under refreshing_, so those
 * settings are not echoed back as choices.
 */
#include "ui/convert/personal_conversion_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/convert/currencies.h"
#include "engine/convert/personal_conversions.h"

namespace orvane::ui {

namespace {

QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

PersonalConversionWindow::PersonalConversionWindow(Calculator& calc, QWidget* parent)
    : QDialog(parent), calc_(calc) {
  setObjectName("TFPersonalConversion");
  setWindowTitle(kPersonalEditorTitle);
  setModal(false);
  setStyleSheet(
      "QDialog { background: black; } QLabel { color: white; }"
      "QLabel#TitleBar { background: #303030; padding: 4px; font-weight: bold; }");

  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  auto* title = new QLabel(kPersonalEditorBar, this);
  title->setObjectName("TitleBar");
  close_ = new QPushButton("×", this);
  close_->setObjectName("BClose");
  close_->setToolTip(kPersonalEditorCloseHint);
  close_->setFixedWidth(28);
  bar->addWidget(title, 1);
  bar->addWidget(close_);
  layout->addLayout(bar);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(kPersonalFromLabel, this), 0, 1);
  grid->addWidget(new QLabel(kPersonalToLabel, this), 0, 2);
  QStringList items;
  // Every box gets this same list, so a box's index is a currency index from 0 to
  // kOfferedCurrencyCount - 1.
  for (int i = 0; i < kOfferedCurrencyCount; ++i) items << Q(CurrencyItemText(i));
  for (int k = 0; k < 4; ++k) {
    grid->addWidget(new QLabel(Q(PersonalRowLabel(k)), this), k + 1, 0);
    for (bool target : {false, true}) {
      auto* box = new QComboBox(this);
      // Names run CB1From, CB1To and so on up to CB4To: the row number from 1, then the side.
      box->setObjectName(QString("CB%1%2").arg(k + 1).arg(target ? "To" : "From"));
      box->addItems(items);
      // Qt shows this placeholder while a box's current index is -1.
      box->setPlaceholderText(kPersonalNoChoice);
      box->setMaxVisibleItems(20);
      box->setMinimumContentsLength(22);
      connect(box, &QComboBox::currentIndexChanged, this, [this, k, target](int index) {
        // Changes made by Refresh are skipped. Only user choices reach the engine, with row k and
        // target true for the To side.
        if (!refreshing_) ChoosePersonalCurrency(calc_, k, target, index);
      });
      grid->addWidget(box, k + 1, target ? 2 : 1);
      (target ? to_ : from_)[k] = box;
    }
  }
  layout->addLayout(grid);

  reset_ = new QPushButton(kPersonalReset, this);
  reset_->setObjectName("BREset");
  reset_->setToolTip(kPersonalResetHint);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(reset_);
  layout->addLayout(bottom);
  // SetFixedSize makes the dialog take exactly its layout's size and prevents resizing.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(reset_, &QPushButton::clicked, this, [this] {
    ResetPersonalEditor(calc_);
    // The boxes are repainted from the reset editor state. Stored is emitted only by Close.
    Refresh();
  });
  connect(close_, &QPushButton::clicked, this, [this] {
    ClosePersonalEditor(calc_);
    hide();
    emit Stored();
  });
}

void PersonalConversionWindow::Refresh() {
  refreshing_ = true;
  const PersonalConversions& p = calc_.Part<PersonalConversions>();
  for (int k = 0; k < 4; ++k) {
    from_[k]->setCurrentIndex(p.editFrom[k]);
    to_[k]->setCurrentIndex(p.editTo[k]);
  }
  refreshing_ = false;
}

}  // namespace orvane::ui
