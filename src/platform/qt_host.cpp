/*
 * Provides the engine's host services with Qt: clocks, exchange rates, sounds, opening URLs or
 * files, and timers. A rate request goes from ExchangeRate to AskService. AskService builds the
 * request through rateProtocol_, blocks in WaitForReply, then has the protocol read the answer.
 * Successes are stored in rates_, and after a failure the last stored rate may be offered through
 * AskYesNo. Timers map an id to a QTimer and a shared callback. Tick does nothing while waiting_
 * is set, and ticking_ lets StopTimer tell a timer stopping itself apart.
 */
#include "platform/qt_host.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QCoreApplication>
#include <QLibrary>
#include <QTimer>
#include <cmath>

#include "platform/network_wait.h"
#include "platform/soap_currency.h"
#include "platform/utf8.h"

namespace orvane::platform {

namespace {

QString DurationText(std::chrono::milliseconds d) {
  // Example: 10000 gives "10 s" and 2500 gives "2500 ms".
  if (d.count() % 1000 == 0) return QString::number(d.count() / 1000) + " s";
  return QString::number(d.count()) + " ms";
}

RateAnswer Failed(const QString& why) {
  return {false, 0, why.toStdString()};
}

}  // namespace

QtHost::QtHost(Config config, QString soundFolder, std::function<void()> beep)
    : config_(std::move(config)), soundFolder_(std::move(soundFolder)), beep_(std::move(beep)) {}

QtHost::~QtHost() {
  // Timers still running at destruction are deleted here.
  for (auto& [id, t] : timers_) delete t.timer;
}

SteadyTime QtHost::SteadyNow() {
  return std::chrono::steady_clock::now();
}

WallTime QtHost::WallNow() {
  return std::chrono::system_clock::now();
}

// ---- exchange rates ----

RateAnswer QtHost::ExchangeRate(std::string_view from, std::string_view to) {
  const QUrl& service = config_.rateService;
  // No service means no request and no offer of an older rate.
  if (service.isEmpty()) return Failed("No exchange-rate service is configured.");
  const QString fromCode = FromUtf8(from), toCode = FromUtf8(to);
  const QString unavailable =
      "Exchange rate " + fromCode + " → " + toCode + " not available: ";
  RateAnswer answer = AskService(service, from, to);
  if (answer.ok) {
    // Each success is stored with its UTC time, for later offers.
    rates_.Record(fromCode, toCode, answer.rate, QDateTime::currentDateTimeUtc());
    return answer;
  }
  const QString message = unavailable + FromUtf8(answer.error) + ".";
  // The last rate the service gave is offered, never used silently.
  if (const auto last = rates_.Find(fromCode, toCode)) {
    const QString offer = message + "\nThe last known rate, " +
                          QString::number(last->rate, 'g', 10) + ", is from " +
                          last->when.toString("yyyy-MM-dd HH:mm") + " UTC. Use it?";
    // A yes returns the stored rate as a success; a no falls through to the failure.
    if (AskYesNo(offer.toStdString())) return {true, last->rate, {}};
  }
  return Failed(message);
}

// The service's answer, or the cause of its failure ("HTTP 500").
RateAnswer QtHost::AskService(const QUrl& service, std::string_view from, std::string_view to) {
  // This failure still reaches the offer of the last rate in ExchangeRate.
  if (!rateProtocol_) return Failed("this version has no client for the service");
  const RateRequest ask = rateProtocol_->Request(service, from, to);
  // The manager is created on the first request and kept for later ones.
  if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
  const std::unique_ptr<QNetworkReply> reply(
      ask.body.isNull() ? network_->get(ask.request) : network_->post(ask.request, ask.body));
  bool tooLarge = false;
  // Once more than kMaxRateAnswerBytes have arrived, the reply is aborted. tooLarge stops later
  // progress signals from aborting it again.
  QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                   [&tooLarge, r = reply.get()](qint64 received, qint64) {
                     if (received <= kMaxRateAnswerBytes || tooLarge) return;
                     tooLarge = true;
                     r->abort();
                   });
  WaitEnd end = WaitEnd::Finished;
  {
    const Waiting waiting(*this);
    NetworkWaitBegins();
    end = WaitForReply(*reply, config_.rateTimeout);
    NetworkWaitEnds();
  }

  // An oversized answer was aborted, which finishes the reply, so it is caught by the tooLarge
  // check below and not here.
  if (end == WaitEnd::Cancelled) return Failed("the request was cancelled");
  if (end == WaitEnd::TimedOut)
    return Failed("no answer within " + DurationText(config_.rateTimeout));
  if (tooLarge)
    return Failed("the answer is larger than " + QString::number(kMaxRateAnswerBytes / 1024) +
                  " KB");
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // With no HTTP status, no HTTP answer arrived. The error becomes a short lower-case cause to
  // follow "not available: ".
  if (!status.isValid()) {
    if (reply->error() == QNetworkReply::ConnectionRefusedError)
      return Failed("connection refused");
    if (reply->error() == QNetworkReply::HostNotFoundError)
      return Failed("the host " + service.host() + " was not found");
    return Failed(reply->errorString().toLower());
  }
  // Read judges the status and body, so HTTP error causes come from the protocol.
  RateAnswer answer = rateProtocol_->Read(status.toInt(), reply->readAll());
  // Services answer 0 for codes they dropped: a rate must be finite and positive.
  if (answer.ok && !(std::isfinite(answer.rate) && answer.rate > 0))
    return Failed("the service gave no usable rate (" + QString::number(answer.rate) + ")");
  // A failure without a cause gets one, so the message never ends on an empty reason.
  if (!answer.ok && answer.error.empty()) return Failed("the answer holds no rate");
  return answer;
}

