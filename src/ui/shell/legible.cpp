/*
 * Measures contrast between colours with the WCAG relative-luminance formula, and uses it to pick
 * a readable text colour. MeanColor averages the pixels under an area, so a caller can test text
 * colour against the image it is drawn over.
 */
#include "ui/shell/legible.h"

#include <algorithm>
#include <cmath>

namespace orvane::ui {

namespace {
// Turns a 0..255 sRGB channel into linear light: small values scale linearly, the rest follow the
// 2.4 power curve.
double Channel(double c) {
  c /= 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(const QColor& c) {
  return 0.2126 * Channel(c.red()) + 0.7152 * Channel(c.green()) + 0.0722 * Channel(c.blue());
}
}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Lighter over darker, each plus 0.05: black on white gives (1 + 0.05) / (0 + 0.05) = 21; equal
  // colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LegibleOn(const QColor& wanted, const QColor& background) {
  // An invalid `wanted` colour always falls through to black or white.
  if (wanted.isValid() && ContrastRatio(wanted, background) >= 4.5) return wanted;
  const QColor black(Qt::black), white(Qt::white);
  // On a tie black wins, because the test is >=.
  return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

QColor MeanColor(const QImage& image, const QRect& area) {
  const QRect r = area.intersected(image.rect());
  if (r.isEmpty()) return Qt::black;
  double red = 0, green = 0, blue = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb px = image.pixel(x, y);
      red += qRed(px);
      green += qGreen(px);
      blue += qBlue(px);
    }
  // Divides by the clipped area's pixel count; adding 0.5 rounds each mean, so reds of 10 and 11
  // give 10.5, which becomes 11.
  const double n = double(r.width()) * r.height();
  return QColor(int(red / n + 0.5), int(green / n + 0.5), int(blue / n + 0.5));
}

}  // namespace orvane::ui
