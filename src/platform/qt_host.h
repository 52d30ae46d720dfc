#pragma once
// The engine's host on Qt, for everything that needs no window: clocks, timers on the
// event loop, named sounds, the desktop's "open", and exchange rates over the network.
// ReadLine and AskYesNo have no one to ask here ("" and false); the desktop program's
// host in src/ui asks with dialogs.
//
// Create, use and destroy it on the thread of the calculator it serves (the thread of
// the windows); a QCoreApplication must exist before the first timer, sound or rate.
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/host.h"
#include "platform/config.h"
#include "platform/rate_book.h"
#include "platform/rate_protocol.h"
#include "platform/sound_player.h"

class QNetworkAccessManager;
class QTimer;

namespace orvane::platform {

class QtHost : public Host {
 public:
  // `soundFolder` holds the named sounds ("alarm" is soundFolder/alarm.wav). `beep` is
  // what a sound that cannot play falls back to (the desktop's beep needs Widgets); none:
  // silence.
  QtHost(Config config, QString soundFolder, std::function<void()> beep = {});
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  SteadyTime SteadyNow() override;
  WallTime WallNow() override;
  // Without an address in the configuration the answer is "No exchange-rate service is
  // configured."; any other failure is "Exchange rate USD → EUR not available: " and its
  // cause, after the last known rate of the pair was offered (AskYesNo) and refused.
  RateAnswer ExchangeRate(std::string_view from, std::string_view to) override;
  std::string ReadLine(std::string_view) override { return {}; }
  bool AskYesNo(std::string_view) override { return false; }
  // A name is a plain word (letters, digits, '_', '-'); anything else, a missing file or
  // one that does not decode beeps instead (the last one as soon as decoding fails).
  void PlaySound(std::string_view name) override;
  // A URL with a scheme (https:, mailto:, file:) or a local path; false for a local file
  // that does not exist, without a GUI application, or when no program took it.
  bool OpenWithDesktop(std::string_view urlOrPath) override;
  // A QTimer on the calling thread. While the host waits inside one of the engine's calls
  // (a rate, a dialog) ticks are skipped: a tick would re-enter the engine in the middle of
  // that call. The next one comes on time.
  TimerId StartTimer(std::chrono::milliseconds period, std::function<void()> tick) override;
  void StopTimer(TimerId id) override;
  // Called after every tick that reached the engine, so the window can repaint what the
  // tick changed (a running stopwatch).
  void SetAfterTick(std::function<void()> afterTick) { afterTick_ = std::move(afterTick); }

  // The protocol of the configured currency service (SoapCurrencyProtocol).
  void SetRateProtocol(std::unique_ptr<RateProtocol> protocol) {
    rateProtocol_ = std::move(protocol);
  }
  // The last known rates (Rates.xml): read at start, written at exit.
  bool LoadRates(const QString& path);
  bool SaveRates(const QString& path) const;
  const RateBook& Rates() const { return rates_; }

  // Held for as long as the host waits inside one of the engine's calls, or while the
  // engine works on another thread (a user program).
  class Waiting {
   public:
    explicit Waiting(QtHost& host) : host_(host), outer_(host.waiting_) { host_.waiting_ = true; }
    ~Waiting() { host_.waiting_ = outer_; }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

   private:
    QtHost& host_;
    bool outer_;
  };

 protected:
  // Around the blocking wait for the network: the desktop host shows a busy cursor.
  virtual void NetworkWaitBegins() {}
  virtual void NetworkWaitEnds() {}
  void Beep() const {
    if (beep_) beep_();
  }

 private:
  struct Timer {
    QTimer* timer;
    std::shared_ptr<std::function<void()>> tick;  // shared: a tick may stop its own timer
  };
  void Tick(TimerId id);
  RateAnswer AskService(const QUrl& service, std::string_view from, std::string_view to);
  SoundPlayer* Sounds();

  Config config_;
  QString soundFolder_;
  std::function<void()> beep_;
  std::unique_ptr<RateProtocol> rateProtocol_;
  RateBook rates_;
  std::unique_ptr<QNetworkAccessManager>
      network_;  // made at the first rate: it costs start-up time
  std::unique_ptr<SoundPlayer> sounds_;  // loaded at the first sound
  bool soundsTried_ = false;
  std::map<TimerId, Timer> timers_;
  TimerId lastTimer_ = 0;
  TimerId ticking_ = 0;
  bool waiting_ = false;
  std::function<void()> afterTick_;
};

}  // namespace orvane::platform
