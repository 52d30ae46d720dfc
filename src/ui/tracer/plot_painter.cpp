/*
 * Turns a graph::RedrawPlan into pixels. PaintPlan clears the image, draws the axes, ticks and
 * labels without antialiasing and then the curves with it. It then blends in the legend and result
 * overlays and draws the shading and the marker last, so these lie on top. LegendImage and
 * ResultImage each return a null image when there is nothing to show, and PaintPlan skips it.
 */
#include "ui/tracer/plot_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace orvane::ui {

namespace {

QColor Argb(std::uint32_t c) {
  return QColor::fromRgba(c);
}

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

QFont LegendFont() {
  QFont f;
  f.setPointSize(9);
  f.setBold(true);
  f.setItalic(true);
  return f;
}

}  // namespace

QImage LegendImage(const graph::RedrawPlan& plan) {
  if (plan.legend.empty()) return {};
  const QFont font = LegendFont();
  const QFontMetrics m(font);
  const int th = m.height();
  int width = 0;
  for (const auto& line : plan.legend)
    width = std::max(width, m.horizontalAdvance(Q(line.text)) + 70);
  // There is one row more than there are lines, because rows start 10 pixels down. With th = 15
  // and three lines, the image is 68 high and the last row ends at 61.
  const int height = (th + 2) * (static_cast<int>(plan.legend.size()) + 1);
  QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
  img.fill(Argb(graph::kBoxBackground));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(font);
  for (size_t f = 0; f < plan.legend.size(); ++f) {
    const auto& line = plan.legend[f];
    const int top = (th + 2) * static_cast<int>(f) + 10;
    const int tw = m.horizontalAdvance(Q(line.text));
    // The highlight runs from the swatch's left edge to 20 pixels past the end of the text, which
    // starts at x = 30.
    if (line.highlighted)
      p.fillRect(QRect(QPoint(12, top), QPoint(tw + 50, top + th + 2)),
                 Argb(graph::kLegendHighlight));
    const QColor colour = Argb(line.colour);
    QColor swatch = colour;
    swatch.setAlpha(0x7E);
    const QRect square(12, top, th - 2, th - 2);
    p.fillRect(square, swatch);
    p.setPen(colour);
    p.drawRect(square.adjusted(0, 0, -1, -1));
    // drawText takes a baseline, so the ascent is added to put the top of the text at the top of
    // the row.
    p.drawText(QPoint(30, top + m.ascent()), Q(line.text));
  }
  return img;
}

QImage ResultImage(const graph::ResultBox& box) {
  using Kind = graph::ResultBox::Kind;
  if (box.kind == Kind::Empty) return {};
  QFont font;
  font.setPointSize(10);
  font.setBold(true);
  const QFontMetrics m(font);
  const QColor text = Argb(graph::kResultText);
  QImage img;
  auto start = [&](int w, int h) {
    img = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Argb(graph::kBoxBackground));
  };
  if (box.kind == Kind::Integral) {
    const QString value = "F(x)dx=" + Q(box.value);
    // The value is drawn from x = 32, so adding 50 to its width leaves a small margin. The fixed
    // 50-pixel height holds the large integral sign with the limits above and below the value.
    start(m.horizontalAdvance(value) + 50, 50);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(text);
    QFont big = font;
    big.setPointSize(28);
    p.setFont(big);
    p.drawText(QPoint(2, QFontMetrics(big).ascent() - 8), QString::fromUtf8("\u222B"));
    p.setFont(font);
    p.drawText(QPoint(26, m.ascent()), Q(box.upper));
    p.drawText(QPoint(26, 35 + m.ascent() - 8), Q(box.lower));
    p.drawText(QPoint(32, 20 + m.ascent() - 4), value);
    return img;
  }
  const auto lines = box.Lines();
  int width = 0;
  for (const auto& l : lines) width = std::max(width, m.horizontalAdvance(Q(l)));
  // Rows are 16 pixels apart starting at y = 2, so 22 pixels hold one row, for a Message, and 38
  // hold two.
  start(width + 20, box.kind == Kind::Message ? 22 : 38);
  QPainter p(&img);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(text);
  p.setFont(font);
  for (size_t k = 0; k < lines.size(); ++k)
    p.drawText(QPoint(10, 2 + 16 * static_cast<int>(k) + m.ascent()), Q(lines[k]));
  return img;
}

void PaintPlan(QImage& image, const graph::RedrawPlan& plan) {
  const int w = plan.width, h = plan.height;
  // A new image is made only when the size or format differs; otherwise the image is reused, and
  // the fill below clears every pixel anyway.
  if (image.size() != QSize(w, h) || image.format() != QImage::Format_ARGB32_Premultiplied)
    image = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Argb(graph::kBackground));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // Axes and ticks are one pixel wide on pixel centres, crisp without antialiasing.
  p.setRenderHint(QPainter::Antialiasing, false);
  auto axisPen = [](bool outside) {
    return QPen(Argb(outside ? graph::kOutsideAxisColour : graph::kAxisColour), 1);
  };
  p.setPen(axisPen(plan.xAxis.outside));
  p.drawLine(0, plan.xAxis.position, w - 1, plan.xAxis.position);
  p.setPen(axisPen(plan.yAxis.outside));
  p.drawLine(plan.yAxis.position, 0, plan.yAxis.position, h - 1);
  // Ticks always use the normal axis colour, even when an axis itself is drawn in its outside
  // colour.
  p.setPen(axisPen(false));
  for (const auto& t : plan.ticks) p.drawLine(t.x1, t.y1, t.x2, t.y2);
  const QFontMetrics m(p.font());
  for (const auto& l : plan.labels) p.drawText(QPoint(l.x, l.y + m.ascent()), Q(l.text));

  p.setRenderHint(QPainter::Antialiasing, true);
  for (const auto& curve : plan.curves) {
    QPen pen(Argb(curve.colour), plan.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // Each run is drawn as its own polyline, so the gap between two runs of a curve stays empty.
    for (const auto& run : curve.runs) {
      QPolygonF poly;
      poly.reserve(static_cast<qsizetype>(run.size()));
      // Pixel centres, so that a curve at column c covers column c.
      for (const auto& pt : run) poly << QPointF(pt.x + 0.5, pt.y + 0.5);
      p.drawPolyline(poly);
    }
  }

  const QImage legend = LegendImage(plan);
  if (!legend.isNull()) p.drawImage(graph::kLegendLeft, graph::kLegendTop, legend);
  const QImage result = ResultImage(plan.result);
  if (!result.isNull()) p.drawImage(graph::kResultLeft, h - graph::kResultFromBottom, result);

  // The shading is drawn after the overlays, so it covers them where they overlap.
  if (plan.shading) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Argb(plan.shading->colour), 1));
    for (const auto& c : plan.shading->columns) p.drawLine(c.column, c.fromRow, c.column, c.toRow);
  }
  if (plan.marker) {
    // A QRect built from two corners includes both, so the marker is 2 × half + 1 pixels square;
    // with half = 3 it is 7 × 7, centred on the point.
    const int half = graph::kMarkerHalf;
    p.fillRect(QRect(QPoint(plan.marker->column - half, plan.marker->row - half),
                     QPoint(plan.marker->column + half, plan.marker->row + half)),
               Argb(graph::kMarkerColour));
  }
}

}  // namespace orvane::ui
