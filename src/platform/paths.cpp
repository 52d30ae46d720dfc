#include "platform/paths.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "engine/persist/state_file.h"

namespace orvane::platform {

QString StateFolderPath(const QStringList& arguments, const QProcessEnvironment& env) {
  const int i = arguments.indexOf("--state-dir");
  if (i >= 0 && i + 1 < arguments.size() && !arguments[i + 1].isEmpty()) return arguments[i + 1];
  const QString fromEnv = env.value("ORVANE2_STATE_DIR");
  if (!fromEnv.isEmpty()) return fromEnv;
  const QString appData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return QString::fromStdString(StateFolder(appData.toStdString()).string());
}

QString ProgramDataFolder(const QProcessEnvironment& env) {
  const QString fromEnv = env.value("ORVANE2_DATA_DIR");
  return fromEnv.isEmpty() ? QCoreApplication::applicationDirPath() : fromEnv;
}

QString SkinFolder(const QProcessEnvironment& env) {
  return ProgramDataFolder(env) + "/Skin";
}
QString HelpFolder(const QProcessEnvironment& env) {
  return ProgramDataFolder(env) + "/Help";
}
QString AlarmFolder(const QProcessEnvironment& env) {
  return ProgramDataFolder(env) + "/Alarm";
}

}  // namespace orvane::platform
