#pragma once
// The desktop program's state file: read once before the window is built, written once as
// the window closes, the desktop session ends or the program is told to quit.
#include <QString>
#include <filesystem>

#include "engine/core/calculator.h"
#include "engine/persist/state_file.h"

namespace orvane::ui {

class MainWindow;

class StateKeeper {
 public:
  StateKeeper(const QString& stateFolder, FullCalculator& calc);

  // Into the calculator, which must be fresh.
  LoadResult Load();
  // Saves when `window` closes. When saving fails the user chooses between keeping the
  // window open and losing what changed; when the session ends or the program quits
  // there is no one to ask and the failure goes to stderr.
  void SaveOnClose(MainWindow& window);
  // Saves at once and goes on, so that a change is not lost if the program ends badly
  // later; a failure goes to stderr (the save at close asks the user again).
  void SaveNow();
  // The next close comes from outside (a signal): save without asking.
  void Force() { forced_ = true; }

 private:
  bool Save();

  std::filesystem::path file_;
  FullCalculator& calc_;
  MainWindow* window_ = nullptr;
  bool saved_ = false;
  bool forced_ = false;
};

}  // namespace orvane::ui
