#pragma once
// TFAbout: the program's name and version, a picture and the libraries it stands on.
#include <QDialog>

namespace orvane::ui {

class AboutWindow : public QDialog {
  Q_OBJECT
 public:
  explicit AboutWindow(const QPixmap& picture, QWidget* parent = nullptr);
};

}  // namespace orvane::ui
