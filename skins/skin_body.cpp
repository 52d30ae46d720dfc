// The window's background: body, title, display wells, the function-key tray and the key
// shadows, flattened to 24 bits with the see-through colour outside the rounded corners.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "skin_design.h"

namespace skins {
namespace {

QColor WithAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

}  // namespace

// Every pass below paints into this premultiplied ARGB canvas, which starts fully transparent, so
// the rounded outline keeps its antialiased alpha until the flattening loop turns that alpha into
// body or see-through pixels.
QImage DrawBody(const Theme& theme, const Geometry& g) {
  QImage art(QSize(g.width, g.height), QImage::Format_ARGB32_Premultiplied);
  art.fill(Qt::transparent);
  {
    // The painter lives only in this block so its painting is finished before the loop below reads
    // pixels from art.
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The half-pixel inset puts 1-pixel strokes along the outline on pixel centres, so the rim
    // drawn at the end is not cut off at the image edge.
    const QRectF outer = QRectF(art.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(outer, g.corner, g.corner);
    QLinearGradient fill(outer.topLeft(), outer.bottomLeft());
    fill.setColorAt(0, theme.bodyTop);
    // The middle stop, at 30% of the height, is already 45% of the way to the bottom colour, so
    // most of the darkening happens in the top third.
    fill.setColorAt(0.3, Mix(theme.bodyTop, theme.bodyBottom, 0.45));
    fill.setColorAt(1, theme.bodyBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(shape);

    // A faint sheen across the top strip.
    QLinearGradient sheen(0, 0, 0, 44);
    sheen.setColorAt(0, WithAlpha(theme.bodyShine, theme.light ? 120 : 40));
    sheen.setColorAt(1, WithAlpha(theme.bodyShine, 0));
    p.save();
    // Clipping to the body shape keeps the sheen rectangle out of the transparent corners; save
    // and restore drop the clip again afterwards.
    p.setClipPath(shape);
    p.setBrush(sheen);
    p.drawRect(QRectF(0, 0, g.width, 44));
    p.restore();

    // Program name.
    QFont title("DejaVu Sans");
    title.setPixelSize(16);
    title.setBold(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    p.setFont(title);
    const QFontMetrics fm(title);
    // Centres the cap height on the close button's middle: with a centre at y 20 and a cap height
    // of 11, the baseline is 20 + 5 + 1 = 26.
    const int baseline = g.closeButton.center().y() + fm.capHeight() / 2 + 1;
    p.setPen(theme.titleText);
    p.drawText(QPointF(g.mainDisplay.left() + 4, baseline), "Orvane");
    p.setPen(theme.titleAccent);
    // The accent-coloured "2" starts exactly where "Orvane" ends in the title font, so the two
    // runs read as one word.
    p.drawText(QPointF(g.mainDisplay.left() + 4 + fm.horizontalAdvance("Orvane"), baseline), "2");
    QFont small("DejaVu Sans");
    small.setPixelSize(9);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    p.setFont(small);
    p.setPen(WithAlpha(theme.titleText, 120));
    // Measured with the title font's metrics, this offset places the small caption 8 pixels past
    // the end of "Orvane2", because the name starts at +4 and this text at +12.
    p.drawText(QPointF(g.mainDisplay.left() + 12 + fm.horizontalAdvance("Orvane2"), baseline - 1),
               "RPN CALCULATOR");

    // Display wells: a recessed frame, then the display colour itself.
    for (const auto& [rect, colour] :
         {std::pair{g.mainDisplay, theme.mainDisplay}, std::pair{g.secDisplay, theme.secDisplay}}) {
      // The frame reaches 4.5 pixels past the display on each side; the highlight ring drawn next
      // sits one pixel further out still.
      const QRectF well = QRectF(rect).adjusted(-4.5, -4.5, 4.5, 4.5);
      QLinearGradient wellFill(well.topLeft(), well.bottomLeft());
      wellFill.setColorAt(0, Darker(theme.bezel, theme.light ? 0.08 : 0.2));
      wellFill.setColorAt(1, theme.bezel);
      p.setBrush(wellFill);
      p.setPen(Qt::NoPen);
      p.drawRoundedRect(well, 9, 9);
      p.setPen(QPen(WithAlpha(theme.bodyShine, theme.light ? 200 : 50), 1));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(well.adjusted(-1, -1, 1, 1), 10, 10);
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      // The display colour covers the middle of the well and leaves the recessed frame showing
      // around it.
      p.drawRoundedRect(QRectF(rect), 3, 3);
      // The well's inner shadow along the top.
      QLinearGradient shade(rect.topLeft(), QPointF(rect.left(), rect.top() + 6));
      shade.setColorAt(0, QColor(0, 0, 0, theme.light ? 28 : 70));
      shade.setColorAt(1, QColor(0, 0, 0, 0));
      p.setBrush(shade);
      // The shade covers only the top 6 pixels of the display and fades from translucent black to
      // nothing.
      p.drawRect(QRectF(rect.left(), rect.top(), rect.width(), 6));
    }

    // The recessed tray that groups the function keys.
    const QRectF tray = QRectF(g.trayRect).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(WithAlpha(theme.tray, theme.light ? 200 : 170));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(tray, 14, 14);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, theme.light ? 25 : 70), 1));
    p.drawRoundedRect(tray, 14, 14);
    p.setPen(QPen(WithAlpha(theme.bodyShine, theme.light ? 230 : 35), 1));
    // The light line runs one pixel below the tray and is inset 14 pixels, the tray's corner
    // radius, so it stays clear of the rounded ends.
    p.drawLine(QPointF(tray.left() + 14, tray.bottom() + 1),
               QPointF(tray.right() - 14, tray.bottom() + 1));

    // Soft shadows under the keys and window buttons.
    p.setPen(Qt::NoPen);
    // Each key gets two shadows: a faint one, one pixel wider on each side and 3 pixels deeper,
    // then a darker one shifted down by about one pixel.
    for (const QRect& k : g.keys) {
      p.setBrush(QColor(0, 0, 0, theme.light ? 18 : 45));
      p.drawRoundedRect(QRectF(k).adjusted(-1, 0, 1, 3), 10, 10);
      p.setBrush(QColor(0, 0, 0, theme.light ? 30 : 70));
      p.drawRoundedRect(QRectF(k).adjusted(0, 1, 0, 1.5), 9, 9);
    }

    // Rim: a dark outline and a light inner edge along the top.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(theme.bodyRim, 1));
    p.drawPath(shape);
    QLinearGradient rimLight(0, 0, 0, g.height * 0.25);
    rimLight.setColorAt(0, WithAlpha(theme.bodyShine, theme.light ? 255 : 110));
    rimLight.setColorAt(1, WithAlpha(theme.bodyShine, 0));
    p.setPen(QPen(QBrush(rimLight), 1));
    // The inner edge sits one pixel inside the outline, and its radius shrinks by one so it stays
    // concentric with the outer corners.
    p.drawRoundedRect(outer.adjusted(1, 1, -1, -1), g.corner - 1, g.corner - 1);
  }

  // Flatten to 24 bits: half-covered edge pixels become body, the rest see-through.
  QImage out(art.size(), QImage::Format_RGB888);
  const QColor key(227, 0, 122);
  for (int y = 0; y < art.height(); ++y)
    for (int x = 0; x < art.width(); ++x) {
      const QColor c = art.pixelColor(x, y);
      // A pixel less than half covered becomes see-through; any other pixel is made fully opaque,
      // so the antialiased outline turns into a hard edge.
      if (c.alpha() < 128) {
        out.setPixelColor(x, y, key);
      } else {
        QColor solid = c;
        solid.setAlpha(255);
        // A body pixel that happens to equal the see-through colour gets its blue moved from 122
        // to 123, so the reader never mistakes it for a hole.
        if (solid == key) solid.setBlue(123);
        out.setPixelColor(x, y, solid);
      }
    }
  return out;
}

}  // namespace skins
