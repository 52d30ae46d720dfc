#include "ui/shell/state_keeper.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QSessionManager>
#include <cstdio>

#include "engine/persist/program_files.h"
#include "ui/shell/main_window.h"
#include "ui/shell/message_box.h"

namespace orvane::ui {

StateKeeper::StateKeeper(const QString& stateFolder, FullCalculator& calc)
    : file_(StateFilePath(stateFolder.toStdString())), calc_(calc) {}

LoadResult StateKeeper::Load() {
  loaded_ = LoadState(file_, calc_);
  // The programs load beside a damaged state file too.
  programFilesNotice_ = LoadProgramFiles(file_.parent_path(), calc_.UserPrograms());
  return loaded_;
}

void StateKeeper::SaveOnClose(MainWindow& window) {
  window_ = &window;
  window.SetCloseHandler([this] { return Save(); });
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                   [this](QSessionManager&) { SaveWithoutAsking(); });
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &window, [this] { SaveWithoutAsking(); });
}

void StateKeeper::CloseFromOutside() {
  forced_ = true;
  // The window is closing already, waiting on the answer: it goes on once the question
  // is gone (a close asked for now would be dropped).
  if (question_) {
    question_->done(QMessageBox::No);
    return;
  }
  if (window_) window_->close();
}

void StateKeeper::SaveWithoutAsking() {
  forced_ = true;
  if (question_)
    question_->done(QMessageBox::No);
  else
    Save();
}

void StateKeeper::SaveNow() {
  const SaveResult r = SaveState(file_, calc_, loaded_);
  if (!r.ok) std::fprintf(stderr, "Orvane2 could not save its state: %s\n", r.error.c_str());
}

bool StateKeeper::Save() {
  if (saved_) return true;
  // A second close while the first one asks: the first one decides.
  if (question_) return false;
  // Each program file is replaced on its own; one that fails is tried again next time.
  const std::string programs = SaveProgramFiles(file_.parent_path(), calc_.UserPrograms());
  if (!programs.empty()) std::fprintf(stderr, "%s\n", programs.c_str());
  const SaveResult r = SaveState(file_, calc_, loaded_);
  if (r.ok) {
    saved_ = true;
    return true;
  }
  if (forced_) return SaveBeside(r);
  QMessageBox box(QMessageBox::Question, "Orvane2",
                  "Orvane2 could not save its state:\n" + QString::fromStdString(r.error) +
                      "\n\nClose anyway and lose what changed in this session?",
                  QMessageBox::Yes | QMessageBox::No, window_);
  box.setDefaultButton(QMessageBox::No);
  if (window_) FitToCalculator(box, window_, window_->CurrentSkin());
  question_ = &box;
  const int answer = box.exec();
  question_ = nullptr;
  if (forced_) return SaveBeside(r);
  // The user chose to lose it: a quit that follows does not save it after all.
  if (answer == QMessageBox::Yes) saved_ = true;
  return answer == QMessageBox::Yes;
}

bool StateKeeper::SaveBeside(const SaveResult& failed) {
  const SaveResult beside = SaveStateBeside(file_, calc_);
  if (beside.ok) {
    saved_ = true;
    std::fprintf(stderr, "Orvane2 could not save its state (%s); it was saved as %s\n",
                 failed.error.c_str(), beside.savedAs.string().c_str());
  } else {
    std::fprintf(stderr, "Orvane2 could not save its state: %s\n", failed.error.c_str());
  }
  return true;
}

}  // namespace orvane::ui
