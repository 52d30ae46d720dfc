#include "cli/rate_service.h"

#include <QCoreApplication>
#include <memory>

#include "platform/config.h"
#include "platform/paths.h"
#include "platform/qt_host.h"
#include "platform/rate_book.h"
#include "platform/soap_currency.h"

namespace orvane::cli {

namespace {

// Made at the first request: a run without currency keys pays nothing for Qt.
struct Service {
  explicit Service(const platform::Config& config, const QString& folder) {
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    host = std::make_unique<platform::QtHost>(config, QString());
    host->SetRateProtocol(std::make_unique<platform::SoapCurrencyProtocol>(config.rateNamespace));
    // A last known rate is offered when the service fails; no one here says yes to it.
    host->LoadRates(platform::RatesFilePath(folder));
  }
  int argc = 1;
  char name[12] = "orvane2-cli";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QCoreApplication> app;
  std::unique_ptr<platform::QtHost> host;
};

}  // namespace

void ConnectRateService(TerminalHost& host, const std::string& stateDir) {
  QStringList arguments{"orvane2-cli"};
  if (!stateDir.empty()) arguments << "--state-dir" << QString::fromStdString(stateDir);
  const QString folder = platform::StateFolderPath(arguments);
  const platform::Config config = platform::LoadConfig(folder);
  if (config.rateService.isEmpty()) return;
  auto service = std::make_shared<std::unique_ptr<Service>>();
  host.service = [service, config, folder](std::string_view from, std::string_view to) {
    if (!*service) *service = std::make_unique<Service>(config, folder);
    return (*service)->host->ExchangeRate(from, to);
  };
}

}  // namespace orvane::cli
