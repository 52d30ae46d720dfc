#pragma once
// The calculator window's shape and background at any screen scale. A skin's main.bmp
// marks what is outside the window with one colour (kSkinTransparent). Where the desktop
// composites, the window has per-pixel alpha and a soft edge; elsewhere the same colour
// gives a one-bit mask.
#include <QBitmap>
#include <QImage>
#include <QPixmap>

namespace orvane::ui {

// main.bmp with alpha: the marked colour transparent, and the opaque pixels along the
// outline partly so (the share of their 3 x 3 neighbourhood inside), which smooths the
// steps of a rounded corner.
QImage ShapedBackground(const QImage& bmp);

// The one-bit mask of the same outline.
QBitmap OutlineMask(const QImage& bmp);

// `image` made ready to paint on a screen of that device pixel ratio: resampled smoothly
// to the device's pixels once, instead of stretched at every paint.
QPixmap ForPixelRatio(const QImage& image, qreal ratio);

// Whether windows may be translucent: a compositing manager runs on X11, always on Wayland.
bool DesktopComposites();

}  // namespace orvane::ui
