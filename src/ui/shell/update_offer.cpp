/*
 * Answers the update check's signals with modal boxes parented to the window. Every path ends by
 * emitting Done: no offer, a failure, a refusal, or handing the download to the opener. An offer
 * answered Yes starts the download. A finished download answered Yes is kept and passed to the
 * Host's desktop opener, and the window closes when that succeeds. The check is started either by
 * Start or after the window's first paint, through StartAfterFirstPaint and the event filter.
 */
#include "ui/shell/update_offer.h"

#include <QEvent>
#include <QTimer>

namespace orvane::ui {

UpdateOffer::UpdateOffer(platform::UpdateSettings settings, Host& host, QWidget* window)
    : QObject(window), check_(std::move(settings)), host_(host), window_(window) {
  connect(&check_, &platform::UpdateCheck::NoOffer, this, &UpdateOffer::Done);
  // No network, no version file: nobody is told at start.
  connect(&check_, &platform::UpdateCheck::Failed, this, &UpdateOffer::Done);
  connect(&check_, &platform::UpdateCheck::Offer, this, [this](const QString&) {
    if (Ask(QMessageBox::Question,
            "A new version is now available.\nDo you want to download and install it now ?",
            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
      check_.Download();
    else
      emit Done();
  });
  connect(&check_, &platform::UpdateCheck::DownloadFailed, this, [this](const QString& reason) {
    Ask(QMessageBox::Critical, "Download error !", QMessageBox::Ok, reason);
    emit Done();
  });
  connect(&check_, &platform::UpdateCheck::Downloaded, this, [this](const QString& path) {
    if (Ask(QMessageBox::Question, "Download finished !\nInstall now ?",
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
      emit Done();
      return;
    }
    check_.KeepDownload();
    if (host_.OpenWithDesktop(path.toStdString())) {
      // Done goes out before the window is closed.
      emit Done();
      window_->close();
      return;
    }
    // The path is shown as the detail so that the downloaded file can still be found.
    Ask(QMessageBox::Warning, "The installer could not be opened.", QMessageBox::Ok, path);
    emit Done();
  });
}

QMessageBox::StandardButton UpdateOffer::Ask(QMessageBox::Icon icon, const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             const QString& detail) {
  QMessageBox box(icon, "Orvane2", text, buttons, window_);
  box.setObjectName("UpdateDialog");
  if (!detail.isEmpty()) box.setInformativeText(detail);
  // exec blocks in its own event loop until a button is pressed; its int result is the button
  // pressed.
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

void UpdateOffer::StartAfterFirstPaint() { window_->installEventFilter(this); }

bool UpdateOffer::eventFilter(QObject* watched, QEvent* e) {
  // The paint itself is not consumed, and other objects' events pass through unchanged.
  if (watched == window_ && e->type() == QEvent::Paint) {
    // The filter is removed at the first paint, so the check starts only once however often the
    // window paints.
    window_->removeEventFilter(this);
    // After this paint has ended, so the window is on the screen before any network use.
    QTimer::singleShot(0, this, [this] { check_.Start(); });
  }
  return QObject::eventFilter(watched, e);
}

}  // namespace orvane::ui
