/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call of quit on the event loop's thread. The handler
 * writes a byte into a process-wide socket pair, and a QSocketNotifier on the other end reads it
 * and runs quit. The destructor puts back the saved handlers and closes the pair, so a later
 * instance can start afresh.
 */
#include "platform/quit_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <csignal>

namespace orvane::platform {

namespace {

constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP};
int signalPipe[2] = {-1, -1};
// The handlers found before, by the same index as kSignals; the destructor puts them back.
struct sigaction previous[kSignals.size()];

void OnSignal(int) {
  const char c = 1;
  [[maybe_unused]] auto n = write(signalPipe[1], &c, 1);
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> quit) : quit_(std::move(quit)) {
  // An open pair belongs to another instance, so this one stays inactive with notifier_ null.
  if (signalPipe[0] >= 0 || socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
  notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] {
    char c;
    [[maybe_unused]] auto n = read(signalPipe[0], &c, 1);
    quit_();
  });
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  // With SA_RESTART, system calls the signal interrupts resume instead of failing with EINTR.
  sa.sa_flags = SA_RESTART;
  for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &sa, &previous[i]);
}

QuitSignals::~QuitSignals() {
  if (!notifier_) return;
  for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous[i], nullptr);
  delete notifier_;
  close(signalPipe[0]);
  close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

}  // namespace orvane::platform
