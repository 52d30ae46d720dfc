#pragma once
// The update check's dialogs on the main window: the offer, the download's end, its
// failure. The installer is never run here: after the user agrees it goes to the
// desktop's opener through the Host, and the window closes as its close button does.
#include <QMessageBox>
#include <QObject>
#include <QWidget>
#include <functional>

#include "engine/core/host.h"
#include "platform/update_check.h"

namespace orvane::ui {

class UpdateOffer : public QObject {
  Q_OBJECT
 public:
  UpdateOffer(platform::UpdateSettings settings, Host& host, QWidget* window);

  // Starts the check once the window has painted itself the first time.
  void StartAfterFirstPaint();
  void Start() { check_.Start(); }
  platform::UpdateCheck& Check() { return check_; }

 signals:
  void Done();  // no offer, declined, failed, or handed to the opener

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const QString& text,
                                  QMessageBox::StandardButtons buttons, const QString& detail = {});

  platform::UpdateCheck check_;
  Host& host_;
  QWidget* window_;
};

}  // namespace orvane::ui
