#include "ui/shell/skin_button.h"

#include <QImage>
#include <QPainter>

namespace orvane::ui {

SkinButton::SkinButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
}

void SkinButton::SetFaces(const QPixmap& normal, const QPixmap& pressed, const QPixmap& disabled) {
  normal_ = normal;
  pressed_ = pressed;
  disabled_ = disabled;
  captionColor_ = CaptionColorFor(normal);
  update();
}

void SkinButton::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  update();
}

void SkinButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const bool down = isDown() || active_;
  const QPixmap& face = !isEnabled() ? disabled_ : (down ? pressed_ : normal_);
  if (!face.isNull()) {
    p.drawPixmap(rect(), face);
  } else {
    p.setPen(QColor(90, 90, 90));
    p.setBrush(down ? QColor(70, 70, 70) : QColor(110, 110, 110));
    p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 4, 4);
  }
  if (text().isEmpty()) return;
  QColor c = face.isNull() ? QColor(Qt::white) : CaptionColorFor(face);
  if (!isEnabled()) c.setAlpha(110);
  p.setPen(c);
  p.setFont(font());
  // The inverse marker's hyphen is a right-to-left character: keep "Sin", "־", "¹" in
  // their written order.
  QString caption = text();
  caption.replace(QChar(0x05BE), QString(QChar(0x05BE)) + QChar(0x200E));
  p.drawText(rect().translated(0, down ? 1 : 0), Qt::AlignCenter, caption);
}

QColor CaptionColorFor(const QPixmap& face) {
  if (face.isNull()) return Qt::white;
  const QImage img = face.toImage().scaled(8, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  double sum = 0, count = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor px = img.pixelColor(x, y);
      if (px.alpha() < 64) continue;
      sum += 0.299 * px.red() + 0.587 * px.green() + 0.114 * px.blue();
      ++count;
    }
  const double lum = count > 0 ? sum / count : 0;
  return lum > 150 ? QColor(25, 25, 30) : QColor(245, 245, 248);
}

}  // namespace orvane::ui
