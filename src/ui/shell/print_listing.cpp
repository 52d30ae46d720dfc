// Printing the tape listing: plain monospaced text through the print dialog (a printer,
// or a PDF file where no printer is set up).
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include "ui/shell/main_window.h"

namespace orvane::ui {

void MainWindow::PrintListing() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  QTextDocument doc;
  QFont f("DejaVu Sans Mono");
  f.setStyleHint(QFont::Monospace);
  f.setPointSize(9);
  doc.setDefaultFont(f);
  doc.setPlainText(ListingText().replace("\r\n", "\n"));
  doc.print(&printer);
}

}  // namespace orvane::ui
