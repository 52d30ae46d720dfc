#pragma once
// SIGTERM, SIGINT and SIGHUP end the program the way its close button does. The signal
// handler only writes a byte into a socket pair; `quit` runs on the event loop's thread.
//
// A signal handler has no context, so the socket pair is the one thing in the program that
// belongs to the process: one QuitSignals at a time (a second one stays inactive).
#include <functional>

class QSocketNotifier;

namespace orvane::platform {

class QuitSignals {
 public:
  explicit QuitSignals(std::function<void()> quit);
  // Puts back the handlers that were there before.
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // False when the socket pair could not be made (the signals then act as they did).
  bool Active() const { return notifier_ != nullptr; }

 private:
  std::function<void()> quit_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace orvane::platform
