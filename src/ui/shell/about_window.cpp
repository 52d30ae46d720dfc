/*
 * Lays out the About dialog as one column. It holds the given picture scaled to 160 pixels high,
 * the name and version as a heading, a credits line, and a Close button that accepts the dialog.
 */
#include "ui/shell/about_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::ui {

AboutWindow::AboutWindow(const QPixmap& picture, QWidget* parent) : QDialog(parent) {
  setObjectName("TFAbout");
  setWindowTitle("About");
  auto* layout = new QVBoxLayout(this);
  auto* image = new QLabel(this);
  // Scaling to a height keeps the aspect ratio, so the width follows from the picture's
  // proportions.
  image->setPixmap(picture.scaledToHeight(160, Qt::SmoothTransformation));
  image->setAlignment(Qt::AlignCenter);
  layout->addWidget(image);
  auto* name = new QLabel("<h2>Orvane2 Ver 1.21</h2>", this);
  name->setAlignment(Qt::AlignCenter);
  layout->addWidget(name);
  auto* credits = new QLabel(
      "An RPN calculator with a paper tape.<br>"
      "Built with Qt 6, pugixml and the GNU C++ library.",
      this);
  credits->setAlignment(Qt::AlignCenter);
  layout->addWidget(credits);
  auto* close = new QPushButton("Close", this);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close, 0, Qt::AlignCenter);
}

}  // namespace orvane::ui
