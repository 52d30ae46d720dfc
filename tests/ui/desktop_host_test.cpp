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
#include <QTextBrowser>
#include <QTest>
#include <QTimer>

#include "engine/calculator/full_calculator.h"
#include "ui/shell/help_window.h"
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

void WritePage(const QString& path, const QString& body) {
  QFile page(path);
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write(("<html><body><p>" + body + "</p></body></html>").toUtf8());
}

// Help opens in the program's own window, whether or not the desktop has a program for
// the pages: the host is not asked. Without pages the user is told where they belong.
TEST(HelpButton, ShowsTheHelpPagesInItsOwnWindow) {
  QTemporaryDir data;
  ASSERT_TRUE(QDir(data.path()).mkpath("Help"));
  qputenv("ORVANE2_DATA_DIR", data.path().toUtf8());
  const std::unique_ptr<void, void (*)(void*)> unset(&data,
                                                     [](void*) { qunsetenv("ORVANE2_DATA_DIR"); });

  OpenRecorder host;
  host.opens = false;  // no browser installed
  FullCalculator calc(host);
  MainWindow window(calc, ORVANE_SKIN_ROOT);
  window.ApplySkin("Default");
  window.show();
  QTest::mouseClick(window.Button(KeyId::B81), Qt::LeftButton);  // the options panel
  ASSERT_TRUE(window.OptionsPanel()->isVisible());
  // A message box would wait for an answer: answer it, and remember what it said.
  QString told;
  auto answerBoxes = [&window, &told] {
    QTimer::singleShot(100, &window, [&told] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          told = box->text();
          box->accept();
        }
    });
  };
  auto helpText = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* browser = w->findChild<QTextBrowser*>(); browser && w->isVisible())
        return browser->toPlainText();
    return QString();
  };

  // Only a page other than index.html: help starts on the first page.
  WritePage(data.filePath("Help/keys.html"), "The keys page");
  answerBoxes();
  QTest::mouseClick(window.Button(KeyId::BHelp), Qt::LeftButton);
  EXPECT_EQ(told, "");
  EXPECT_EQ(helpText(), "The keys page");
  EXPECT_TRUE(host.opened.empty());

  WritePage(data.filePath("Help/index.html"), "The first page");
  QTest::mouseClick(window.Button(KeyId::BHelp), Qt::LeftButton);
  EXPECT_EQ(helpText(), "The first page");

  QFile::remove(data.filePath("Help/index.html"));
  QFile::remove(data.filePath("Help/keys.html"));
  window.Help()->hide();
  answerBoxes();
  QTest::mouseClick(window.Button(KeyId::BHelp), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&told] { return !told.isEmpty(); }, 2000));
  EXPECT_EQ(told, "The help pages are not installed in\n" + data.filePath("Help"));
}

}  // namespace
}  // namespace orvane::ui
