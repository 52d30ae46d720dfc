#include "ui/shell/help_window.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUrl>
#include <QVBoxLayout>

namespace orvane::ui {

namespace {

// The help's pages come from the folder, but for those the program makes itself.
class HelpBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;
  QHash<QString, QString> generated;
  QVariant loadResource(int type, const QUrl& name) override {
    if (auto page = generated.find(name.fileName()); page != generated.end())
      if (type == QTextDocument::HtmlResource) return *page;
    return QTextBrowser::loadResource(type, name);
  }
};

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("TFHelp");
  setWindowTitle("Orvane2 Help");
  browser_ = new HelpBrowser(this);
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

void HelpWindow::SetGeneratedPage(const QString& name, const QString& html) {
  static_cast<HelpBrowser*>(browser_)->generated.insert(name, html);
}

QString HelpStartPage(const QString& folder) {
  const QDir dir(folder);
  if (QFileInfo(dir.filePath("index.html")).isFile()) return dir.filePath("index.html");
  const QStringList pages =
      dir.entryList({"*.html", "*.htm"}, QDir::Files | QDir::Readable, QDir::Name);
  return pages.isEmpty() ? QString() : dir.filePath(pages.first());
}

}  // namespace orvane::ui
