#pragma once
// One calculator per state folder: a second start brings the first one's window forward
// instead of overwriting its state behind its back. The lock file Orvane2.lock in the
// state folder says who runs; a local server named after the folder takes the requests to
// come forward.
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace orvane::platform {

class SingleInstance {
 public:
  enum class Start {
    First,             // the lock is ours: go on
    RaisedOther,       // another calculator has the folder and was asked to come forward
    OtherUnreachable,  // another calculator has the folder but did not take the request
    FolderUnusable,    // no lock can be made there (not a folder, not writable)
  };

  explicit SingleInstance(QString stateFolder);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Takes the folder's lock, waiting up to 200 ms for it. When another calculator holds
  // it, asks that one to come forward.
  Start TakeLock();
  // Once the window is up: `raise` runs on this thread each time a second start asks.
  void Serve(std::function<void()> raise);

  const QString& Folder() const { return folder_; }

 private:
  QString folder_;
  QString serverName_;
  QLockFile lock_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace orvane::platform
