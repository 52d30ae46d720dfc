#pragma once
// A blocking network call on the thread of the windows, as the engine's host calls need.
#include <QNetworkReply>
#include <chrono>

namespace orvane::platform {

enum class WaitEnd { Finished, TimedOut, Cancelled };

// Waits until `reply` finished, in a local event loop that keeps windows painted and
// sockets served but holds back user input (no key press re-enters the engine), except
// Escape, which cancels. The reply is aborted when the time-out passed first or the user
// cancelled.
WaitEnd WaitForReply(QNetworkReply& reply, std::chrono::milliseconds timeout);

}  // namespace orvane::platform
