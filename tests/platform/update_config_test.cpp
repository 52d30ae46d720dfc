// The update check's and the Donate page's settings: the current names, the earlier ones
// still read, the environment first.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/config.h"

namespace orvane::platform {
namespace {

// Writes `ini` as the config file inside a fresh temporary folder, then loads it with `env`. The
// folder is deleted on return, but only after LoadConfig has read it. A failed open is recorded
// and the load still runs.
Config LoadWith(const QByteArray& ini, const QProcessEnvironment& env) {
  QTemporaryDir folder;
  QFile f(ConfigFilePath(folder.path()));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ini);
  f.close();
  return LoadConfig(folder.path(), env);
}

// Each case's expected server: `Url` wins over `Address` in the file, and `Address` alone is still
// read. `ORVANE2_UPDATE_SERVER` beats the file, and `ORVANE2_UPDATE_URL` beats both. An empty
// `ORVANE2_UPDATE_URL` still wins, leaving no server.
TEST(UpdateConfig, NamesAndPrecedence) {
  struct Case {
    QByteArray ini;
    std::vector<std::pair<const char*, const char*>> env;
    const char* update;
  } cases[] = {
      {"[Update]\nUrl=https://new.example.org\nAddress=https://old.example.org\n", {},
       "https://new.example.org"},
      {"[Update]\nAddress=https://old.example.org\n", {}, "https://old.example.org"},
      {"[Update]\nUrl=https://file.example.org\n",
       {{"ORVANE2_UPDATE_SERVER", "https://oldenv.example.org"}}, "https://oldenv.example.org"},
      {"[Update]\nUrl=https://file.example.org\n",
       {{"ORVANE2_UPDATE_SERVER", "https://oldenv.example.org"},
        {"ORVANE2_UPDATE_URL", "https://env.example.org"}},
       "https://env.example.org"},
      {"[Update]\nUrl=https://file.example.org\n", {{"ORVANE2_UPDATE_URL", ""}}, ""},  // none
  };
  for (const Case& c : cases) {
    QProcessEnvironment env;
    for (const auto& [k, v] : c.env) env.insert(k, v);
    // The case's ini text is printed on failure, so the failing case can be told apart.
    EXPECT_EQ(LoadWith(c.ini, env).updateServer.toString(), c.update) << c.ini.toStdString();
  }
}

TEST(UpdateConfig, InstallerNameAndDonatePage) {
  Config c = LoadWith("[Update]\nInstaller=orvane2-setup.exe\n[Donate]\nAddress=https://d.example.org/give\n",
                      {});
  EXPECT_EQ(c.updateInstaller, "orvane2-setup.exe");
  EXPECT_EQ(c.donatePage.toString(), "https://d.example.org/give");
  EXPECT_TRUE(c.problems.isEmpty());
  // An installer name with a path in it is refused: `orvane2.exe` stays and exactly one problem is
  // recorded.
  c = LoadWith("[Update]\nInstaller=../../bin/sh\n", {});
  EXPECT_EQ(c.updateInstaller, "orvane2.exe");
  EXPECT_EQ(c.problems.size(), 1);
  // An empty file leaves the Donate page unset.
  EXPECT_TRUE(LoadWith("", {}).donatePage.isEmpty());
}

}  // namespace
}  // namespace orvane::platform