bool QtHost::LoadRates(const QString& path) {
  return rates_.Load(path);
}

bool QtHost::SaveRates(const QString& path) const {
  return rates_.Save(path);
}

// ---- sounds and the desktop ----

void QtHost::PlaySound(std::string_view name) {
  // Only one word of letters, digits, '_' and '-' is accepted, so a name with '/' or '.' never
  // forms a path. Any other name, or a missing file, gives a beep.
  static const QRegularExpression plainWord("^[A-Za-z0-9_-]+$");
  const QString word = FromUtf8(name);
  const QString file = soundFolder_ + "/" + word + ".wav";
  if (!plainWord.match(word).hasMatch() || !QFileInfo(file).isFile()) return Beep();
  SoundPlayer* player = Sounds();
  // Play receives Beep for failures that happen later. No player, or a false return, beeps at
  // once.
  if (!player || !player->Play(file, [this] { Beep(); })) Beep();
}

// The module beside the program, where the installation puts it, else where this build
// made it (the tests).
SoundPlayer* QtHost::Sounds() {
  // Only the first call searches; later calls return its result, even a null one.
  if (soundsTried_) return sounds_.get();
  soundsTried_ = true;
  QStringList candidates;
  if (QCoreApplication::instance()) {
    const QString programFolder = QCoreApplication::applicationDirPath();
    candidates << programFolder + "/orvane2-sound";
#ifdef ORVANE_SOUND_MODULE_INSTALLED
    candidates << programFolder + "/" + QStringLiteral(ORVANE_SOUND_MODULE_INSTALLED);
#endif
  }
#ifdef ORVANE_SOUND_MODULE
  candidates << QStringLiteral(ORVANE_SOUND_MODULE);
#endif
  for (const QString& path : candidates) {
    QLibrary module(path);
    // The first candidate that exports kMakeSoundPlayer supplies the player.
    if (auto make = reinterpret_cast<MakeSoundPlayerFunction>(module.resolve(kMakeSoundPlayer))) {
      // The library stays loaded for the rest of the run: the player's code lives in it.
      sounds_.reset(make());
      break;
    }
  }
  return sounds_.get();
}

bool QtHost::OpenWithDesktop(std::string_view urlOrPath) {
  const QString text = FromUtf8(urlOrPath);
  if (text.isEmpty()) return false;
  // A one-letter scheme is a drive letter, not a URL.
  const QUrl asUrl(text, QUrl::StrictMode);
  const QUrl url = asUrl.isValid() && asUrl.scheme().size() > 1 ? asUrl : QUrl::fromLocalFile(text);
  // A local path that does not exist fails without asking the desktop.
  if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return false;
  return QDesktopServices::openUrl(url);
}

// ---- timers ----

TimerId QtHost::StartTimer(std::chrono::milliseconds period, std::function<void()> tick) {
  const TimerId id = ++lastTimer_;
  auto* timer = new QTimer;
  timer->setTimerType(Qt::PreciseTimer);
  // The lambda captures only the id, so a tick left over from a removed timer finds nothing in
  // timers_.
  QObject::connect(timer, &QTimer::timeout, timer, [this, id] { Tick(id); });
  // The callback is held in a shared_ptr so that Tick can keep it alive while the callback stops
  // its own timer.
  timers_[id] = {timer, std::make_shared<std::function<void()>>(std::move(tick))};
  timer->start(period);
  return id;
}

void QtHost::StopTimer(TimerId id) {
  const auto it = timers_.find(id);
  if (it == timers_.end()) return;
  QTimer* timer = it->second.timer;
  // The entry is removed before the timer stops, so no later Tick can find it.
  timers_.erase(it);
  timer->stop();
  // A timer stopped from its own tick is still inside its timeout signal.
  if (id == ticking_)
    timer->deleteLater();
  else
    delete timer;
}

void QtHost::Tick(TimerId id) {
  // No callback runs during a blocking network wait; that tick is simply dropped.
  if (waiting_) return;
  const auto it = timers_.find(id);
  if (it == timers_.end()) return;
  // This copy keeps the callback alive if it calls StopTimer on itself.
  const auto tick = it->second.tick;
  // Saving the outer id restores the right value after nested ticks.
  const TimerId outer = ticking_;
  ticking_ = id;
  (*tick)();
  ticking_ = outer;
  // afterTick_ runs after each tick that ran a callback.
  if (afterTick_) afterTick_();
}

}  // namespace orvane::platform
