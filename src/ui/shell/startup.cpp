/*
 * Holds the start-up steps that report to the user. RefuseSecondStart turns the single-instance
 * outcome into an exit status, with a warning dialog for the two failure cases.
 * ReportFirstPaintWhenAsked switches on first-paint timing and the display's frame log from
 * environment variables. StartupNotice joins the state-load message and the configuration problems
 * into one text.
 */
#include "ui/shell/startup.h"

#include <QMessageBox>
#include <cstdio>

#include "ui/shell/main_window.h"

namespace orvane::ui {

int RefuseSecondStart(platform::SingleInstance::Start start, const QString& stateFolder) {
  using Start = platform::SingleInstance::Start;
  switch (start) {
    case Start::First:
      // First and RaisedOther both give 0; only the two cases with a dialog give 1.
      return 0;
    case Start::RaisedOther:
      // The other instance's window was raised, so a line on stderr is enough and no dialog is
      // shown.
      std::fprintf(stderr, "Orvane2 is already running: its window was brought forward.\n");
      return 0;
    case Start::OtherUnreachable:
      QMessageBox::warning(nullptr, "Orvane2",
                           "Orvane2 is already running with the state in\n" + stateFolder +
                               "\nClose it first, so that neither overwrites the other's state.");
      return 1;
    case Start::FolderUnusable:
      QMessageBox::warning(nullptr, "Orvane2",
                           "Orvane2 cannot keep its state in\n" + stateFolder +
                               "\nThe folder cannot be created or written.");
      return 1;
  }
  // Any value outside the four cases also gives 1.
  return 1;
}

void ReportFirstPaintWhenAsked(MainWindow& window) {
  // A value that is not a number gives 0 from toLongLong.
  if (qEnvironmentVariableIsSet("ORVANE2_STARTUP_TIME"))
    window.ReportFirstPaint(qEnvironmentVariable("ORVANE2_STARTUP_TIME").toLongLong());
  if (qEnvironmentVariableIsSet("ORVANE2_FRAME_LOG"))
    if (auto* display = window.findChild<MainDisplay*>("EDisplay")) display->SetFrameLog(true);
}

QString StartupNotice(const LoadResult& loaded, const platform::Config& config) {
  QStringList parts;
  // A missing state file is not reported; only one that was found but loaded incompletely is.
  if (loaded.fileFound && !loaded.complete) parts << QString::fromStdString(loaded.UserMessage());
  parts << config.problems;
  // The parts are separated by blank lines, and no parts gives an empty string.
  return parts.join("\n\n");
}

}  // namespace orvane::ui
