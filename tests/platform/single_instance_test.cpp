// One calculator per state folder, and the signals that close it.
#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "platform/quit_signals.h"

namespace orvane::platform {
namespace {

using Start = SingleInstance::Start;

// The life of a folder's lock: held, asked for, served, given back.
TEST(SingleInstance, OneCalculatorPerFolder) {
  QTemporaryDir folder;
  auto first = std::make_unique<SingleInstance>(folder.path());
  ASSERT_EQ(first->TakeLock(), Start::First);

  // Before its window is up the first one cannot be asked to come forward.
  EXPECT_EQ(SingleInstance(folder.path()).TakeLock(), Start::OtherUnreachable);

  int raised = 0;
  first->Serve([&] { ++raised; });
  EXPECT_EQ(SingleInstance(folder.path()).TakeLock(), Start::RaisedOther);
  EXPECT_TRUE(QTest::qWaitFor([&] { return raised == 1; }, 2000));

  QTemporaryDir elsewhere;
  EXPECT_EQ(SingleInstance(elsewhere.path()).TakeLock(), Start::First) << "another folder";

  first.reset();
  EXPECT_EQ(SingleInstance(folder.path()).TakeLock(), Start::First)
      << "the lock ends with its holder";
}

// Not "already running" when the folder is the problem.
TEST(SingleInstance, AFolderThatIsAFileIsUnusable) {
  QTemporaryDir parent;
  const QString file = parent.filePath("state");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  SingleInstance instance(file);
  EXPECT_EQ(instance.TakeLock(), Start::FolderUnusable);
}

TEST(QuitSignals, EachSignalRunsQuitOnTheEventLoop) {
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);
  {
    int quits = 0;
    QuitSignals quitSignals([&] { ++quits; });
    ASSERT_TRUE(quitSignals.Active());
    QuitSignals second([] {});
    EXPECT_FALSE(second.Active()) << "one at a time";
    int expected = 0;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
      ASSERT_EQ(raise(sig), 0);
      EXPECT_EQ(quits, expected) << "not inside the handler";
      ++expected;
      EXPECT_TRUE(QTest::qWaitFor([&] { return quits == expected; }, 2000)) << sig;
    }
  }
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler) << "the previous handler is back";
}

}  // namespace
}  // namespace orvane::platform
