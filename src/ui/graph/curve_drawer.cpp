/*
 * Paints the graph window's plots into a QImage. It can clear the image, draw axes with ticks and
 * labels, draw curves sampled from a function or a compiled formula, shade under a distribution,
 * and draw data crosses, residual bars, a legend box and a title band. Pixel mapping, axis
 * placement, ticks and curve sampling come from the stats functions; this code clamps their
 * results to the image and draws them. Each function opens its own QPainter, so drawings stack in
 * call order, and DrawAxes clears the image first. ShadeDistribution takes an axis row like the
 * one DrawAxes returns.
 */
#include "ui/graph/curve_drawer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "engine/formula/quillon.h"

namespace orvane::ui::graph {

namespace {

QColor Argb(QRgb c) {
  return QColor::fromRgba(c);
}

// Axes, ticks, crosses and bars are straight lines on whole pixels, sharpest without
// antialiasing; curves and text are antialiased.
void Prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
}

QFont PlotFont(int points, bool bold, bool italic) {
  QFont f;
  f.setPointSize(points);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

}  // namespace

// Filling black first gives an opaque base, so a colour with alpha below 255 is blended over black
// instead of leaving the image translucent.
void ClearPlot(QImage& image, QRgb colour) {
  image.fill(Qt::black);
  QPainter p(&image);
  p.fillRect(image.rect(), Argb(colour));
}

void DrawCenteredMessage(const QString& text, QImage& image, QRgb colour) {
  QPainter p(&image);
  Prepare(p);
  p.setFont(PlotFont(18, true, true));
  p.setPen(Argb(colour));
  p.drawText(image.rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
}

stats::AxisPlacement DrawAxes(QImage& image, QRgb background, QRgb axisColour,
                              const PlotWindow& window) {
  ClearPlot(image, background);
  const int w = image.width(), h = image.height();
  const stats::PlotMapping m{window, w, h};
  stats::AxisPlacement a = stats::PlaceAxes(m);
  // The axis row and column are clamped so that an axis falling off the image is drawn on its
  // nearest edge.
  a.row = std::clamp(a.row, 0, h - 1);
  a.column = std::clamp(a.column, 0, w - 1);
  QPainter p(&image);
  Prepare(p);
  const QColor red = Argb(0xFFFF0000);
  const QColor axis = Argb(axisColour);
  p.setPen(a.rowRed ? red : axis);
  p.drawLine(0, a.row, w - 1, a.row);
  p.setPen(a.columnRed ? red : axis);
  p.drawLine(a.column, 0, a.column, h - 1);

  p.setFont(PlotFont(7, true, true));
  p.setPen(axis);
  const auto xTicks = stats::TickValues(window.xmin, window.xmax);
  const auto xLabels = stats::TickLabels(xTicks);
  for (size_t i = 0; i < xTicks.size(); ++i) {
    const Real v = xTicks[i];
    const int c = std::clamp(m.Column(v), 0, w - 1);
    // Each x tick reaches 5 pixels above and below the axis, cut off at the image edges.
    p.drawLine(c, a.row < 6 ? 0 : a.row - 5, c, std::min(a.row + 5, h - 1));
    const int shift = v > 0 ? -2 : 0;
    // x labels go 10 pixels below the axis, or 28 above it when fewer than 30 rows remain below.
    // For example, on a 300-row image with the axis at row 280, 20 rows remain, so labels sit at
    // row 252 with their baseline at 260. Positive values shift 2 pixels left.
    const int labelRow = h - a.row > 29 ? a.row + 10 : a.row - 28;
    p.drawText(c + shift, labelRow + 8, QString::fromStdString(xLabels[i]));
  }
  const auto yTicks = stats::TickValues(window.ymin, window.ymax);
  const auto yLabels = stats::TickLabels(yTicks);
  for (size_t i = 0; i < yTicks.size(); ++i) {
    const int r = std::clamp(m.Row(yTicks[i]), 0, h - 1);
    p.drawLine(a.column < 6 ? 0 : a.column - 5, r, std::min(a.column + 5, w - 1), r);
    // y labels go 40 pixels left of the axis when its column is above 34. Otherwise they go 20
    // pixels to its right.
    const int labelColumn = a.column > 34 ? a.column - 40 : a.column + 20;
    p.drawText(labelColumn, r - 5 + 8, QString::fromStdString(yLabels[i]));
  }
  return a;
}

void DrawCurve(QImage& image, const PlotWindow& window, const CurveFunction& f, QRgb colour,
               bool clamp) {
  const int w = image.width(), h = image.height();
  const auto points = stats::CurvePoints({window, w, h}, f);
  QPainter p(&image);
  Prepare(p);
  // Curves are antialiased, although Prepare turns antialiasing off.
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(Argb(colour), 1.2));
  std::optional<QPointF> previous;
  for (const auto& point : points) {
    std::optional<QPointF> current;
    // A missing point breaks the line, so no segment is drawn into it or out of it.
    if (point) {
      int x = point->first, y = point->second;
      // With clamping, points off the image are pinned to the border. DrawFormula passes false and
      // leaves them for the painter to clip.
      if (clamp) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
      }
      current = QPointF(x, y);
    }
    if (previous && current) p.drawLine(*previous, *current);
    previous = current;
  }
}

