#include "ui/tracer/mode_images.h"

#include <QPainter>
#include <QPainterPath>

namespace orvane::ui {

QPixmap ModeImage(int index) {
  constexpr int kSize = 32;
  const bool active = index >= 5;
  const int glyph = index % 5;
  QImage img(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(active ? QColor(0x1F, 0x5F, 0xBF) : QColor(0x90, 0x90, 0x90), 1.5));
  p.setBrush(active ? QColor(0xD6, 0xE8, 0xFF) : QColor(0xF2, 0xF2, 0xF2));
  p.drawRoundedRect(QRectF(1, 1, kSize - 2, kSize - 2), 5, 5);
  const QColor ink = active ? QColor(0x10, 0x30, 0x90) : QColor(0x50, 0x50, 0x50);
  // The x axis and a curve shared by the glyphs.
  p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1));
  p.drawLine(5, 22, 27, 22);
  QPainterPath curve;
  curve.moveTo(5, 27);
  curve.cubicTo(12, 2, 20, 2, 27, 27);
  p.setBrush(Qt::NoBrush);
  switch (glyph) {
    case 0:  // trace: the curve and a point on it
      p.setPen(QPen(ink, 2));
      p.drawPath(curve);
      p.setBrush(QColor(0xD0, 0x20, 0x20));
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(11.5, 14), 3, 3);
      break;
    case 1: {  // integral: the area under the curve
      QPainterPath area = curve;
      area.lineTo(5, 27);
      p.fillPath(area, QColor(0x30, 0x90, 0x30, 0x70));
      p.setPen(QPen(ink, 2));
      p.drawPath(curve);
      break;
    }
    case 2:  // extremum: the top marked
      p.setPen(QPen(ink, 2));
      p.drawPath(curve);
      p.setPen(QPen(QColor(0xD0, 0x20, 0x20), 1.5));
      p.drawLine(9, 9, 23, 9);
      break;
    case 3:  // intersection: two lines crossing
      p.setPen(QPen(ink, 2));
      p.drawLine(5, 26, 27, 6);
      p.setPen(QPen(QColor(0x30, 0x90, 0x30), 2));
      p.drawLine(5, 8, 27, 24);
      p.setBrush(QColor(0xD0, 0x20, 0x20));
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(16, 16), 2.5, 2.5);
      break;
    default:  // root: the curve crossing the axis
      p.setPen(QPen(ink, 2));
      p.drawLine(5, 28, 27, 6);
      p.setBrush(QColor(0xD0, 0x20, 0x20));
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(11, 22), 3, 3);
      break;
  }
  p.end();
  return QPixmap::fromImage(img);
}

}  // namespace orvane::ui
