#pragma once
// The desktop program's state file: read once before the window is built, written once as
// the window closes, the desktop session ends or the program is told to quit.
#include <QPointer>
#include <QString>
#include <filesystem>

#include "engine/core/calculator.h"
#include "engine/persist/state_file.h"

class QMessageBox;

namespace orvane::ui {

class MainWindow;

class StateKeeper {
 public:
  StateKeeper(const QString& stateFolder, FullCalculator& calc);

  // Into the calculator, which must be fresh.
  LoadResult Load();
  // The program files Load left alone (too large, not text), to be said once; or empty.
  const std::string& ProgramFilesNotice() const { return programFilesNotice_; }
  // Saves when `window` closes. When saving fails the user chooses between keeping the
  // window open and losing what changed; when the session ends or the program quits
  // there is no one to ask: the state then goes to a dated file beside the state file.
  void SaveOnClose(MainWindow& window);
  // A signal: the window closes now, saving without asking. A question about a failed
  // save that is open is withdrawn, so a logout never waits on an answer.
  void CloseFromOutside();
  // Saves at once and goes on, so that a change is not lost if the program ends badly
  // later; a failure goes to stderr (the save at close asks the user again).
  void SaveNow();

 private:
  bool Save();
  // After a failed save with no one to ask.
  bool SaveBeside(const SaveResult& failed);
  void SaveWithoutAsking();

  std::filesystem::path file_;
  FullCalculator& calc_;
  LoadResult loaded_;
  MainWindow* window_ = nullptr;
  QPointer<QMessageBox> question_;
  bool saved_ = false;  // saved, or given up by the user: nothing more to do
  bool forced_ = false;
  std::string programFilesNotice_;
};

}  // namespace orvane::ui