bool DrawFormula(QImage& image, const PlotWindow& window, const std::string& formula,
                 QRgb colour) {
  TQuillonN engine;
  try {
    // A formula that fails to compile draws nothing and makes DrawFormula return false.
    engine.CompileVarList(formula, "x");
  } catch (const std::exception&) {
    return false;
  }
  // x is passed as a one-element array, which the lambda rewrites before each Execute.
  double value[1] = {0};
  DrawCurve(image, window,
            [&](Real x) -> Real {
              value[0] = static_cast<double>(x);
              return engine.Execute(std::span<const double>(value, 1));
            },
            colour, false);
  return true;
}

void ShadeDistribution(QImage& image, const PlotWindow& window, const CurveFunction& f,
                       QRgb colour, Real upper, Real lower, int axisRow) {
  const int w = image.width(), h = image.height();
  const stats::PlotMapping m{window, w, h};
  QPainter p(&image);
  QColor shade = Argb(colour);
  // The shade is the curve colour at alpha 0x4B, about 29% opaque.
  shade.setAlpha(0x4B);
  p.setPen(shade);
  for (int u = 0; u < w; ++u) {
    // Each pixel column is mapped back to its x value. Columns outside the open interval (lower,
    // upper) are skipped. A throw or a non-finite value stops shading for all remaining columns.
    const Real x = window.xmin + (window.xmax - window.xmin) * u / w;
    if (x <= lower || x >= upper) continue;
    Real y = 0;
    try {
      y = f(x);
    } catch (...) {
      break;
    }
    if (!std::isfinite(y)) break;
    const int row = std::clamp(m.Row(y), 0, h - 1);
    // Each line starts 2 pixels off the axis on the curve's side, so the shade leaves the axis
    // visible. With the axis at row 200 and the curve at row 150, rows 198 to 150 are shaded.
    int from = axisRow + (row < axisRow ? -2 : 2);
    from = std::clamp(from, 0, h - 1);
    p.drawLine(u, from, u, row);
  }
}

void DrawDataPoints(QImage& image, const PlotWindow& window, std::span<const Real> xs,
                    std::span<const Real> ys, QRgb colour) {
  const int w = image.width(), h = image.height();
  const stats::PlotMapping m{window, w, h};
  QPainter p(&image);
  Prepare(p);
  p.setPen(Argb(colour));
  p.setFont(PlotFont(8, false, false));
  const size_t n = std::min(xs.size(), ys.size());
  for (size_t k = 0; k < n; ++k) {
    const int c = m.Column(xs[k]), r = m.Row(ys[k]);
    // Points within 5 pixels of the left or top edge, or 7 of the right or bottom, are skipped so
    // the 11-pixel cross stays inside the image.
    if (c < 5 || r < 5 || c > w - 7 || r > h - 7) continue;
    p.drawLine(c - 5, r - 5, c + 5, r + 5);
    p.drawLine(c + 5, r - 5, c - 5, r + 5);
    // Labels are numbered from 1 in input order. Only as many points as the shorter list holds are
    // drawn.
    p.drawText(c + 15, r - 7 + 8, QString("Data %1").arg(k + 1));
  }
}

