#pragma once
// A key of the skin: its face image for normal, pressed and disabled, with the caption
// drawn over it.
#include <QAbstractButton>
#include <QPainter>
#include <QPixmap>

namespace orvane::ui {

class SkinButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit SkinButton(QWidget* parent = nullptr);
  // Normal, pressed and disabled faces; null pixmaps draw a plain face.
  void SetFaces(const QPixmap& normal, const QPixmap& pressed, const QPixmap& disabled);
  void SetCaptionColor(const QColor& c) { captionColor_ = c; update(); }
  void SetActive(bool active);  // an option button showing the selected choice
  bool Active() const { return active_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  static bool DrawPowerCaption(QPainter& p, const QRect& area, const QString& caption);
  QPixmap normal_, pressed_, disabled_;
  QColor captionColor_ = Qt::white;
  bool active_ = false;
};

// Black or white, whichever reads better on the image.
QColor CaptionColorFor(const QPixmap& face);

}  // namespace orvane::ui
