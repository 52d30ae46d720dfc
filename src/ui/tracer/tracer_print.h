#pragma once
// Printing the tracer: an image of the whole window on one page, landscape unless the
// image is taller than wide, scaled to fit keeping its proportions, at the top left.
#include <QImage>
#include <QSize>

class QPrinter;

namespace orvane::ui {

// The size the image is drawn at on a page of `page` device pixels.
QSize PrintedSize(QSize image, QSize page);
// Sets up the job ("Print Function", one copy, the orientation) and prints.
bool PrintTracerImage(const QImage& image, QPrinter& printer);

}  // namespace orvane::ui
