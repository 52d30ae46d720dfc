// Draws the program's icon: an SVG for the menus that scale, and PNGs at the sizes the
// desktop's icon theme asks for. One drawing, so every size shows the same calculator.
//
// Usage: icon_painter OUTPUT_FOLDER NAME   writes OUTPUT_FOLDER/scalable/apps/NAME.svg and
//                                          OUTPUT_FOLDER/NxN/apps/NAME.png
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <cstdio>

namespace {

constexpr int kUnits = 256;  // the drawing's own square
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

void RoundedBox(QPainter& p, const QRectF& r, qreal radius, const QBrush& fill, const QColor& edge) {
  p.setPen(QPen(edge, 3));
  p.setBrush(fill);
  p.drawRoundedRect(r, radius, radius);
}

QLinearGradient Vertical(const QRectF& r, const QColor& top, const QColor& bottom) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  return g;
}

void Draw(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF body(26, 8, 204, 240);
  RoundedBox(p, body, 30, Vertical(body, QColor(0x4a, 0x52, 0x63), QColor(0x23, 0x28, 0x31)),
             QColor(0x15, 0x18, 0x1e));

  // The display holds the four-level stack: four lines, X the darkest and widest.
  const QRectF display(46, 28, 164, 70);
  RoundedBox(p, display, 10, Vertical(display, QColor(0xd6, 0xec, 0xcf), QColor(0xa4, 0xcb, 0x98)),
             QColor(0x2e, 0x3b, 0x2b));
  p.setPen(Qt::NoPen);
  const int widths[] = {60, 82, 104, 132};
  for (int i = 0; i < 4; ++i) {
    p.setBrush(QColor(0x1f, 0x3a, 0x1c, 90 + 55 * i));
    p.drawRoundedRect(QRectF(display.right() - 14 - widths[i], 38 + 13 * i, widths[i], 8), 3, 3);
  }

  // Three rows of four keys; the last column and the wide Enter key in the accent colour.
  const QColor light(0xe5, 0xe9, 0xf0), accent(0xf0, 0x8a, 0x3c), edge(0x10, 0x12, 0x16);
  const qreal left = 46, top = 116, w = 34, h = 32, gap = 9.3;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col) {
      if (row == 2 && col == 3) continue;  // taken by Enter
      QRectF key(left + col * (w + gap), top + row * (h + gap), w, h);
      if (row == 2 && col == 2) key.setRight(left + 4 * w + 3 * gap);  // Enter
      const bool accented = col == 3 || (row == 2 && col == 2);
      const QColor face = accented ? accent : light;
      RoundedBox(p, key, 7, Vertical(key, face.lighter(112), face.darker(112)), edge);
    }
  }
}

bool WriteSvg(const QString& path) {
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(QSize(kUnits, kUnits));
  svg.setViewBox(QRect(0, 0, kUnits, kUnits));
  svg.setTitle("Orvane2");
  svg.setDescription("An RPN calculator with its four-level stack on the display");
  QPainter p;
  if (!p.begin(&svg)) return false;
  Draw(p);
  return p.end();
}

bool WritePng(const QString& path, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.scale(static_cast<qreal>(size) / kUnits, static_cast<qreal>(size) / kUnits);
  Draw(p);
  p.end();
  return image.save(path, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_painter OUTPUT_FOLDER NAME\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]), name = QString::fromLocal8Bit(argv[2]);
  bool ok = QDir().mkpath(out + "/scalable/apps") && WriteSvg(out + "/scalable/apps/" + name + ".svg");
  for (int size : kSizes) {
    const QString folder = QString("%1/%2x%2/apps").arg(out).arg(size);
    ok = ok && QDir().mkpath(folder) && WritePng(folder + "/" + name + ".png", size);
  }
  if (!ok) std::fprintf(stderr, "icon_painter: could not write the icons into %s\n", argv[1]);
  return ok ? 0 : 1;
}
