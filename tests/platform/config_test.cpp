// Orvane2.ini and the environment variables that win over it.
#include "platform/config.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace orvane::platform {
namespace {

using namespace std::chrono_literals;

// Each test gets an empty temporary folder and an empty environment, so nothing from the machine
// that runs the tests reaches LoadConfig.
class ConfigTest : public ::testing::Test {
 protected:
  QTemporaryDir folder;
  QProcessEnvironment env;  // empty: nothing set

  // Writes the ini at the path ConfigFilePath gives for the folder; the ASSERT inside returns only
  // from this helper, so the calling test still goes on.
  void WriteIni(const QByteArray& text) {
    QFile f(ConfigFilePath(folder.path()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  Config Load() { return LoadConfig(folder.path(), env); }
};

TEST_F(ConfigTest, NoFileGivesTheDefaults) {
  const Config c = Load();
  EXPECT_TRUE(c.rateService.isEmpty());
  // Without a file the timeout defaults to 10 seconds, and both addresses are empty, which means
  // no rate service and no update server.
  EXPECT_EQ(c.rateTimeout, 10000ms);
  EXPECT_TRUE(c.updateServer.isEmpty());
  EXPECT_TRUE(c.problems.isEmpty());
  EXPECT_FALSE(QFile::exists(ConfigFilePath(folder.path()))) << "reading never writes";
}

TEST_F(ConfigTest, TheFileIsRead) {
  // The comma in the query must survive, so the address is read as one string and not split into a
  // list.
  WriteIni(
      "[RateService]\nAddress=https://rates.example.org/soap?a=1,b=2\nTimeoutMs=2500\n"
      "[Update]\nAddress=http://updates.example.org/\n");
  const Config c = Load();
  EXPECT_EQ(c.rateService.toString(), "https://rates.example.org/soap?a=1,b=2");
  EXPECT_EQ(c.rateTimeout, 2500ms);
  EXPECT_EQ(c.updateServer.toString(), "http://updates.example.org/");
  EXPECT_TRUE(c.problems.isEmpty()) << c.problems.join('\n').toStdString();
}

TEST_F(ConfigTest, EnvironmentWinsOverTheFile) {
  WriteIni(
      "[RateService]\nAddress=https://file.example.org/\nTimeoutMs=2500\n"
      "[Update]\nAddress=http://file.example.org/\n");
  // Each variable replaces its file value, and an empty ORVANE2_UPDATE_SERVER still counts as set,
  // so it overrides the file's address.
  env.insert("ORVANE2_RATE_SERVICE", "http://127.0.0.1:8080/rates");
  env.insert("ORVANE2_RATE_TIMEOUT_MS", "40");
  env.insert("ORVANE2_UPDATE_SERVER", "");  // set but empty: no update server
  const Config c = Load();
  EXPECT_EQ(c.rateService.toString(), "http://127.0.0.1:8080/rates");
  EXPECT_EQ(c.rateTimeout, 40ms);
  EXPECT_TRUE(c.updateServer.isEmpty());
  EXPECT_TRUE(c.problems.isEmpty());
}

// A damaged file: the defaults, a message, the file left as it was, and the environment
// still counts.
TEST_F(ConfigTest, ADamagedFileGivesDefaultsAndSaysSo) {
  // The unclosed section header makes the whole file damaged; the rate address falls back to its
  // default while the timeout still comes from the environment.
  const QByteArray damaged = "[RateService\nAddress=https://half.example.org/\n";
  WriteIni(damaged);
  env.insert("ORVANE2_RATE_TIMEOUT_MS", "300");
  const Config c = Load();
  EXPECT_TRUE(c.rateService.isEmpty());
  EXPECT_EQ(c.rateTimeout, 300ms);
  ASSERT_EQ(c.problems.size(), 1);
  EXPECT_EQ(c.problems[0], "The configuration file " + ConfigFilePath(folder.path()) +
                               " is damaged: the defaults are used.");
  // The file is read back byte for byte to show that loading leaves it as it was written.
  QFile f(ConfigFilePath(folder.path()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), damaged);
}

TEST_F(ConfigTest, AConfigFileThatIsAFolderCannotBeRead) {
  // A folder at the ini's path cannot be read as a file, which gives a different sentence from the
  // one for a damaged file.
  ASSERT_TRUE(QDir(folder.path()).mkdir("Orvane2.ini"));
  const Config c = Load();
  ASSERT_EQ(c.problems.size(), 1);
  EXPECT_TRUE(c.problems[0].endsWith("Orvane2.ini cannot be read: the defaults are used."))
      << c.problems[0].toStdString();
}

// A value that cannot be used: its default, and a sentence naming where it came from.
TEST_F(ConfigTest, UnusableValuesFallBackOneByOne) {
  struct Case {
    QByteArray ini;
    const char* variable;
    const char* value;
    const char* problem;
  };
  // Each case has a single bad value from a single source; the sentence quotes the value and names
  // the ini key or the variable, and only that setting takes its default, e.g. TimeoutMs=0 is
  // below 1, so 10000 is used.
  const Case cases[] = {
      {"[RateService]\nAddress=ftp://x.org/\n", nullptr, nullptr,
       "Orvane2.ini RateService/Address is not an http or https address (\"ftp://x.org/\"): it is "
       "not used."},
      {"[RateService]\nAddress=rates\n", nullptr, nullptr,
       "Orvane2.ini RateService/Address is not an http or https address (\"rates\"): it is not "
       "used."},
      {"", "ORVANE2_UPDATE_SERVER", "http://",
       "ORVANE2_UPDATE_SERVER is not an http or https address (\"http://\"): it is not used."},
      {"[RateService]\nTimeoutMs=soon\n", nullptr, nullptr,
       "Orvane2.ini RateService/TimeoutMs is not a number of milliseconds from 1 to 600000 "
       "(\"soon\"): "
       "10000 is used."},
      {"[RateService]\nTimeoutMs=0\n", nullptr, nullptr,
       "Orvane2.ini RateService/TimeoutMs is not a number of milliseconds from 1 to 600000 "
       "(\"0\"): "
       "10000 is used."},
      {"", "ORVANE2_RATE_TIMEOUT_MS", "600001",
       "ORVANE2_RATE_TIMEOUT_MS is not a number of milliseconds from 1 to 600000 (\"600001\"): "
       "10000 "
       "is used."},
  };
  for (const Case& c : cases) {
    // The file and the environment are reset for each case so that one case's value cannot leak
    // into the next.
    QFile::remove(ConfigFilePath(folder.path()));
    if (!c.ini.isEmpty()) WriteIni(c.ini);
    env.clear();
    if (c.variable) env.insert(c.variable, c.value);
    const Config got = Load();
    EXPECT_TRUE(got.rateService.isEmpty()) << c.problem;
    EXPECT_TRUE(got.updateServer.isEmpty()) << c.problem;
    EXPECT_EQ(got.rateTimeout, 10000ms) << c.problem;
    ASSERT_EQ(got.problems.size(), 1) << c.problem;
    EXPECT_EQ(got.problems[0].toStdString(), c.problem);
  }
}

}  // namespace
}  // namespace orvane::platform
