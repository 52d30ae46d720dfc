/*
 * Works out where the user's state folder and the program's data folder lie. The state folder
 * comes from the command line, then from ORVANE2_STATE_DIR, then from StateFolder under the
 * generic data location. The data folder is the first of DataFolderCandidates that FindDataFolder
 * accepts. ProgramDataFolder, and through it SkinFolder, HelpFolder and AlarmFolder, rebuild and
 * rescan the list on every call.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "engine/persist/state_file.h"

namespace orvane::platform {

QString StateFolderPath(const QStringList& arguments, const QProcessEnvironment& env) {
  const int i = arguments.indexOf("--state-dir");
  // Only the first "--state-dir" counts, and it needs a non-empty argument after it. When it is
  // the last argument, the environment is tried.
  if (i >= 0 && i + 1 < arguments.size() && !arguments[i + 1].isEmpty()) return arguments[i + 1];
  const QString fromEnv = env.value("ORVANE2_STATE_DIR");
  if (!fromEnv.isEmpty()) return fromEnv;
  const QString appData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return QString::fromStdString(StateFolder(appData.toStdString()).string());
}

QStringList DataFolderCandidates(const QString& programFolder, const QProcessEnvironment& env) {
  const QString fromEnv = env.value("ORVANE2_DATA_DIR");
  // When it is set, it is the only candidate, even if it holds no Skin folder.
  if (!fromEnv.isEmpty()) return {fromEnv};
  QStringList folders{QDir::cleanPath(programFolder + "/../share/orvane2")};
  QString home = env.value("XDG_DATA_HOME");
  // Without XDG_DATA_HOME, $HOME/.local/share is used; with neither set, this place is skipped.
  if (home.isEmpty() && !env.value("HOME").isEmpty()) home = env.value("HOME") + "/.local/share";
  if (!home.isEmpty()) folders << home + "/orvane2";
  QString system = env.value("XDG_DATA_DIRS");
  // Empty entries are skipped, so "::/usr/share" adds one folder.
  if (system.isEmpty()) system = "/usr/local/share:/usr/share";
  for (const QString& dir : system.split(':', Qt::SkipEmptyParts))
    folders << QDir::cleanPath(dir) + "/orvane2";
  folders << programFolder;  // a build tree
  // Duplicates drop their later copies, so the order of first appearance is kept.
  folders.removeDuplicates();
  return folders;
}

QString FindDataFolder(const QStringList& candidates) {
  for (const QString& folder : candidates)
    if (QFileInfo(folder + "/Skin").isDir()) return folder;
  return {};
}

QString ProgramDataFolder(const QProcessEnvironment& env) {
  const QStringList candidates = DataFolderCandidates(QCoreApplication::applicationDirPath(), env);
  const QString found = FindDataFolder(candidates);
  // Nothing found: the first place, so that what fails to load names a real path.
  return found.isEmpty() ? candidates.front() : found;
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

QString MissingDataMessage(const QProcessEnvironment& env) {
  const QStringList candidates = DataFolderCandidates(QCoreApplication::applicationDirPath(), env);
  // The message lists every candidate in the order tried.
  if (!FindDataFolder(candidates).isEmpty()) return {};
  return "Orvane2 cannot find its skins. It looked for a folder holding \"Skin\" in:\n  " +
         candidates.join("\n  ") +
         "\nInstall Orvane2 again, or set ORVANE2_DATA_DIR to the folder that holds Skin, Help "
         "and Alarm.";
}

}  // namespace orvane::platform
