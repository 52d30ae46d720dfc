#pragma once
// The desktop program's host: the platform host, with dialogs for the engine's questions,
// the desktop's beep for a sound that cannot play, and a busy cursor while a rate is
// fetched.
#include <QPointer>
#include <QWidget>

#include "platform/qt_host.h"

namespace orvane::ui {

class DesktopHost final : public platform::QtHost {
 public:
  explicit DesktopHost(platform::Config config);

  // The window the dialogs belong to; none: they stand alone.
  void SetWindow(QWidget* window) { window_ = window; }

  // Modal dialogs; timer ticks are skipped while one is open.
  std::string ReadLine(std::string_view prompt) override;
  bool AskYesNo(std::string_view question) override;

 protected:
  void NetworkWaitBegins() override;
  void NetworkWaitEnds() override;

 private:
  QPointer<QWidget> window_;
};

}  // namespace orvane::ui
