#pragma once
// Text colours that read on their background, whatever a skin asks for.
#include <QColor>
#include <QImage>
#include <QRect>

namespace orvane::ui {

// The WCAG contrast ratio of two colours, 1 (none) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// `wanted` when it stands out from `background` enough for small text (4.5:1), else black
// or white, whichever stands out more.
QColor LegibleOn(const QColor& wanted, const QColor& background);

// The mean colour of `image` in `area` (clipped to the image); black for none.
QColor MeanColor(const QImage& image, const QRect& area);

}  // namespace orvane::ui
