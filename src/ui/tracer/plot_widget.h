/*
 * Declares the plot widget: its image is painted in place through Image(), and its input goes out
 * through the public callbacks.
 */
#pragma once
// ICurve: shows the tracer's image and hands its mouse to the window.
#include <QImage>
#include <QWidget>
#include <functional>

namespace orvane::ui {

class PlotWidget : public QWidget {
  Q_OBJECT
 public:
  explicit PlotWidget(QWidget* parent = nullptr);

  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }

  // Each callback gets Qt's event, which is valid only during the call; a callback left empty
  // means that event is ignored.
  std::function<void(QMouseEvent*)> onPress, onMove, onRelease;
  std::function<void(QWheelEvent*)> onWheel;
  std::function<void()> onResize;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QImage image_;
};

}  // namespace orvane::ui
