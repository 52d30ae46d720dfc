#include "ui/shell/state_keeper.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QSessionManager>
#include <cstdio>

#include "ui/shell/main_window.h"

namespace orvane::ui {

StateKeeper::StateKeeper(const QString& stateFolder, FullCalculator& calc)
    : file_(StateFilePath(stateFolder.toStdString())), calc_(calc) {}

LoadResult StateKeeper::Load() {
  return LoadState(file_, calc_);
}

void StateKeeper::SaveOnClose(MainWindow& window) {
  window_ = &window;
  window.SetCloseHandler([this] { return Save(); });
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window, [this](QSessionManager&) {
    forced_ = true;
    Save();
  });
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &window, [this] {
    forced_ = true;
    Save();
  });
}

void StateKeeper::SaveNow() {
  const SaveResult r = SaveState(file_, calc_);
  if (!r.ok) std::fprintf(stderr, "Orvane2 could not save its state: %s\n", r.error.c_str());
}

bool StateKeeper::Save() {
  if (saved_) return true;
  const SaveResult r = SaveState(file_, calc_);
  if (r.ok) {
    saved_ = true;
    return true;
  }
  if (forced_) {
    std::fprintf(stderr, "Orvane2 could not save its state: %s\n", r.error.c_str());
    return true;
  }
  const auto answer = QMessageBox::question(
      window_, "Orvane2",
      "Orvane2 could not save its state:\n" + QString::fromStdString(r.error) +
          "\n\nClose anyway and lose what changed in this session?",
      QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  return answer == QMessageBox::Yes;
}

}  // namespace orvane::ui
