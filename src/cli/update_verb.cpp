// --check-update: the desktop's update check without its dialogs. Prints the version that
// would be offered, or nothing; the reason on stderr and status 1 when no check could be
// made (no address, no network, no version file).
#include <QCoreApplication>
#include <QTimer>
#include <iostream>

#include "cli/verbs.h"
#include "platform/config.h"
#include "platform/paths.h"
#include "platform/update_check.h"

int RunCheckUpdateVerb(const CliArgs& args) {
  QStringList arguments{"orvane2-cli"};
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--state-dir" && i + 1 < args.size()) {
      arguments << "--state-dir" << QString::fromStdString(args[++i]);
    } else {
      std::cerr << "usage: orvane2-cli --check-update [--state-dir DIR]\n";
      return 2;
    }
  }
  int argc = 1;
  char name[] = "orvane2-cli";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  using namespace orvane::platform;
  const Config config = LoadConfig(StateFolderPath(arguments));
  for (const QString& problem : config.problems) std::cerr << problem.toStdString() << "\n";
  UpdateCheck check({config.updateServer, config.updateInstaller});
  int status = 0;
  QObject::connect(&check, &UpdateCheck::Offer, [&](const QString& version) {
    std::cout << version.toStdString() << "\n";
    app.quit();
  });
  QObject::connect(&check, &UpdateCheck::NoOffer, &app, &QCoreApplication::quit);
  QObject::connect(&check, &UpdateCheck::Failed, [&](const QString& reason) {
    std::cerr << reason.toStdString() << "\n";
    status = 1;
    app.quit();
  });
  // The check's own transfer timeout ends a silent server; started inside the loop so that
  // an answer given at once still finds the loop running.
  QTimer::singleShot(0, &check, &UpdateCheck::Start);
  app.exec();
  return status;
}
