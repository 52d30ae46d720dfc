// Where the program looks for the user's state and for its own folders.
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QStandardPaths>

namespace orvane::platform {
namespace {

QProcessEnvironment Env(std::initializer_list<std::pair<const char*, const char*>> vars) {
  QProcessEnvironment env;
  for (const auto& [k, v] : vars) env.insert(k, v);
  return env;
}

TEST(Paths, StateFolderFirstFound) {
  const QString standard =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Orvane2";
  struct Case {
    QStringList args;
    QProcessEnvironment env;
    QString folder;
  };
  const Case cases[] = {
      {{"orvane2", "--state-dir", "/tmp/a"}, Env({{"ORVANE2_STATE_DIR", "/tmp/b"}}), "/tmp/a"},
      {{"orvane2"}, Env({{"ORVANE2_STATE_DIR", "/tmp/b"}}), "/tmp/b"},
      {{"orvane2"}, Env({}), standard},
      // An empty folder is no folder: it would put the lock in the root.
      {{"orvane2", "--state-dir", ""}, Env({{"ORVANE2_STATE_DIR", "/tmp/b"}}), "/tmp/b"},
      {{"orvane2"}, Env({{"ORVANE2_STATE_DIR", ""}}), standard},
      {{"orvane2", "--state-dir"}, Env({}), standard},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StateFolderPath(c.args, c.env), c.folder) << c.args.join(' ').toStdString();
}

TEST(Paths, DataFolderIsTheFirstPlaceHoldingSkins) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString r = root.path();
  const QString program = r + "/prefix/bin";
  const auto makeSkins = [](const QString& folder) { QDir().mkpath(folder + "/Skin"); };
  const auto env = Env({{"HOME", qPrintable(r + "/home")},
                        {"XDG_DATA_DIRS", qPrintable(r + "/usr/share:" + r + "/opt/share/")}});
  const QStringList order{r + "/prefix/share/orvane2", r + "/home/.local/share/orvane2",
                          r + "/usr/share/orvane2", r + "/opt/share/orvane2", program};
  EXPECT_EQ(DataFolderCandidates(program, env), order);
  EXPECT_EQ(FindDataFolder(order), QString());

  // Each place found when it is the only one, and the earlier one wins: an installed copy
  // finds its own data before a system-wide one, a build tree its own last.
  for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
    makeSkins(order[i]);
    EXPECT_EQ(FindDataFolder(order), order[i]) << i;
  }
  // A folder without Skin is not the data folder, whatever else it holds.
  QDir().mkpath(r + "/help-only/Help");
  EXPECT_EQ(FindDataFolder({r + "/help-only", program}), program);
}

TEST(Paths, DataFolderDefaultsAndTheEnvironmentOverride) {
  const auto xdg = DataFolderCandidates("/p/bin", Env({{"HOME", "/h"}}));
  EXPECT_EQ(xdg, QStringList({"/p/share/orvane2", "/h/.local/share/orvane2",
                              "/usr/local/share/orvane2", "/usr/share/orvane2", "/p/bin"}));
  EXPECT_EQ(DataFolderCandidates("/p/bin", Env({{"XDG_DATA_HOME", "/d"}}))[1], "/d/orvane2");
  // Set, the environment's folder is the only place: a test must not find an installed copy.
  const auto data = Env({{"ORVANE2_DATA_DIR", "/opt/orvane2"}});
  EXPECT_EQ(DataFolderCandidates("/p/bin", data), QStringList({"/opt/orvane2"}));
  EXPECT_EQ(SkinFolder(data), "/opt/orvane2/Skin");
  EXPECT_EQ(HelpFolder(data), "/opt/orvane2/Help");
  EXPECT_EQ(AlarmFolder(data), "/opt/orvane2/Alarm");
  const QString message = MissingDataMessage(data);
  EXPECT_TRUE(message.contains("/opt/orvane2")) << message.toStdString();
  EXPECT_TRUE(message.contains("ORVANE2_DATA_DIR"));
}

}  // namespace
}  // namespace orvane::platform
