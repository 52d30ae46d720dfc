#include "ui/shell/message_box.h"

#include <QPalette>
#include <QPushButton>
#include <algorithm>

namespace orvane::ui {

namespace {
QColor Or(const QColor& c, const QColor& fallback) { return c.isValid() ? c : fallback; }
}  // namespace

void FitToCalculator(QMessageBox& box, QWidget* window, const Skin& skin) {
  const QColor background = Or(skin.secDisplayColor, QColor(40, 40, 44));
  const QColor text = Or(skin.displayFontColor, QColor(Qt::white));
  // A button a shade away from the background, lighter on dark skins and darker on light.
  const QColor button = background.lightness() < 128 ? background.lighter(160) : background.darker(115);
  QPalette p = box.palette();
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, background);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, button);
  p.setColor(QPalette::ButtonText, text);
  box.setPalette(p);
  box.setAutoFillBackground(true);
  // QMessageBox sizes itself from its label; held there, the box keeps to the window. The
  // icon and the margins take about 90 pixels beside the text.
  const int width = window ? window->width() : 360;
  const int labelWidth = std::max(120, width - 100);
  // Style sheets win over palettes, so the colours are in the sheet too.
  box.setStyleSheet(
      QString("QMessageBox { background-color: %1; }"
              " QLabel { color: %2; background: transparent; }"
              " QLabel#qt_msgbox_label, QLabel#qt_msgbox_informativelabel { max-width: %4px; }"
              " QPushButton { color: %2; background-color: %3; border: 1px solid %2;"
              " border-radius: 4px; padding: 4px 16px; min-width: 48px; }"
              " QPushButton:pressed { background-color: %1; }")
          .arg(background.name(), text.name(), button.name())
          .arg(labelWidth));
}

QMessageBox::StandardButton ShowMessage(QWidget* window, const Skin& skin, QMessageBox::Icon icon,
                                        const QString& text, QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, "Orvane2", text, buttons, window);
  box.setObjectName("CalculatorMessage");
  FitToCalculator(box, window, skin);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace orvane::ui
