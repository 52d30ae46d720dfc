/*
 * Keeps one calculator per state folder with a QLockFile in the folder and a QLocalServer named
 * after the folder's path. TakeLock either takes the lock or, when another process holds it,
 * connects to that process's server and sends one line. Serve, run by the process that took the
 * lock, answers each connection by calling raise.
 */
#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

namespace orvane::platform {

SingleInstance::SingleInstance(QString stateFolder)
    : folder_(std::move(stateFolder)),
      serverName_(
          "orvane2-" +
          QCryptographicHash::hash(folder_.toUtf8(), QCryptographicHash::Sha1).toHex().left(16)),
      lock_(folder_ + "/Orvane2.lock") {
  // A lock is stale only when its process is gone, however old it is.
  lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Start SingleInstance::TakeLock() {
  if (lock_.tryLock(200)) return Start::First;
  // Any error other than a lock held elsewhere means no lock file can be made in the folder.
  if (lock_.error() != QLockFile::LockFailedError) return Start::FolderUnusable;
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (!socket.waitForConnected(1000)) return Start::OtherUnreachable;
  socket.write("raise\n");
  socket.waitForBytesWritten(1000);
  return Start::RaisedOther;
}

void SingleInstance::Serve(std::function<void()> raise) {
  // A name left behind by a run that crashed would make listen fail; removing it first frees the
  // name.
  QLocalServer::removeServer(serverName_);
  server_ = std::make_unique<QLocalServer>();
  server_->listen(serverName_);
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                   [server = server_.get(), raise = std::move(raise)] {
                     // What the client sent is never read: each connection counts as one request
                     // to come forward.
                     while (QLocalSocket* s = server->nextPendingConnection()) {
                       raise();
                       s->disconnectFromServer();
                       s->deleteLater();
                     }
                   });
}

}  // namespace orvane::platform
