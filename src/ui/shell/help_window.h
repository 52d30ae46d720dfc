#pragma once
// The help pages in a window of the program itself: help opens whether or not the desktop
// has a browser.
#include <QString>
#include <QTextBrowser>
#include <QWidget>

namespace orvane::ui {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  // Shows `page` (a file of the help folder; its links are followed inside the window).
  void ShowPage(const QString& page);
  QTextBrowser* Browser() const { return browser_; }
  // A page made by the program ("function-keys.html"), reached by the help's links like a file.
  void SetGeneratedPage(const QString& name, const QString& html);

 private:
  QTextBrowser* browser_;
};

// The page help starts on: the folder's index.html, else its first page by name; empty
// when the folder holds none.
QString HelpStartPage(const QString& folder);

}  // namespace orvane::ui