void DrawResidualBars(QImage& image, const PlotWindow& window, std::span<const Real> xs,
                      std::span<const Real> ys, std::span<const Real> ds, QRgb colour) {
  const int w = image.width(), h = image.height();
  const stats::PlotMapping m{window, w, h};
  QPainter p(&image);
  Prepare(p);
  p.setPen(Argb(colour));
  const size_t n = std::min({xs.size(), ys.size(), ds.size()});
  for (size_t k = 0; k < n; ++k) {
    // A zero or non-finite residual draws no bar.
    if (ds[k] == 0 || !std::isfinite(ds[k])) continue;
    const int c = m.Column(xs[k]), r = m.Row(ys[k]);
    if (c < 5 || r < 5 || c > w - 7 || r > h - 7) continue;
    // The residual is scaled to pixels per y unit. On a 400-row image with y from -10 to 10, a
    // residual of 2 gives 40 pixels. A positive residual draws downward, since rows grow down. The
    // clamp to ±1e6 keeps lround within int range.
    const Real shift = h * ds[k] / (window.ymax - window.ymin);
    const int end = std::clamp(r + static_cast<int>(std::lround(std::clamp<Real>(shift, -1e6L, 1e6L))),
                               0, h - 1);
    p.drawLine(c, r, c, end);
    p.drawLine(c - 3, r, c + 3, r);
    p.drawLine(c - 3, end, c + 3, end);
  }
}

void DrawLegend(QImage& image, int x, int y, const QString& text, QRgb colour, int pointSize) {
  QPainter p(&image);
  Prepare(p);
  // The point size is chosen from x, the image width and the requested size. The callback lets
  // LegendFontSize measure the text at any size it tries.
  const int size = stats::LegendFontSize(x, image.width(), pointSize, [&](int points) {
    const QFontMetrics fm(PlotFont(points, false, false));
    return std::pair{fm.horizontalAdvance(text), fm.height()};
  });
  const QFont font = PlotFont(size, false, false);
  const QFontMetrics fm(font);
  const int tw = fm.horizontalAdvance(text), th = fm.height();
  // A nearly opaque white box covers the swatch, the gap and the text, starting 4 pixels left of x
  // and 2 pixels above y.
  p.fillRect(QRect(QPoint(x - 4, y - 2), QPoint(x + tw + th + 15, y + th)), Argb(0xF0FFFFFF));
  const QRect swatch(QPoint(x + 2, y + 2), QPoint(x + th - 4, y + th - 4));
  p.fillRect(swatch, Argb(colour));
  // The swatch border darkens each channel by 0x22, floored at 0, and keeps the same alpha.
  const QRgb darker = qRgba(std::max(0, qRed(colour) - 0x22), std::max(0, qGreen(colour) - 0x22),
                            std::max(0, qBlue(colour) - 0x22), qAlpha(colour));
  p.setPen(Argb(darker));
  p.drawRect(swatch);
  p.setFont(font);
  p.setPen(Argb(colour));
  p.drawText(QRect(x + th + 6, y, tw + 4, th), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void DrawTitleBand(QImage& image, const QString& text, QRgb colour) {
  const int w = image.width();
  QPainter p(&image);
  Prepare(p);
  // A translucent black band reaching row 50, outlined to row 46, holds the title, which wraps and
  // is left-aligned.
  p.fillRect(QRect(QPoint(2, 1), QPoint(w - 2, 50)), Argb(0x99000000));
  p.setPen(Argb(0x11AACCFF));
  p.drawRect(QRect(QPoint(2, 1), QPoint(w - 2, 46)));
  QFont font("Verdana", 9);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Argb(colour));
  p.drawText(QRect(QPoint(6, 3), QPoint(w - 6, 46)),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
}

}  // namespace orvane::ui::graph
