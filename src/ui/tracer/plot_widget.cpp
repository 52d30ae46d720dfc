/*
 * Shows image_ as it is and passes mouse, wheel and resize events to whichever callbacks the owner
 * has set; a callback left unset drops its event.
 */
#include "ui/tracer/plot_widget.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvane::ui {

PlotWidget::PlotWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("ICurve");
  setMouseTracking(true);  // the trace readout follows the pointer without a button
  setMinimumSize(1, 1);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

void PlotWidget::mousePressEvent(QMouseEvent* e) {
  if (onPress) onPress(e);
}
void PlotWidget::mouseMoveEvent(QMouseEvent* e) {
  if (onMove) onMove(e);
}
void PlotWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (onRelease) onRelease(e);
}
void PlotWidget::wheelEvent(QWheelEvent* e) {
  if (onWheel) onWheel(e);
  // The event is accepted even without a callback, so the wheel never reaches the parent.
  e->accept();
}
void PlotWidget::resizeEvent(QResizeEvent*) {
  if (onResize) onResize();
}

}  // namespace orvane::ui
