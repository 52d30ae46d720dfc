// orvane2: the desktop calculator.
#include <QApplication>
#include <QDir>

#include "engine/calculator/full_calculator.h"
#include "platform/config.h"
#include "platform/paths.h"
#include "platform/quit_signals.h"
#include "platform/single_instance.h"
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

  const platform::Config config = platform::LoadConfig(folder);
  ui::DesktopHost host(config);
  FullCalculator calc(host);
  ui::StateKeeper state(folder, calc);
  const LoadResult loaded = state.Load();

  ui::MainWindow window(calc, platform::SkinFolder());
  host.SetWindow(&window);
  ui::ReportFirstPaintWhenAsked(window);
  QString notice = ui::StartupNotice(loaded, config);
  if (!state.ProgramFilesNotice().empty())
    notice += (notice.isEmpty() ? "" : "\n\n") + QString::fromStdString(state.ProgramFilesNotice());
  window.SetStartupNotice(notice);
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
  return app.exec();
}
