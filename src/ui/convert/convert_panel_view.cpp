/*
 * Builds and paints the Convert panel's controls: a three-column list picker for the family and
 * its from and to items, an input line and a read-only result line, three number-format buttons
 * and a 0 to 18 decimals slider. Every user edit goes through Run to an engine function on the
 * Calculator and then emits Changed. Refresh reads the engine's ConvertPanel and the calculator
 * state back into the widgets. Refresh sets refreshing_ while it moves rows and the slider, so its
 * own changes are not sent back as edits. Layout needs the skin, and it ends with a Refresh.
 */
#include "ui/convert/convert_panel_view.h"

#include "engine/convert/convert_panel.h"

namespace orvane::ui {

namespace {

QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// These three arrays run in parallel by index, giving the object name, caption and engine format
// of the Fix, Eng and Sci buttons.
constexpr const char* kFormatNames[3] = {"BFixC", "BEngC", "BSciC"};
constexpr const char* kFormatCaptions[3] = {"Fix", "Eng", "Sci"};
constexpr NumberFormat kFormats[3] = {NumberFormat::Fix, NumberFormat::Eng, NumberFormat::Sci};

}  // namespace

ConvertPanelView::ConvertPanelView(Calculator& calc, QWidget* panel)
    : QObject(panel), calc_(calc), panel_(panel) {
  family_ = new QLabel(panel);
  family_->setObjectName("LFamily");
  inputLabel_ = new QLabel(panel);
  inputLabel_->setObjectName("LInput");
  resultLabel_ = new QLabel(panel);
  resultLabel_->setObjectName("LResult");
  input_ = new QLineEdit(panel);
  input_->setObjectName("EFInput");
  input_->setAlignment(Qt::AlignRight);
  // Refresh later overwrites this text only if the engine's input differs from it.
  input_->setText("1");
  result_ = new QLineEdit(panel);
  result_->setObjectName("EFResult");
  result_->setAlignment(Qt::AlignRight);
  result_->setReadOnly(true);
  // textEdited fires only for user typing, not for setText, so Refresh writing the engine's input
  // back does not loop into SetConvertInput.
  connect(input_, &QLineEdit::textEdited, this, [this](const QString& text) {
    Run([this, text] { SetConvertInput(calc_, text.toStdString()); });
  });

  const char* captions[3] = {"Convert :", "From :", "To :"};
  for (int i = 0; i < 3; ++i) {
    columnCaptions_[i] = new QLabel(captions[i], panel);
    auto* list = new QListWidget(panel);
    list->setObjectName(QString("ASPConvert%1").arg(i));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Row -1 arrives when a list is cleared. That row, and any row set during Refresh, is not sent
    // to the engine.
    connect(list, &QListWidget::currentRowChanged, this, [this, i](int row) {
      if (refreshing_ || row < 0) return;
      Run([this, i, row] { SelectConvertItem(calc_, i, row); });
    });
    columns_[i] = list;
  }

  formatLabel_ = new QLabel("Number format ", panel);
  for (int i = 0; i < 3; ++i) {
    auto* b = new SkinButton(panel);
    b->setObjectName(kFormatNames[i]);
    b->setText(kFormatCaptions[i]);
    connect(b, &QAbstractButton::clicked, this,
            [this, i] { Run([this, i] { PressConvertFormat(calc_, kFormats[i]); }); });
    format_[i] = b;
  }
  decimalsLabel_ = new QLabel(panel);
  decimalsLabel_->setObjectName("LDecimalsC");
  decimals_ = new QSlider(Qt::Horizontal, panel);
  decimals_->setObjectName("TBDecimalsC");
  decimals_->setRange(0, 18);
  connect(decimals_, &QSlider::valueChanged, this, [this](int v) {
    if (refreshing_) return;
    Run([this, v] { SetConvertDecimals(calc_, v); });
  });
}

// Applies one engine change and then announces it. Run does not refresh the widgets itself.
void ConvertPanelView::Run(const std::function<void()>& change) {
  change();
  emit Changed();
}

void ConvertPanelView::Layout(const Skin& skin) {
  const ConvertPanelLayout& c = skin.convert;
  QFont font = panel_->font();
  // A skin font size of 0 or less keeps the panel's font. Otherwise 3 pixels are added, so a size
  // of 11 gives 14-pixel text.
  if (c.fontSize > 0) font.setPixelSize(c.fontSize + 3);
  const int w = c.panel.width();
  const int labelWidth = w - 2 * c.fieldLeft;
  family_->setGeometry(c.fieldLeft, c.familyTop, labelWidth, 22);
  inputLabel_->setGeometry(c.fieldLeft, c.inputTop, labelWidth, 22);
  resultLabel_->setGeometry(c.fieldLeft, c.resultTop, labelWidth, 22);
  input_->setGeometry(c.inputField);
  result_->setGeometry(c.resultField);
  const int lefts[3] = {c.columnCaptionsLeft, c.fromCaptionLeft, c.toCaptionLeft};
  // The picker area is split into three equal columns, each 2 pixels narrower to leave a gap. A
  // 300-pixel spinner gives columns at left+0, +100 and +200, each 98 pixels wide.
  const int columnWidth = c.spinner.width() / 3;
  for (int i = 0; i < 3; ++i) {
    columnCaptions_[i]->setGeometry(lefts[i], c.columnCaptionsTop, columnWidth, 20);
    columns_[i]->setGeometry(c.spinner.left() + i * columnWidth, c.spinner.top(), columnWidth - 2,
                             c.spinner.height());
  }
  formatLabel_->setGeometry(c.fieldLeft, c.numberFormatTop, c.fixButton.left() - c.fieldLeft, 22);
  const QRect buttons[3] = {c.fixButton, c.engButton, c.sciButton};
  QFont buttonFont = font;
  if (c.formatButtonFontSize > 0) buttonFont.setPixelSize(c.formatButtonFontSize + 3);
  for (int i = 0; i < 3; ++i) {
    format_[i]->setGeometry(buttons[i]);
    format_[i]->setFont(buttonFont);
  }
  decimalsLabel_->setGeometry(c.fieldLeft, c.decimalsTop, c.decimalsTrackbar.left() - c.fieldLeft, 22);
  decimals_->setGeometry(c.decimalsTrackbar);
  for (QWidget* wgt : {static_cast<QWidget*>(family_), static_cast<QWidget*>(inputLabel_),
                       static_cast<QWidget*>(resultLabel_), static_cast<QWidget*>(input_),
                       static_cast<QWidget*>(result_), static_cast<QWidget*>(formatLabel_),
                       static_cast<QWidget*>(decimalsLabel_)})
    wgt->setFont(font);
  for (int i = 0; i < 3; ++i) {
    columnCaptions_[i]->setFont(font);
    columns_[i]->setFont(font);
  }
  // Expects six pixmaps from the skin. Resetting shownFamily_ to -1 forces the Refresh below to
  // refill the from and to lists.
  formatImages_.assign(skin.optionSmall.begin(), skin.optionSmall.end());
  shownFamily_ = -1;
  Refresh();
}

void ConvertPanelView::Refresh() {
  refreshing_ = true;
  const ConvertPanel& p = calc_.Part<ConvertPanel>();
  // The family list is filled only while it is empty, which means only on the first Refresh.
  if (columns_[0]->count() == 0)
    for (const std::string& name : ConvertColumnItems(p, 0)) columns_[0]->addItem(Q(name));
  // The from and to items depend on the family. They are rebuilt only when the family shown
  // differs from the engine's.
  if (shownFamily_ != p.familyIndex) {
    for (int i = 1; i <= 2; ++i) {
      columns_[i]->clear();
      for (const std::string& name : ConvertColumnItems(p, i)) columns_[i]->addItem(Q(name));
    }
    shownFamily_ = p.familyIndex;
  }
  const int rows[3] = {p.familyIndex, p.fromIndex, p.toIndex};
  for (int i = 0; i < 3; ++i) {
    columns_[i]->setCurrentRow(rows[i]);
    // item() returns null for a row outside the list, such as -1, and then no scrolling is done.
    if (auto* item = columns_[i]->item(rows[i])) columns_[i]->scrollToItem(item);
  }
  family_->setText(Q(ConvertFamilyLabel(p)));
  inputLabel_->setText(Q(ConvertInputLabel(p)));
  resultLabel_->setText(Q(ConvertResultLabel(p)));
  // Setting the text moves the caret to the end, so equal text is left alone while the user types.
  if (input_->text() != Q(p.input)) input_->setText(Q(p.input));
  result_->setText(Q(p.result));
  const NumberFormat f = calc_.State().format;
  for (int i = 0; i < 3; ++i) {
    const bool active = kFormats[i] == f;
    // The image index is the button's index, plus 3 when the button is active. For example, Eng
    // uses image 4 when active and image 1 otherwise. The middle face is always the active image.
    // Faces change only when the chosen image exists.
    const int image = (active ? 3 : 0) + i;
    if (image < static_cast<int>(formatImages_.size())) {
      const QPixmap& face = formatImages_[image];
      format_[i]->SetFaces(face, formatImages_[3 + i], face);
    }
    format_[i]->setProperty("active", active);
  }
  const int decimals = calc_.State().decimals;
  // Because refreshing_ is set here, the slider's valueChanged does not go back to the engine.
  decimals_->setValue(decimals);
  decimalsLabel_->setText(Q(ConvertDecimalsLabel(decimals)));
  refreshing_ = false;
}

}  // namespace orvane::ui
