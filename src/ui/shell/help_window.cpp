#include "ui/shell/help_window.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QVBoxLayout>

namespace orvane::ui {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("TFHelp");
  setWindowTitle("Orvane2 Help");
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("HelpBrowser");
  // Pages on the web go to the desktop's browser; the help's own pages stay here.
  browser_->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(680, 560);
}

void HelpWindow::ShowPage(const QString& page) {
  browser_->setSearchPaths({QFileInfo(page).absolutePath()});
  browser_->setSource(QUrl::fromLocalFile(page));
}

QString HelpStartPage(const QString& folder) {
  const QDir dir(folder);
  if (QFileInfo(dir.filePath("index.html")).isFile()) return dir.filePath("index.html");
  const QStringList pages =
      dir.entryList({"*.html", "*.htm"}, QDir::Files | QDir::Readable, QDir::Name);
  return pages.isEmpty() ? QString() : dir.filePath(pages.first());
}

}  // namespace orvane::ui
