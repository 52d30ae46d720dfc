// orvane2: the desktop calculator.
#include <QApplication>
#include <QDir>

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

using namespace orvane;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("Orvane2");
  app.setQuitOnLastWindowClosed(true);

  const QString folder = platform::StateFolderPath(app.arguments());
  QDir().mkpath(folder);
  platform::SingleInstance instance(folder);
  if (const auto start = instance.TakeLock(); start != platform::SingleInstance::Start::First)
    return ui::RefuseSecondStart(start, folder);

  UnitRegistry();  // the unit families, before the first window
  const platform::Config config = platform::LoadConfig(folder);
  ui::DesktopHost host(config);
  host.SetRateProtocol(std::make_unique<platform::SoapCurrencyProtocol>(config.rateNamespace));
  const QString ratesFile = platform::RatesFilePath(folder);
  host.LoadRates(ratesFile);
  FullCalculator calc(host);
  ui::StateKeeper state(folder, calc);
  const LoadResult loaded = state.Load();

  ui::MainWindow window(calc, platform::SkinFolder());
  host.SetWindow(&window);
  ui::ReportFirstPaintWhenAsked(window);
  window.SetStartupNotice(ui::StartupNotice(loaded, config));
  window.ApplySkin(QString::fromStdString(calc.State().skinName));
  state.SaveOnClose(window);
  window.SetSaveRequest([&state] { state.SaveNow(); });

  // A signal closes the window as its close button does, saving without asking.
  platform::QuitSignals quitSignals([&] { state.CloseFromOutside(); });
  instance.Serve([&] {
    window.showNormal();
    window.raise();
    window.activateWindow();
  });
  window.show();
  const int status = app.exec();
  host.SaveRates(ratesFile);  // the last known exchange rates
  return status;
}
