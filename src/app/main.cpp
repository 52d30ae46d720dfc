// orvane2: the desktop calculator.
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>

#include "calculator/full_calculator.h"
#include "persist/state_file.h"
#include "ui/shell/main_window.h"

namespace {

int signalPipe[2] = {-1, -1};

void OnTerminate(int) {
  const char c = 1;
  [[maybe_unused]] auto n = write(signalPipe[1], &c, 1);
}

QString StateFolderPath(const QStringList& args) {
  const int i = args.indexOf("--state-dir");
  if (i >= 0 && i + 1 < args.size()) return args[i + 1];
  if (qEnvironmentVariableIsSet("ORVANE2_STATE_DIR")) return qEnvironmentVariable("ORVANE2_STATE_DIR");
  const QString appData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return QString::fromStdString(orvane::StateFolder(appData.toStdString()).string());
}

}  // namespace

int main(int argc, char** argv) {
  const qint64 launchedMs = qEnvironmentVariableIsSet("ORVANE2_STARTUP_TIME")
                                ? qEnvironmentVariable("ORVANE2_STARTUP_TIME").toLongLong()
                                : -1;
  QApplication app(argc, argv);
  app.setApplicationName("Orvane2");
  app.setQuitOnLastWindowClosed(true);

  const QString folder = StateFolderPath(app.arguments());
  QDir().mkpath(folder);

  // One calculator per state folder: a second start brings the first one forward
  // instead of overwriting its state behind its back.
  const QString serverName =
      "orvane2-" + QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  QLockFile lock(folder + "/Orvane2.lock");
  lock.setStaleLockTime(0);
  if (!lock.tryLock(200)) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (socket.waitForConnected(1000)) {
      socket.write("raise\n");
      socket.waitForBytesWritten(1000);
      std::fprintf(stderr, "Orvane2 is already running: its window was brought forward.\n");
      return 0;
    }
    QMessageBox::warning(nullptr, "Orvane2",
                         "Orvane2 is already running with the state in\n" + folder +
                             "\nClose it first, so that neither overwrites the other's state.");
    return 1;
  }

  orvane::FullCalculator calc;
  const std::filesystem::path stateFile = orvane::StateFilePath(folder.toStdString());
  const orvane::LoadResult loaded = orvane::LoadState(stateFile, calc);

  orvane::ui::MainWindow window(calc, QCoreApplication::applicationDirPath() + "/Skin");
  if (launchedMs >= 0) window.ReportFirstPaint(launchedMs);
  if (loaded.fileFound && !loaded.complete)
    window.SetStartupNotice(QString::fromStdString(loaded.UserMessage()));
  window.ApplySkin(QString::fromStdString(calc.State().skinName));

  bool saved = false;
  bool forced = false;
  auto save = [&]() -> bool {
    if (saved) return true;
    const orvane::SaveResult r = orvane::SaveState(stateFile, calc);
    if (r.ok) {
      saved = true;
      return true;
    }
    if (forced) {
      std::fprintf(stderr, "Orvane2 could not save its state: %s\n", r.error.c_str());
      return true;
    }
    const auto answer = QMessageBox::question(
        &window, "Orvane2",
        "Orvane2 could not save its state:\n" + QString::fromStdString(r.error) +
            "\n\nClose anyway and lose what changed in this session?",
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
  };
  window.SetCloseHandler(save);
  QObject::connect(&app, &QGuiApplication::commitDataRequest, [&](QSessionManager&) {
    forced = true;
    save();
  });
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] {
    forced = true;
    save();
  });

  // SIGTERM and SIGINT close the window as its close button does.
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, [&] {
      char c;
      [[maybe_unused]] auto n = read(signalPipe[0], &c, 1);
      forced = true;
      window.close();
    });
    struct sigaction sa {};
    sa.sa_handler = OnTerminate;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
  }

  QLocalServer::removeServer(serverName);
  QLocalServer server;
  server.listen(serverName);
  QObject::connect(&server, &QLocalServer::newConnection, [&] {
    while (QLocalSocket* s = server.nextPendingConnection()) {
      window.showNormal();
      window.raise();
      window.activateWindow();
      s->disconnectFromServer();
      s->deleteLater();
    }
  });

  window.show();
  return app.exec();
}
