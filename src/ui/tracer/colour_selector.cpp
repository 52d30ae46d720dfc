/*
 * A tool button that shows the current colour as a swatch icon and drops down a grid of palette
 * swatches, an Automatic entry and an entry that opens the colour dialog. Every pick from the menu
 * goes through Choose, which stores the colour through SetColour and then emits ColourChosen.
 * SetColour on its own only sets the colour and its icon, and emits nothing.
 */
#include "ui/tracer/colour_selector.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

namespace orvane::ui {

namespace {

// The inside is filled one pixel in from each edge and the outer ring is outlined in grey. The
// outline rectangle is shrunk by one because a one-pixel pen draws one pixel past the right and
// bottom edges.
QIcon Swatch(QRgb colour, QSize size) {
  QPixmap pm(size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.fillRect(QRect(QPoint(0, 0), size).adjusted(1, 1, -1, -1), QColor::fromRgb(colour));
  p.setPen(QColor(0x60, 0x60, 0x60));
  p.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
  return QIcon(pm);
}

}  // namespace

const std::vector<QRgb>& ColourSelector::Palette() {
  // Built once, on the first call. Shades form the outer loop, so each run of eight colours is one
  // shade across all hues, which matches the grid's eight columns. Five shades times eight hues,
  // plus five greys, give 45 entries.
  static const std::vector<QRgb> palette = [] {
    std::vector<QRgb> colours;
    // Eight hues in five shades, then a grey ramp: a spectrum to pick from at a glance.
    const int hues[] = {0, 30, 60, 120, 180, 210, 270, 300};
    const int shades[][2] = {{255, 110}, {255, 200}, {255, 255}, {200, 255}, {130, 255}};
    for (const auto& sv : shades)
      for (int h : hues) colours.push_back(QColor::fromHsv(h, sv[0], sv[1]).rgb());
    for (int g : {0, 64, 128, 192, 255}) colours.push_back(qRgb(g, g, g));
    return colours;
  }();
  return palette;
}

ColourSelector::ColourSelector(QWidget* parent) : QToolButton(parent) {
  setPopupMode(QToolButton::InstantPopup);
  setIconSize(QSize(36, 14));
  auto* menu = new QMenu(this);
  auto* grid = new QWidget(menu);
  auto* layout = new QGridLayout(grid);
  layout->setSpacing(2);
  layout->setContentsMargins(4, 4, 4, 4);
  const auto& palette = Palette();
  for (size_t k = 0; k < palette.size(); ++k) {
    auto* b = new QToolButton(grid);
    b->setAutoRaise(true);
    b->setIconSize(QSize(16, 16));
    b->setIcon(Swatch(palette[k], QSize(16, 16)));
    b->setObjectName(QString("Palette%1").arg(k));
    const QRgb c = palette[k];
    connect(b, &QToolButton::clicked, this, [this, menu, c] {
      menu->close();
      Choose(c);
    });
    // Entry k goes to row k / 8 and column k % 8; for example, entry 42, the third grey, lands at
    // row 5, column 2.
    layout->addWidget(b, static_cast<int>(k) / 8, static_cast<int>(k) % 8);
  }
  auto* gridAction = new QWidgetAction(menu);
  gridAction->setDefaultWidget(grid);
  menu->addAction(gridAction);
  menu->addSeparator();
  QAction* automatic = menu->addAction("Automatic");
  automatic->setObjectName("Automatic");
  connect(automatic, &QAction::triggered, this, [this] { Choose(kAutomatic); });
  QAction* more = menu->addAction(QString::fromUtf8("More Colors\u2026"));
  more->setObjectName("MoreColors");
  connect(more, &QAction::triggered, this, [this] {
    // An invalid colour means the dialog was cancelled, so nothing changes and nothing is emitted.
    const QColor c = QColorDialog::getColor(QColor::fromRgb(colour_), this);
    if (c.isValid()) Choose(c.rgb());
  });
  setMenu(menu);
  // SetColour is used rather than Choose, so constructing the button emits no ColourChosen.
  SetColour(kAutomatic);
}

void ColourSelector::SetColour(QRgb colour) {
  // The alpha byte is forced to opaque, so 0x00123456 is kept as 0xFF123456.
  colour_ = colour | 0xFF000000u;
  setIcon(Swatch(colour_, iconSize()));
}

void ColourSelector::Choose(QRgb colour) {
  SetColour(colour);
  emit ColourChosen(colour_);
}

}  // namespace orvane::ui
