// Key faces, mode tiles, option buttons and the window buttons. Faces carry no text: the
// window writes the captions on them.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "skin_design.h"

namespace skins {
namespace {

QImage Blank(QSize size) {
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

QPainterPath Rounded(const QRectF& r, double radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  return path;
}

// A rounded rectangle whose corners are rounded only on the chosen sides.
QPainterPath Segment(const QRectF& r, double radius, bool roundLeft, bool roundRight) {
  // Winding fill makes the squaring rectangles merge with the rounded rectangle where they overlap
  // instead of cancelling it, and simplified() then merges everything into one outline, so the rim
  // stroke does not trace the inner rectangle edges.
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  path.addRoundedRect(r, radius, radius);
  // A rectangle over the left half covers the two rounded corners there, which leaves that side
  // square.
  if (!roundLeft) path.addRect(QRectF(r.left(), r.top(), r.width() / 2, r.height()));
  if (!roundRight) path.addRect(QRectF(r.center().x(), r.top(), r.width() / 2, r.height()));
  return path.simplified();
}

// Uses the same 60% mix of the body colours that FaceSheet uses for its background.
QColor BodyMid(const Theme& t) {
  return Mix(t.bodyTop, t.bodyBottom, 0.6);
}

// A disabled face: the colour drained towards the body so the key recedes.
QColor Faded(const Theme& t, const QColor& base) {
  // The grey keeps the base's brightness; the face is first mixed 70% of the way towards that
  // grey, then towards the body, by 0.5 on light themes and 0.72 on dark ones.
  const QColor grey = QColor::fromHsvF(0, 0, base.valueF());
  return Mix(Mix(base, grey, 0.7), BodyMid(t), t.light ? 0.5 : 0.72);
}

// The common look of every raised, coloured surface: a soft vertical gradient, a dark rim
// and a thin light edge along the top; pressed surfaces are darker and lit from below.
void PaintSurface(QPainter& p, const QPainterPath& shape, const QRectF& r, const Theme& t,
                  const QColor& base, FaceState state) {
  // The luminance test leaves very bright bases (above 0.85) unlightened at the top, so a white
  // face does not wash out.
  const double lum = Luminance(base);
  QLinearGradient fill(r.topLeft(), r.bottomLeft());
  QColor rim;
  // Pressed faces are darker at the top than at the bottom, which makes them look lit from below.
  if (state == kPressed) {
    fill.setColorAt(0, Darker(base, 0.22));
    fill.setColorAt(1, Darker(base, 0.08));
    rim = Darker(base, t.light ? 0.32 : 0.5);
  } else if (state == kDisabled) {
    const QColor f = Faded(t, base);
    fill.setColorAt(0, f);
    fill.setColorAt(1, Darker(f, 0.04));
    rim = t.light ? Darker(f, 0.12) : Darker(f, 0.3);
  } else {
    fill.setColorAt(0, Lighter(base, lum > 0.85 ? 0.0 : 0.14));
    fill.setColorAt(0.5, base);
    fill.setColorAt(1, Darker(base, t.light && lum > 0.85 ? 0.06 : 0.12));
    rim = Darker(base, t.light ? (lum > 0.85 ? 0.2 : 0.25) : 0.45);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(shape);

  const QRectF inner = r.adjusted(1.0, 1.0, -1.0, -1.0);
  QLinearGradient edge(inner.topLeft(), inner.bottomLeft());
  if (state == kPressed) {
    edge.setColorAt(0, QColor(0, 0, 0, 90));
    edge.setColorAt(0.35, QColor(0, 0, 0, 0));
  } else if (state == kNormal) {
    edge.setColorAt(0, QColor(255, 255, 255, t.light ? 220 : 95));
    edge.setColorAt(0.4, QColor(255, 255, 255, 0));
  }
  // Disabled faces get no edge highlight at all; the edge gradient has no colour stops for that
  // state.
  if (state != kDisabled) {
    QPainterPath innerShape = shape;
    innerShape.translate(0, 0);
    p.save();
    // The 1.6-pixel highlight stroke is clipped to the shape, so the half of it that falls outside
    // is not drawn.
    p.setClipPath(shape);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(edge), 1.6));
    QTransform shrink;
    shrink.translate(r.center().x(), r.center().y());
    // Scaling about the centre by (width − 2) / width moves the outline about one pixel inward on
    // each side; for a 60-pixel face the factor is 58/60.
    shrink.scale((r.width() - 2) / r.width(), (r.height() - 2) / r.height());
    shrink.translate(-r.center().x(), -r.center().y());
    p.drawPath(shrink.map(shape));
    p.restore();
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(rim, 1.0));
  // The rim is stroked last so it lies on top of both the fill and the highlight.
  p.drawPath(shape);
}

}  // namespace

QImage DrawKey(const Theme& theme, QSize size, Group group, FaceState state) {
  QImage img = Blank(size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(img.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // The face colour comes from theme.keys indexed by the group, so a group's Normal, Pressed and
  // Disabled images all share one base colour.
  PaintSurface(p, Rounded(r, 9), r, theme, theme.keys[group], state);
  return img;
}

QImage DrawModeTile(const Theme& theme, QSize size, FaceState state) {
  QImage img = Blank(size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(img.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor base = state == kPressed ? theme.optionOn : theme.modeTile;
  // A pressed tile changes colour to optionOn but is painted as a normal surface, not darkened, so
  // the selection shows as colour alone.
  PaintSurface(p, Rounded(r, 12), r, theme, base, state == kPressed ? kNormal : state);
  // An accent bar on the left marks the tiles as choices.
  const QColor bar = state == kDisabled  ? Faded(theme, theme.optionOn)
                     : state == kPressed ? Lighter(theme.optionOn, 0.55)
                                         : theme.optionOn;
  p.setPen(Qt::NoPen);
  p.setBrush(bar);
  // The bar is 4 by 28 pixels at x 10 and centred vertically on the tile.
  p.drawRoundedRect(QRectF(10, r.height() / 2 - 14, 4, 28), 2, 2);
  return img;
}

QImage DrawSegment(const Theme& theme, QSize size, bool active, int part) {
  QImage img = Blank(size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(img.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // Part 0 rounds only its left side, part 2 only its right side, and part 1 neither, so the
  // segments join flush in a row.
  const QPainterPath shape = Segment(r, 8, part == 0, part == 2);
  PaintSurface(p, shape, r, theme, active ? theme.optionOn : theme.optionOff, kNormal);
  return img;
}

QImage DrawBigOption(const Theme& theme, QSize size, bool pressed) {
  QImage img = Blank(size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(img.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // The pressed big option is optionOn darkened by 10%; unpressed it uses optionOff. Both are
  // painted as normal surfaces.
  if (pressed)
    PaintSurface(p, Rounded(r, 9), r, theme, Darker(theme.optionOn, 0.1), kNormal);
  else
    PaintSurface(p, Rounded(r, 9), r, theme, theme.optionOff, kNormal);
  return img;
}

QImage DrawWindowButton(const Theme& theme, QSize size, bool close) {
  QImage img = Blank(size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // A one-pixel inset keeps the circle's rim inside the image.
  const QRectF r = QRectF(img.rect()).adjusted(1, 1, -1, -1);
  QPainterPath circle;
  circle.addEllipse(r);
  PaintSurface(p, circle, r, theme, close ? theme.closeHot : theme.windowButton, kNormal);
  // The glyph is white on the close button and on every button of a dark theme; only the minimise
  // button of a light theme gets a dark glyph.
  const QColor glyph = close || !theme.light ? QColor(255, 255, 255, 235) : QColor(40, 48, 60, 220);
  p.setPen(QPen(glyph, 1.8, Qt::SolidLine, Qt::RoundCap));
  const QPointF c = r.center();
  // d is 20% of the width: the close cross spans ±d on both axes, and the minimise dash spans
  // ±1.2·d horizontally.
  const double d = r.width() * 0.2;
  if (close) {
    p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
    p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
  } else {
    p.drawLine(c + QPointF(-d * 1.2, 0), c + QPointF(d * 1.2, 0));
  }
  return img;
}

}  // namespace skins
