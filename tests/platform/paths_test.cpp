// Where the program looks for the user's state and for its own folders.
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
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

TEST(Paths, ProgramFoldersBesideTheProgramOrInTheDataFolder) {
  const QString beside = QCoreApplication::applicationDirPath();
  EXPECT_EQ(SkinFolder(Env({})), beside + "/Skin");
  EXPECT_EQ(HelpFolder(Env({{"ORVANE2_DATA_DIR", ""}})), beside + "/Help");
  const auto data = Env({{"ORVANE2_DATA_DIR", "/opt/orvane2"}});
  EXPECT_EQ(SkinFolder(data), "/opt/orvane2/Skin");
  EXPECT_EQ(HelpFolder(data), "/opt/orvane2/Help");
  EXPECT_EQ(AlarmFolder(data), "/opt/orvane2/Alarm");
}

}  // namespace
}  // namespace orvane::platform
