// The platform tests need an event loop but no display.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>

int main(int argc, char** argv) {
  // The offscreen platform lets Qt run without a display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const QString runtime = QDir::tempPath() + "/orvane2-test-runtime";
  QDir().mkpath(runtime);
  // Qt expects the runtime folder to be accessible by its owner only, so the permissions are set
  // before Qt starts.
  QFile::setPermissions(runtime,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  setenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit().constData(), 1);
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
