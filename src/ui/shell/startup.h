#pragma once
// The desktop program's start-up steps that speak to the user.
#include <QString>

#include "engine/persist/state_file.h"
#include "platform/config.h"
#include "platform/single_instance.h"

namespace orvane::ui {

class MainWindow;

// Tells why this start goes no further (another calculator has the state folder, or the
// folder cannot be used) and returns the program's exit status.
int RefuseSecondStart(platform::SingleInstance::Start start, const QString& stateFolder);

// With ORVANE2_STARTUP_TIME (the launch time, ms since the epoch) the window prints the
// milliseconds to its first paint on stdout, for bench/startup.sh.
void ReportFirstPaintWhenAsked(MainWindow& window);

// What to tell the user once the window is up about a damaged state file or
// configuration; empty when all went well.
QString StartupNotice(const LoadResult& loaded, const platform::Config& config);

}  // namespace orvane::ui
