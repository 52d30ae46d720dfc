#pragma once
// A blocking network call on the thread of the windows, as the engine's host calls need.
#include <QNetworkReply>
#include <chrono>

namespace orvane::platform {

// Waits until `reply` finished, in a local event loop that keeps windows painted and
// sockets served but holds back user input (no key press re-enters the engine). False when
// `timeout` passed first; the reply is then aborted.
bool WaitForReply(QNetworkReply& reply, std::chrono::milliseconds timeout);

}  // namespace orvane::platform
