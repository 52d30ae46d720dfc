// Closing the real window when the state file cannot be written: the user is asked, and a
// signal while the question is open still ends the program, its state kept beside the file.
#include "ui/shell/state_keeper.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <filesystem>

#include "engine/calculator/full_calculator.h"
#include "platform/quit_signals.h"
#include "ui/shell/main_window.h"

namespace orvane::ui {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> UnsavedFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().starts_with("Orvane2-unsaved-")) found.push_back(e.path());
  return found;
}

TEST(StateKeeper, SignalWhileAskingAboutAFailedSaveKeepsTheStateBesideAndCloses) {
  QTemporaryDir folder;
  FullCalculator calc;
  StateKeeper state(folder.path(), calc);
  state.Load();
  MainWindow window(calc, ORVANE_SKIN_ROOT);
  window.ApplySkin("Default");
  state.SaveOnClose(window);
  platform::QuitSignals quitSignals([&] { state.CloseFromOutside(); });  // as main() has it
  ASSERT_TRUE(quitSignals.Active());
  window.show();
  QTest::keyClick(&window, Qt::Key_4);
  QTest::keyClick(&window, Qt::Key_2);
  QTest::keyClick(&window, Qt::Key_Return);
  // The state file became a folder while the calculator ran.
  const fs::path stateFolder = folder.path().toStdString();
  fs::create_directories(stateFolder / "Orvane2.xml" / "inside");

  // Once the question is up, the session ends: two SIGTERMs, as a logout sends them.
  bool asked = false;
  QTimer logout;
  QObject::connect(&logout, &QTimer::timeout, [&] {
    if (!asked && qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      asked = true;
      raise(SIGTERM);
      raise(SIGTERM);
    }
  });
  logout.start(10);
  // Should the signal be ignored, the user answers "No" much later, so the test ends.
  bool answeredByUser = false;
  QTimer answer;
  answer.setSingleShot(true);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      answeredByUser = true;
      box->done(QMessageBox::No);
    }
  });
  answer.start(30000);

  window.close();  // returns once the question is gone
  EXPECT_TRUE(asked);
  EXPECT_FALSE(answeredByUser) << "the question waited for an answer after the signal";
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(fs::is_directory(stateFolder / "Orvane2.xml" / "inside"));
  const auto unsaved = UnsavedFiles(stateFolder);
  ASSERT_EQ(unsaved.size(), 1u);
  FullCalculator back;
  EXPECT_TRUE(LoadState(unsaved[0], back).complete);
  EXPECT_EQ(back.X(), 42);
}

}  // namespace
}  // namespace orvane::ui
