/*
 * Runs a nested event loop until a network reply finishes, a single-shot timer fires or Escape is
 * pressed. While the wait lasts, HoldInput is installed as an application-wide event filter. It
 * swallows user input and records a cancel. Once the loop ends, the result is decided from the
 * reply's state first and the cancel flag second.
 */
#include "platform/network_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

namespace orvane::platform {

namespace {

// Swallows the user's input while the wait lasts; Escape ends the wait.
class HoldInput : public QObject {
 public:
  explicit HoldInput(QEventLoop& loop) : loop_(loop) {}
  bool cancelled = false;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
        // Escape ends the loop; every key press, Escape included, is swallowed.
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
          cancelled = true;
          loop_.quit();
        }
        return true;
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::InputMethod:
      case QEvent::Drop:
        return true;
      default:
        // Paint, timer, network and other events pass through.
        return false;
    }
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

WaitEnd WaitForReply(QNetworkReply& reply, std::chrono::milliseconds timeout) {
  // An already finished reply will not emit finished again, so no loop is started.
  if (reply.isFinished()) return WaitEnd::Finished;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  HoldInput hold(loop);
  QCoreApplication* app = QCoreApplication::instance();
  if (app) app->installEventFilter(&hold);
  timer.start(timeout);
  loop.exec();
  if (app) app->removeEventFilter(&hold);
  // The reply is checked before the cancel flag, so a finish that races a time-out or Escape still
  // counts as Finished.
  if (reply.isFinished()) return WaitEnd::Finished;
  // Disconnecting first keeps the finished signal that abort emits away from the loop.
  QObject::disconnect(&reply, nullptr, &loop, nullptr);
  reply.abort();
  return hold.cancelled ? WaitEnd::Cancelled : WaitEnd::TimedOut;
}

}  // namespace orvane::platform
