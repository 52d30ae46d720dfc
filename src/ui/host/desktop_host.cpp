/*
 * Implements the desktop host's engine-facing questions as modal Qt dialogs, parented to the
 * window given to SetWindow. Each dialog is held under a Waiting guard for as long as it is open.
 * Network waits are bracketed with a busy cursor.
 */
#include "ui/host/desktop_host.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/paths.h"
#include "platform/utf8.h"

namespace orvane::ui {

DesktopHost::DesktopHost(platform::Config config)
    : QtHost(std::move(config), platform::AlarmFolder(), [] { QApplication::beep(); }) {}

std::string DesktopHost::ReadLine(std::string_view prompt) {
  // The guard lives until the function returns, so timer ticks stay held for the whole time the
  // dialog is open.
  const Waiting waiting(*this);
  bool ok = false;
  const QString text = QInputDialog::getText(window_, "Orvane2", platform::FromUtf8(prompt),
                                             QLineEdit::Normal, {}, &ok);
  // A cancelled dialog returns an empty string, the same as an empty entry.
  return ok ? text.toStdString() : std::string();
}

bool DesktopHost::AskYesNo(std::string_view question) {
  const Waiting waiting(*this);
  // No is the default button, and any result other than Yes counts as no.
  return QMessageBox::question(window_, "Orvane2", platform::FromUtf8(question),
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

void DesktopHost::NetworkWaitBegins() {
  // Qt stacks override cursors, so each begin needs its matching end to restore the previous
  // cursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void DesktopHost::NetworkWaitEnds() {
  QApplication::restoreOverrideCursor();
}

}  // namespace orvane::ui
