/*
 * Draws a skinned key from its face images. paintEvent picks the disabled, pressed or normal face,
 * where pressed also covers an option button held on by SetActive. It stretches that face over the
 * button, or draws a grey rounded face when the chosen pixmap is null. It then writes the caption
 * in black or white, chosen by CaptionColorFor from the face's average brightness. Captions ending
 * in the combining x are laid out by DrawPowerCaption; the others are drawn centred.
 */
#include "ui/shell/skin_button.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace orvane::ui {

SkinButton::SkinButton(QWidget* parent) : QAbstractButton(parent) {
  // With no focus, a click on a key leaves keyboard focus where it was.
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
  // The same state again causes no repaint.
  if (active_ == active) return;
  active_ = active;
  update();
}

void SkinButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // An active option button shows its pressed face even when the mouse is not holding it.
  const bool down = isDown() || active_;
  // Disabled is checked first, so a disabled button that is active still shows its disabled face.
  const QPixmap& face = !isEnabled() ? disabled_ : (down ? pressed_ : normal_);
  if (!face.isNull()) {
    p.drawPixmap(rect(), face);
  } else {
    p.setPen(QColor(90, 90, 90));
    p.setBrush(down ? QColor(70, 70, 70) : QColor(110, 110, 110));
    p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 4, 4);
  }
  if (text().isEmpty()) return;
  // The colour is measured on the face actually drawn, so a darker pressed face can turn the
  // caption light.
  QColor c = face.isNull() ? QColor(Qt::white) : CaptionColorFor(face);
  // Alpha 110 of 255 dims the caption of a disabled key.
  if (!isEnabled()) c.setAlpha(110);
  p.setPen(c);
  p.setFont(font());
  // The caption sinks 1 pixel while the key is down, following the pressed face.
  const QRect area = rect().translated(0, down ? 1 : 0);
  if (DrawPowerCaption(p, area, text())) return;
  // The inverse marker's hyphen is a right-to-left character: keep "Sin", "־", "¹" in
  // their written order.
  QString caption = text();
  // A left-to-right mark (U+200E) goes after each U+05BE, so the bidirectional algorithm leaves
  // the following characters in written order.
  caption.replace(QChar(0x05BE), QString(QChar(0x05BE)) + QChar(0x200E));
  p.drawText(area, Qt::AlignCenter, caption);
}

// "y  ̽", "e  ̽", "10  ̽": the combining x above (U+033D) over a blank draws as a loose mark
// in most fonts; the base gets a raised, smaller x instead.
bool SkinButton::DrawPowerCaption(QPainter& p, const QRect& area, const QString& caption) {
  if (!caption.endsWith(QChar(0x033D))) return false;
  // chopped drops the combining mark and trimmed drops the blank before it, so "10  ̽" gives "10";
  // an empty base falls back to plain drawing.
  const QString base = caption.chopped(1).trimmed();
  if (base.isEmpty()) return false;
  const QFont baseFont = p.font();
  QFont powerFont = baseFont;
  // A font set in pixels reports no point size, so its pixel size is scaled instead, in integers
  // and at least 1: 14 px gives 10 px.
  if (baseFont.pointSizeF() > 0)
    powerFont.setPointSizeF(baseFont.pointSizeF() * 0.72);
  else
    powerFont.setPixelSize(std::max(1, baseFont.pixelSize() * 72 / 100));
  const QFontMetricsF bm(baseFont), pm(powerFont);
  const QString power = "x";
  // The gap is 30% of a space's width, but never under 1.5 px.
  const qreal gap = std::max<qreal>(1.5, bm.horizontalAdvance(' ') * 0.3);
  const qreal width = bm.horizontalAdvance(base) + gap + pm.horizontalAdvance(power);
  // Centres base, gap and x together: an area 60 wide and a width of 30 start 15 px in.
  const qreal left = area.left() + (area.width() - width) / 2;
  // Centres the glyph box between ascent and descent: height 40, ascent 12, descent 3 put the
  // baseline 24.5 below the top.
  const qreal baseline = area.top() + (area.height() + bm.ascent() - bm.descent()) / 2;
  p.drawText(QPointF(left, baseline), base);
  p.setFont(powerFont);
  // Raised so that the power's top is level with the top of a capital or a digit.
  p.drawText(QPointF(left + bm.horizontalAdvance(base) + gap, baseline - bm.capHeight() * 0.55),
             power);
  p.setFont(baseFont);
  return true;
}

QColor CaptionColorFor(const QPixmap& face) {
  if (face.isNull()) return Qt::white;
  // Smoothly scaled to 8 x 8, so 64 samples average the whole face.
  const QImage img = face.toImage().scaled(8, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  double sum = 0, count = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor px = img.pixelColor(x, y);
      // Nearly transparent samples (alpha under 64) are skipped so they do not pull the average
      // down.
      if (px.alpha() < 64) continue;
      sum += 0.299 * px.red() + 0.587 * px.green() + 0.114 * px.blue();
      ++count;
    }
  // A face with no opaque sample counts as dark and gets the light caption.
  const double lum = count > 0 ? sum / count : 0;
  // Above 150 of 255 the face is light, so the caption is dark.
  return lum > 150 ? QColor(25, 25, 30) : QColor(245, 245, 248);
}

}  // namespace orvane::ui
