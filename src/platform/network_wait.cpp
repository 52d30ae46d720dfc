#include "platform/network_wait.h"

#include <QEventLoop>
#include <QTimer>

namespace orvane::platform {

bool WaitForReply(QNetworkReply& reply, std::chrono::milliseconds timeout) {
  if (reply.isFinished()) return true;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(timeout);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (reply.isFinished()) return true;
  QObject::disconnect(&reply, nullptr, &loop, nullptr);
  reply.abort();
  return false;
}

}  // namespace orvane::platform
