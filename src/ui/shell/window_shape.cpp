/*
 * Prepares the calculator window's shape from main.bmp. ShapedBackground builds an alpha image
 * with a softened outline, and OutlineMask builds the hard one-bit mask of the same outline.
 * ForPixelRatio resamples an image once for the screen's scale. DesktopComposites decides between
 * the two shapes: always on Wayland, and on X11 only when a compositing manager owns its
 * selection.
 */
#include "ui/shell/window_shape.h"

#include <QGuiApplication>
#include <cmath>
#include <cstdlib>

#include "ui/shell/skin.h"

#if __has_include(<xcb/xcb.h>) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
// Defined only when both the xcb header and Qt's xcb support are present; otherwise
// DesktopComposites reports false on X11.
#define ORVANE_HAS_XCB 1
#endif

namespace orvane::ui {

QImage ShapedBackground(const QImage& bmp) {
  if (bmp.isNull()) return {};
  // RGB32 gives one 32-bit QRgb per pixel on each scan line; RGB_MASK then ignores the alpha byte
  // in comparisons.
  const QImage rgb = bmp.convertToFormat(QImage::Format_RGB32);
  const int w = rgb.width(), h = rgb.height();
  const QRgb key = kSkinTransparent.rgb() & RGB_MASK;
  // Neighbours outside the image count as outside, so the image's own border pixels are softened
  // too.
  auto inside = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h &&
           (reinterpret_cast<const QRgb*>(rgb.constScanLine(y))[x] & RGB_MASK) != key;
  };
  QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < h; ++y) {
    const QRgb* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < w; ++x) {
      if ((src[x] & RGB_MASK) == key) {
        // Zero is fully transparent in premultiplied form.
        dst[x] = 0;
        continue;
      }
      int count = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) count += inside(x + dx, y + dy) ? 1 : 0;
      // Inside: opaque. On the outline: between a third and all, by how much is inside.
      const int alpha = count == 9 ? 255 : 85 + (count - 1) * 170 / 8;
      // The premultiplied format needs the colour scaled by alpha.
      dst[x] = qPremultiply(qRgba(qRed(src[x]), qGreen(src[x]), qBlue(src[x]), alpha));
    }
  }
  return out;
}

QBitmap OutlineMask(const QImage& bmp) {
  return QBitmap::fromImage(bmp.createMaskFromColor(kSkinTransparent.rgb(), Qt::MaskInColor));
}

QPixmap ForPixelRatio(const QImage& image, qreal ratio) {
  if (image.isNull()) return {};
  // A ratio within 0.01 of 1 uses the image unscaled.
  if (std::abs(ratio - 1.0) < 0.01) return QPixmap::fromImage(image);
  // For example, 300 x 400 at ratio 1.5 becomes 450 x 600 device pixels; setting the device pixel
  // ratio makes it paint at 300 x 400 logical pixels.
  const QSize device(qRound(image.width() * ratio), qRound(image.height() * ratio));
  QPixmap p = QPixmap::fromImage(
      image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  p.setDevicePixelRatio(ratio);
  return p;
}

bool DesktopComposites() {
  const QString platform = QGuiApplication::platformName();
  if (platform.startsWith("wayland")) return true;
#ifdef ORVANE_HAS_XCB
  if (platform == "xcb") {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    // Without an X connection, translucency is not assumed.
    if (!c) return false;
    // A compositing manager owns the selection _NET_WM_CM_S<screen>.
    const QByteArray name = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
    if (!atom) return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
    // An owner of XCB_NONE means no compositing manager is running.
    const bool composites = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    return composites;
  }
#endif
  return false;
}

}  // namespace orvane::ui
