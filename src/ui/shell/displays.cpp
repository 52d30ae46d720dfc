/*
 * Paints the calculator's two text displays. MainDisplay draws one right-aligned line, shrinking
 * its font until the text fits, and can log each paint with a timestamp. TapeView divides its
 * height evenly among its lines and highlights the line under a pressed button. It marks hidden
 * lines above and below, and turns presses, double clicks and wheel turns into signals carrying
 * 1-based entries or scroll steps. Both widgets fill their whole rect on every paint, which the
 * opaque-paint attribute depends on.
 */
#include "ui/shell/displays.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPolygonF>
#include <algorithm>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <chrono>
#include <cstdio>

namespace orvane::ui {

MainDisplay::MainDisplay(QWidget* parent) : QWidget(parent) {
  // Qt does not clear the background before painting, and paintEvent fills the whole rect, so
  // nothing stale shows through.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void MainDisplay::SetText(const QString& text) {
  // Skips the repaint when the text is unchanged.
  if (text_ == text) return;
  text_ = text;
  update();
}

void MainDisplay::SetColors(const QColor& background, const QColor& text) {
  background_ = background;
  color_ = text;
  update();
}

void MainDisplay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), background_);
  QFont f = font();
  // A long text shrinks rather than loses digits off the edge.
  const QRect area = rect().adjusted(6, 0, -8, 0);
  // The font shrinks in 0.5-point steps and stops once it fits or reaches 6 points or less. A
  // 12-point font can therefore drop to 6.0, even if the text is still too wide.
  while (QFontMetrics(f).horizontalAdvance(text_) > area.width() && f.pointSizeF() > 6)
    f.setPointSizeF(f.pointSizeF() - 0.5);
  p.setFont(f);
  p.setPen(color_);
  p.drawText(area, Qt::AlignRight | Qt::AlignVCenter, text_);
  if (frameLog_) {
    // The steady clock's count in microseconds is printed. Flushing makes each line appear at once
    // even when output is piped.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("frame %lld %s\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()),
                text_.toUtf8().constData());
    std::fflush(stdout);
  }
}

TapeView::TapeView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  QFont f("DejaVu Sans Mono");
  f.setStyleHint(QFont::Monospace);
  setFont(f);
}

void TapeView::SetLines(std::vector<QString> lines) {
  if (lines == lines_) return;
  lines_ = std::move(lines);
  // A new set of lines clears the highlight, since the old index may now point at different text.
  selected_ = 0;
  update();
}

void TapeView::SetColors(const QColor& background, const QColor& text) {
  background_ = background;
  color_ = text;
  update();
}

void TapeView::SetMore(bool above, bool below) {
  if (above == moreAbove_ && below == moreBelow_) return;
  moreAbove_ = above;
  moreBelow_ = below;
  update();
}

int TapeView::EntryAt(const QPoint& pt) const {
  if (lines_.empty()) return 0;
  // The same integer row height is used as in paintEvent, so hits match the painted rows. For
  // example, with height 100 and 7 lines, h is 14, and y 98 gives entry 8, which is out of range
  // and returns 0. A widget shorter than its line count gives h 0.
  const int h = height() / static_cast<int>(lines_.size());
  if (h <= 0) return 0;
  const int entry = pt.y() / h + 1;
  return entry >= 1 && entry <= static_cast<int>(lines_.size()) ? entry : 0;
}

void TapeView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), background_);
  if (lines_.empty()) return;
  const int n = static_cast<int>(lines_.size());
  // n is nonzero here because of the empty check above.
  const int h = height() / n;
  QFont f = font();
  // The 27-column values and their names must fit the width: shrink the font if needed.
  while (QFontMetrics(f).horizontalAdvance(QString(36, QChar('0'))) > width() - 6 &&
         f.pointSizeF() > 5)
    f.setPointSizeF(f.pointSizeF() - 0.5);
  p.setFont(f);
  for (int i = 0; i < n; ++i) {
    const QRect r(3, i * h, width() - 6, h);
    // selected_ is 1-based while i is 0-based.
    if (i + 1 == selected_) {
      QColor sel = color_;
      sel.setAlpha(40);
      p.fillRect(r, sel);
    }
    p.setPen(color_);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, lines_[i]);
  }
  PaintMoreMarks(p, h);
}

// The top line fades into the background towards the top edge, and a small triangle at
// the right edge points to where the hidden lines are.
void TapeView::PaintMoreMarks(QPainter& p, int lineHeight) {
  // For example, a line height of 14 gives a side of 6.3, 30 is clamped to 10, and 8 is raised to
  // 5.
  const qreal side = std::clamp(lineHeight * 0.45, 5.0, 10.0);
  const qreal right = width() - 4;
  QColor mark = color_;
  mark.setAlpha(170);
  p.setRenderHint(QPainter::Antialiasing);
  if (moreAbove_) {
    // The gradient runs from the background at alpha 200 at the top edge to fully transparent one
    // line down. It is painted over the already drawn top line.
    QLinearGradient fade(0, 0, 0, lineHeight);
    QColor solid = background_;
    solid.setAlpha(200);
    QColor clear = background_;
    clear.setAlpha(0);
    fade.setColorAt(0, solid);
    fade.setColorAt(1, clear);
    p.fillRect(QRect(0, 0, width(), lineHeight), fade);
    const qreal top = 3;
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    p.drawPolygon(QPolygonF({QPointF(right - side, top + side * 0.8), QPointF(right, top + side * 0.8),
                             QPointF(right - side / 2, top)}));
  }
  if (moreBelow_) {
    const qreal bottom = height() - 3;
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    p.drawPolygon(QPolygonF({QPointF(right - side, bottom - side * 0.8),
                             QPointF(right, bottom - side * 0.8), QPointF(right - side / 2, bottom)}));
  }
}

void TapeView::mousePressEvent(QMouseEvent* e) {
  // A right press reports its global position and leaves the highlight unchanged.
  if (e->button() == Qt::RightButton) {
    emit ContextMenuAt(e->globalPosition().toPoint());
    return;
  }
  // A press below the last full row gives 0, so no line is highlighted.
  selected_ = EntryAt(e->position().toPoint());
  update();
}

// The line shows pressed only while the button is down: a mark left behind would look
// like a choice that nothing uses.
void TapeView::mouseReleaseEvent(QMouseEvent*) {
  if (selected_ == 0) return;
  selected_ = 0;
  update();
}

void TapeView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const int entry = EntryAt(e->position().toPoint());
  selected_ = 0;  // the recall clears the selection
  update();
  if (entry > 0) emit EntryDoubleClicked(entry);
}

void TapeView::wheelEvent(QWheelEvent* e) {
  // One notch is 120 units, and integer division drops partial deltas. A high-resolution wheel
  // sending 60 per event therefore emits nothing. The event is accepted either way, so it does not
  // reach the parent.
  const int steps = e->angleDelta().y() / 120;
  if (steps != 0) emit WheelScrolled(steps);
  e->accept();
}

}  // namespace orvane::ui
