// Donate opens the configured page through the host, and is hidden when none is set; the
// help's page of keys is made from the mode tables and reached by a link like a file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "engine/calculator/full_calculator.h"
#include "engine/calculator/key_tables_html.h"
#include "support/recording_host.h"
#include "ui/shell/help_window.h"
#include "ui/shell/main_window.h"

namespace orvane::ui {
namespace {

TEST(Donate, HiddenWithoutAPageAndOpenedThroughTheHost) {
  test::RecordingHost host;
  FullCalculator calc(host);
  MainWindow window(calc, ORVANE_SKIN_ROOT);
  window.ApplySkin("Default");
  window.show();
  QTest::mouseClick(window.Button(KeyId::B81), Qt::LeftButton);  // Menu: the options panel
  ASSERT_TRUE(window.OptionsPanel()->isVisible());
  EXPECT_FALSE(window.Button(KeyId::BDonate)->isVisible());
  window.SetDonatePage("https://orvane2.example.org/donate");
  EXPECT_TRUE(window.Button(KeyId::BDonate)->isVisible());
  window.ApplySkin("Default");  // a new skin keeps it
  EXPECT_TRUE(window.Button(KeyId::BDonate)->isVisible());
  QTest::mouseClick(window.Button(KeyId::BDonate), Qt::LeftButton);
  EXPECT_EQ(host.calls, std::vector<std::string>{"OpenWithDesktop https://orvane2.example.org/donate"});
}

TEST(Help, KeysPageIsMadeFromTheModeTables) {
  QTemporaryDir folder;
  QFile index(folder.filePath("index.html"));
  ASSERT_TRUE(index.open(QIODevice::WriteOnly));
  index.write("<html><body><a href=\"function-keys.html\">Keys</a></body></html>");
  index.close();
  HelpWindow help;
  help.SetGeneratedPage("function-keys.html", QString::fromStdString(KeyTablesHtml(AllModes())));
  help.ShowPage(index.fileName());
  help.Browser()->setSource(QUrl("function-keys.html"));
  const QString text = help.Browser()->toPlainText();
  EXPECT_TRUE(text.contains("The function keys of each mode")) << text.left(200).toStdString();
  EXPECT_TRUE(text.contains("Edit TVM"));
  EXPECT_TRUE(text.contains("Complex"));
}

}  // namespace
}  // namespace orvane::ui
