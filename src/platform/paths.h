#pragma once
// Where Orvane2 finds its files.
//
// The state folder is the user's: the state file, Orvane2.ini and the lock of the running
// calculator. It is, first found first:
//   --state-dir DIR on the command line, ORVANE2_STATE_DIR, <generic data folder>/Orvane2
//   (~/.local/share/Orvane2).
// An empty value counts as not given: an empty path would put the state in the current
// folder and the lock in the file system's root.
//
// The program's own folders (Skin, Help, Alarm) lie beside the executable, or in
// ORVANE2_DATA_DIR when that is set (a build tree, a test).
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace orvane::platform {

QString StateFolderPath(const QStringList& arguments,
                        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

// The folder holding Skin, Help and Alarm. Needs a QCoreApplication unless
// ORVANE2_DATA_DIR is set.
QString ProgramDataFolder(
    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
QString SkinFolder(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
QString HelpFolder(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
QString AlarmFolder(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

}  // namespace orvane::platform
