#pragma once
// The configuration file: Orvane2.ini in the state folder, read once at start and never
// written by the program. An environment variable that is set wins over the file's key
// (set but empty means "none" for an address).
//
//   key                     environment                 default
//   [Currency] Endpoint     ORVANE2_CURRENCY_ENDPOINT   none: currency keys say so
//   [Currency] Namespace    ORVANE2_CURRENCY_NAMESPACE  the endpoint's site + "/"
//   [Currency] TimeoutMs    ORVANE2_RATE_TIMEOUT_MS     10000 (1 .. 600000)
//   (the older [RateService] Address, TimeoutMs and ORVANE2_RATE_SERVICE still count when
//   the [Currency] ones are not given)
//   [Update] Url            ORVANE2_UPDATE_URL        none: no update check
//     (the earlier names [Update] Address and ORVANE2_UPDATE_SERVER are read too)
//   [Update] Installer      ORVANE2_UPDATE_INSTALLER  orvane2.exe (a file name)
//   [Donate] Address        ORVANE2_DONATE_URL        none: no Donate button
//
// Addresses are http or https URLs. A missing file gives the defaults; a damaged file, or
// a value that cannot be used, gives the default for what it touched and a line in
// `problems` for the user. Nothing here fails the start.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>

namespace orvane::platform {

struct Config {
  QUrl rateService;  // empty: no currency service
  QString rateNamespace;  // empty: the service's site address + "/"
  std::chrono::milliseconds rateTimeout{10000};
  QUrl updateServer;     // empty: none
  QString updateInstaller = "orvane2.exe";
  QUrl donatePage;       // empty: none
  QStringList problems;  // one sentence each, for the start-up notice
};

QString ConfigFilePath(const QString& stateFolder);

Config LoadConfig(const QString& stateFolder,
                  const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

}  // namespace orvane::platform
