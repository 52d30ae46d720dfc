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
// The program's own folders (Skin, Help, Alarm) lie in one data folder: ORVANE2_DATA_DIR
// alone when that is set (a test, a skin designer's copy); else the first of
// <program>/../share/orvane2 (an installed copy, wherever its prefix), the XDG data folders
// + /orvane2, and the program's own folder (a build tree) that holds a Skin folder.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace orvane::platform {

QString StateFolderPath(const QStringList& arguments,
                        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

// The places the data folder may be, in the order they are tried.
QStringList DataFolderCandidates(const QString& programFolder, const QProcessEnvironment& env);
// The first candidate holding a Skin folder; empty when none does.
QString FindDataFolder(const QStringList& candidates);

// The folder holding Skin, Help and Alarm (the first candidate when none is found).
// Needs a QCoreApplication.
QString ProgramDataFolder(
    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
QString SkinFolder(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
QString HelpFolder(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
QString AlarmFolder(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

// Empty when the data folder is found; else what to tell the user, naming where it looked.
QString MissingDataMessage(
    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

}  // namespace orvane::platform
