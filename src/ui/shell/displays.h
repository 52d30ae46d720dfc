#pragma once
// The main display (one right-aligned line) and the tape (the lines in view), painted in
// the skin's colours.
#include <QColor>
#include <QWidget>
#include <QPainter>
#include <vector>

namespace orvane::ui {

class MainDisplay : public QWidget {
  Q_OBJECT
 public:
  explicit MainDisplay(QWidget* parent = nullptr);
  void SetText(const QString& text);
  QString Text() const { return text_; }
  void SetColors(const QColor& background, const QColor& text);
  // Prints "frame <steady µs> <text>" at every paint, for the display-lag benchmark.
  void SetFrameLog(bool on) { frameLog_ = on; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  bool frameLog_ = false;
  QColor background_ = QColor(220, 230, 220), color_ = Qt::black;
};

class TapeView : public QWidget {
  Q_OBJECT
 public:
  explicit TapeView(QWidget* parent = nullptr);
  void SetLines(std::vector<QString> lines);
  const std::vector<QString>& Lines() const { return lines_; }
  void SetColors(const QColor& background, const QColor& text);
  // Whether the tape holds older lines above the view and newer ones below it (scrolled
  // back): the top line fades with a small mark, the bottom one gets a mark.
  void SetMore(bool above, bool below);
  bool MoreAbove() const { return moreAbove_; }
  bool MoreBelow() const { return moreBelow_; }
  // The view entry (1 = top) at a point, or 0.
  int EntryAt(const QPoint& p) const;

 signals:
  void EntryDoubleClicked(int entry);
  void ContextMenuAt(const QPoint& globalPos);
  void WheelScrolled(int steps);  // positive: towards older lines

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  void PaintMoreMarks(QPainter& p, int lineHeight);
  std::vector<QString> lines_;
  int selected_ = 0;  // the line under the pressed button, 1 = top; 0 for none
  bool moreAbove_ = false, moreBelow_ = false;
  QColor background_ = QColor(240, 240, 230), color_ = Qt::black;
};

}  // namespace orvane::ui
