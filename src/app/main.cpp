// orvane2: the desktop calculator.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <cstdio>
#include <cstring>

#include "engine/calculator/full_calculator.h"
#include "engine/convert/conversion_registry.h"
#include "platform/config.h"
#include "platform/paths.h"
#include "platform/quit_signals.h"
#include "platform/rate_book.h"
#include "platform/single_instance.h"
#include "platform/soap_currency.h"
#include "ui/host/desktop_host.h"
#include "ui/shell/main_window.h"
#include "ui/shell/startup.h"
#include "ui/shell/state_keeper.h"
#include "ui/shell/update_offer.h"

using namespace orvane;

namespace {

// Printed as it stands by --help; it is not built from the options the program really parses.
constexpr const char* kUsage = R"(usage: orvane2 [--state-dir DIR] [Qt options]

The Orvane2 desktop calculator: a four-level RPN stack with a paper tape; Scientific,
Finance, Integer, Stat/Eco, Custom, Convert, Time and Complex modes; a function tracer,
statistics, user programs and skins. The whole state is kept between runs.

Options:
  --state-dir DIR   keep the state in DIR instead of ~/.local/share/Orvane2
  -h, --help        print this help and exit
  --version         print the version and exit

Environment:
  ORVANE2_STATE_DIR   the state folder, when --state-dir is not given
  ORVANE2_DATA_DIR    the folder holding Skin, Help and Alarm (by default found from the
                      program's place: ../share/orvane2, the XDG data folders, beside it)

Files:
  ~/.local/share/Orvane2/Orvane2.xml   the state: stack, registers, tape, settings
  ~/.local/share/Orvane2/Orvane2.ini   optional configuration, only read

Without a display, orvane2-cli is the same calculator in a terminal.
)";

// Answered before Qt starts, so they work without a display (and for man pages).
bool AnsweredFromTheCommandLine(int argc, char** argv) {
  // Checks every argument and the first --help, -h or --version found wins; the rest are left for
  // Qt.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      // ORVANE_VERSION is not defined in this file, so it must come from the build.
      std::printf("orvane2 %s\n", ORVANE_VERSION);
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Returns before QApplication exists, so neither answer needs a display.
  if (AnsweredFromTheCommandLine(argc, argv)) return 0;
  QApplication app(argc, argv);
  app.setApplicationName("Orvane2");
  app.setDesktopFileName("org.orvane.Orvane2");  // the menu entry and icon, on Wayland
  app.setQuitOnLastWindowClosed(true);

  // Without its skins the window would be blank: say where we looked instead.
  if (const QString missing = platform::MissingDataMessage(); !missing.isEmpty()) {
    // Written both to stderr and to a dialog, so the message is seen whether the program was
    // started from a terminal or from a menu.
    std::fprintf(stderr, "%s\n", qPrintable(missing));
    QMessageBox::critical(nullptr, "Orvane2", missing);
    return 1;
  }

  // The folder is created before SingleInstance is given it, and before anything is loaded from
  // it.
  const QString folder = platform::StateFolderPath(app.arguments());
  QDir().mkpath(folder);
  platform::SingleInstance instance(folder);
  // Any result other than First hands off to RefuseSecondStart, whose return value becomes the
  // exit status.
  if (const auto start = instance.TakeLock(); start != platform::SingleInstance::Start::First)
    return ui::RefuseSecondStart(start, folder);

  UnitRegistry();  // the unit families, before the first window
  const platform::Config config = platform::LoadConfig(folder);
  ui::DesktopHost host(config);
  // The rate protocol is set before the stored rates are loaded, and both happen before the
  // calculator is built on the host.
  host.SetRateProtocol(std::make_unique<platform::SoapCurrencyProtocol>(config.rateNamespace));
  const QString ratesFile = platform::RatesFilePath(folder);
  host.LoadRates(ratesFile);
  FullCalculator calc(host);
  ui::StateKeeper state(folder, calc);
  // Loaded before the window exists, so the window opens on the restored stack, settings and skin.
  const LoadResult loaded = state.Load();

  ui::MainWindow window(calc, platform::SkinFolder());
  host.SetWindow(&window);
  // These lambdas hold references to locals of main, which stay alive until app.exec() returns.
  host.SetAfterTick([&window] { window.AfterTick(); });
  window.SetTracerFunctions(&calc.Tracer());
  ui::ReportFirstPaintWhenAsked(window);
  window.SetDonatePage(config.donatePage.toString());
  QString notice = ui::StartupNotice(loaded, config);
  // The program-files notice is appended after a blank line, and only then when there is already a
  // startup notice.
  if (!state.ProgramFilesNotice().empty())
    notice += (notice.isEmpty() ? "" : "\n\n") + QString::fromStdString(state.ProgramFilesNotice());
  window.SetStartupNotice(notice);
  // Reads the skin name from the state restored by state.Load(), so it must follow it.
  window.ApplySkin(QString::fromStdString(calc.State().skinName));
  state.SaveOnClose(window);
  window.SetSaveRequest([&state] { state.SaveNow(); });

  // A signal closes the window as its close button does, saving without asking.
  platform::QuitSignals quitSignals([&] { state.CloseFromOutside(); });
  instance.Serve([&] {
    // showNormal also brings the window back from minimised or maximised before it is raised and
    // focused.
    window.showNormal();
    window.raise();
    window.activateWindow();
  });
  // The update check, when an address is configured, once the window is up.
  if (!config.updateServer.isEmpty()) {
    // Created only when an update server is configured; the offer is given the window as its
    // parent.
    auto* update = new ui::UpdateOffer({config.updateServer, config.updateInstaller}, host, &window);
    update->StartAfterFirstPaint();
  }
  window.show();
  // Blocks until the last window closes, because of setQuitOnLastWindowClosed(true).
  const int status = app.exec();
  // Saved once the loop has ended, whatever status it returns.
  host.SaveRates(ratesFile);  // the last known exchange rates
  return status;
}
