// The desktop host's questions: modal dialogs answered here as a user would. And the
// window's use of its calculator's host.
#include "ui/host/desktop_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "engine/calculator/full_calculator.h"
#include "ui/shell/main_window.h"

namespace orvane::ui {
namespace {

using namespace std::chrono_literals;

// Once the dialog is up: `answer` acts on it, after `delay` on the dialog's own loop.
template <typename Dialog>
void WhenShown(std::function<void(Dialog&)> answer, int delay = 0) {
  QTimer::singleShot(delay, [answer] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible()) return answer(*d);
    ADD_FAILURE() << "no dialog";
  });
}

class DesktopHostTest : public ::testing::Test {
 protected:
  DesktopHost host{platform::Config{}};
};

TEST_F(DesktopHostTest, ReadLineReturnsWhatWasTypedAndNothingOnCancel) {
  WhenShown<QInputDialog>([](QInputDialog& d) {
    EXPECT_EQ(d.labelText(), "Radius in cm?");
    d.setTextValue("12,5 µm");
    d.accept();
  });
  EXPECT_EQ(host.ReadLine("Radius in cm?"), "12,5 µm");

  WhenShown<QInputDialog>([](QInputDialog& d) {
    d.setTextValue("typed, then cancelled");
    d.reject();
  });
  EXPECT_EQ(host.ReadLine("Radius in cm?"), "");
}

TEST_F(DesktopHostTest, AskYesNoIsYesOnlyForYes) {
  for (const auto& [button, yes] :
       {std::pair{QMessageBox::Yes, true}, std::pair{QMessageBox::No, false}}) {
    WhenShown<QMessageBox>([button](QMessageBox& box) {
      EXPECT_EQ(box.text(), "Clear all registers?");
      box.button(button)->click();
    });
    EXPECT_EQ(host.AskYesNo("Clear all registers?"), yes);
  }
}

// The engine is inside its call while a dialog is open: no timer tick may re-enter it.
TEST_F(DesktopHostTest, NoTickWhileADialogIsOpen) {
  int ticks = 0;
  const TimerId id = host.StartTimer(1ms, [&] { ++ticks; });
  WhenShown<QInputDialog>([](QInputDialog& d) { d.reject(); }, 40);
  host.ReadLine("Value?");
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 2000)) << "ticks resume afterwards";
  host.StopTimer(id);
}

// Records what the window asks to open, and answers as the desktop would.
class OpenRecorder final : public Host {
 public:
  bool opens = true;
  std::vector<std::string> opened;
  bool OpenWithDesktop(std::string_view what) override {
    opened.emplace_back(what);
    return opens;
  }
  SteadyTime SteadyNow() override { return std::chrono::steady_clock::now(); }
  WallTime WallNow() override { return std::chrono::system_clock::now(); }
  RateAnswer ExchangeRate(std::string_view, std::string_view) override { return {}; }
  std::string ReadLine(std::string_view) override { return {}; }
  bool AskYesNo(std::string_view) override { return false; }
  void PlaySound(std::string_view) override {}
  TimerId StartTimer(std::chrono::milliseconds, std::function<void()>) override { return 1; }
  void StopTimer(TimerId) override {}
};

// The help pages come from the program's Help folder through the host; when nothing
// opens them the user is told where they are.
TEST(HelpButton, OpensTheHelpPagesThroughTheHost) {
  QTemporaryDir data;
  ASSERT_TRUE(QDir(data.path()).mkpath("Help"));
  const QString index = data.filePath("Help/index.html");
  QFile page(index);
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.close();
  qputenv("ORVANE2_DATA_DIR", data.path().toUtf8());
  const std::unique_ptr<void, void (*)(void*)> unset(&data,
                                                     [](void*) { qunsetenv("ORVANE2_DATA_DIR"); });

  OpenRecorder host;
  FullCalculator calc(host);
  MainWindow window(calc, ORVANE_SKIN_ROOT);
  window.ApplySkin("Default");
  window.show();
  QTest::mouseClick(window.Button(KeyId::B81), Qt::LeftButton);  // the options panel
  ASSERT_TRUE(window.OptionsPanel()->isVisible());

  QTest::mouseClick(window.Button(KeyId::BHelp), Qt::LeftButton);
  EXPECT_EQ(host.opened, std::vector<std::string>{index.toStdString()});

  host.opens = false;
  QString told;
  WhenShown<QMessageBox>([&told](QMessageBox& box) {
    told = box.text();
    box.accept();
  });
  QTest::mouseClick(window.Button(KeyId::BHelp), Qt::LeftButton);
  EXPECT_EQ(told, "No program opened the help pages. They are in\n" + index);
}

}  // namespace
}  // namespace orvane::ui
