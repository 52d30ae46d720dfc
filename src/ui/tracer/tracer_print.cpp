/*
 * Fits the tracer image onto one printed page. PrintedSize first enlarges an image that is smaller
 * than the page in both sizes until its longer side meets the page. It then shrinks the image to
 * the page width and to the page height in turn, keeping its proportions.
 */
#include "ui/tracer/tracer_print.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "engine/graph/tracer_texts.h"

namespace orvane::ui {

QSize PrintedSize(QSize image, QSize page) {
  if (image.isEmpty() || page.isEmpty()) return {};
  double w = image.width(), h = image.height();
  const bool tall = h > w;
  if (w < page.width() && h < page.height()) {
    const double f = tall ? page.height() / h : page.width() / w;
    w *= f;
    h *= f;
  }
  if (w > page.width()) {
    h *= page.width() / w;
    w = page.width();
  }
  // For example, 800 × 600 on a 1000 × 700 page grows by 1.25 to 1000 × 750, and this step then
  // cuts it to 933 × 700.
  if (h > page.height()) {
    w *= page.height() / h;
    h = page.height();
  }
  return QSize(static_cast<int>(w), static_cast<int>(h));
}

bool PrintTracerImage(const QImage& image, QPrinter& printer) {
  printer.setDocName(graph::kPrintJob);
  printer.setCopyCount(1);
  printer.setPageOrientation(image.height() > image.width() ? QPageLayout::Portrait
                                                             : QPageLayout::Landscape);
  QPainter p;
  if (!p.begin(&printer)) return false;
  // The paint rectangle is in device pixels at the printer's resolution, the same units
  // PrintedSize works in.
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QSize size = PrintedSize(image.size(), page.size());
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRect(QPoint(0, 0), size), image);
  return p.end();
}

}  // namespace orvane::ui
