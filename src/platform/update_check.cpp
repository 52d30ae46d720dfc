/*
 * Checks for an update and downloads it over the network, with one reply at a time held in reply_.
 * Start fetches the version file, keeps its expected sha256 and emits Offer, NoOffer or Failed.
 * Download then streams the installer into a fresh owner-only temporary folder, counting bytes
 * against the cap, and when the reply finishes checks status, length and digest before emitting
 * Downloaded with the path. Each redirect must pass DownloadAddressAllowed, or the reply is
 * aborted. Cancel and the failure paths delete the partial file, and KeepDownload keeps the folder
 * when this object goes.
 */
#include "platform/update_check.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkRequest>

#include "platform/update_rules.h"

namespace orvane::platform {

namespace {

// The version file's reply is aborted once more than this many bytes have arrived.
constexpr qint64 kMaxVersionFileBytes = 4096;

QNetworkRequest RequestFor(const QUrl& url) {
  QNetworkRequest request(url);
  // Every hop is checked: a redirect may not lead to plain http elsewhere.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::UserVerifiedRedirectPolicy);
  // AlwaysNetwork bypasses the cache, so each check sees the server's current file.
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  // The transfer is aborted after 30 s without data.
  request.setTransferTimeout(30000);
  return request;
}

void AllowSafeRedirects(QNetworkReply* reply) {
  QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& to) {
    // redirectAllowed lets the hop go ahead; abort ends the reply with an error, and finished
    // still follows.
    if (DownloadAddressAllowed(to))
      emit reply->redirectAllowed();
    else
      reply->abort();
  });
}

}  // namespace

UpdateCheck::UpdateCheck(UpdateSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {}

UpdateCheck::~UpdateCheck() { Cancel(); }

void UpdateCheck::Cancel() {
  if (reply_) {
    QNetworkReply* r = reply_;
    reply_ = nullptr;
    // Disconnecting first keeps the finished that abort causes from reaching VersionFinished or
    // InstallerFinished, so no signal follows.
    r->disconnect(this);
    r->abort();
    r->deleteLater();
  }
  if (file_) {
    // Only the partial installer is removed here; the folder goes when dir_ is replaced or
    // destroyed, unless KeepDownload ran.
    file_->remove();
    file_.reset();
  }
}

void UpdateCheck::KeepDownload() {
  // QTemporaryDir deletes its folder and contents when destroyed; this leaves them on disk.
  if (dir_) dir_->setAutoRemove(false);
}

void UpdateCheck::Start() {
  const QUrl url = VersionFileUrl(settings_.base);
  if (settings_.base.isEmpty()) {
    emit Failed("No update address is configured.");
    return;
  }
  // The version file carries the installer's digest, so it comes the safe way too.
  if (!DownloadAddressAllowed(url)) {
    emit Failed("The update address " + url.toString() +
                " is not https (plain http only to this machine).");
    return;
  }
  reply_ = net_.get(RequestFor(url));
  AllowSafeRedirects(reply_);
  connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 got, qint64) {
    // got counts the bytes received so far, so a server that sends more than it announced is
    // stopped too.
    if (got > kMaxVersionFileBytes && reply_) reply_->abort();
  });
  connect(reply_, &QNetworkReply::finished, this, &UpdateCheck::VersionFinished);
}

void UpdateCheck::VersionFinished() {
  QNetworkReply* r = reply_;
  reply_ = nullptr;
  // A reply already dropped by Cancel reports nothing.
  if (!r) return;
  r->deleteLater();
  const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // Status 0 means no HTTP answer came at all; an HTTP error status falls through to the next
  // check with its number.
  if (r->error() != QNetworkReply::NoError && status == 0) {
    emit Failed("The version file could not be read: " + r->errorString());
    return;
  }
  if (status != 200) {
    emit Failed("The update server answered " + QString::number(status) + " for " +
                r->url().toString() + ".");
    return;
  }
  const QByteArray body = r->readAll();
  // The digest is kept for Download whether or not a version is offered; an empty one later stops
  // Download.
  sha256_ = ExpectedSha256(body);
  if (const auto version = OfferedVersion(status, body))
    emit Offer(*version);
  else
    emit NoOffer();
}

void UpdateCheck::Download() {
  // Cancel drops any reply still running and its partial file, so each Download starts from
  // nothing.
  Cancel();
  failed_ = false;
  received_ = 0;
  const QUrl url = InstallerUrl(settings_.base, settings_.installerName);
  if (!DownloadAddressAllowed(url) || sha256_.isEmpty()) {
    emit DownloadFailed(sha256_.isEmpty() ? "The version file names no sha256 digest."
                                          : "The installer's address is not https.");
    return;
  }
  // XXXXXX becomes a unique suffix, and the permissions below limit the folder to its owner.
  dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/orvane2-update-XXXXXX");
  QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // fileName() strips any folder from installerName, so the file lands directly inside the
  // temporary folder.
  file_ = std::make_unique<QFile>(dir_->filePath(QFileInfo(settings_.installerName).fileName()));
  // NewOnly fails when a file of that name already exists instead of writing into it.
  if (!dir_->isValid() || !file_->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    file_.reset();
    emit DownloadFailed("No private temporary folder could be made.");
    return;
  }
  reply_ = net_.get(RequestFor(url));
  AllowSafeRedirects(reply_);
  connect(reply_, &QNetworkReply::readyRead, this, &UpdateCheck::InstallerData);
  connect(reply_, &QNetworkReply::finished, this, &UpdateCheck::InstallerFinished);
}

void UpdateCheck::InstallerData() {
  if (!reply_ || failed_) return;
  // announced is 0 when the server sent no Content-Length, so then only the running count applies.
  const qint64 announced = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong();
  const QByteArray data = reply_->readAll();
  received_ += data.size();
  // With the default cap of 256 MiB (268435456 bytes), an announced 300 MiB aborts at the first
  // chunk; without a length, the chunk that takes received_ past the cap aborts.
  if (announced > settings_.maxInstallerBytes || received_ > settings_.maxInstallerBytes) {
    failed_ = true;
    reply_->abort();
    return;
  }
  if (file_->write(data) != data.size()) {
    failed_ = true;
    reply_->abort();
  }
}

void UpdateCheck::FailDownload(const QString& reason) {
  if (file_) {
    file_->close();
    file_->remove();
    file_.reset();
  }
  emit DownloadFailed(reason);
}

void UpdateCheck::InstallerFinished() {
  if (!reply_) return;
  // Takes the data that arrived since the last readyRead before the reply is released.
  InstallerData();
  QNetworkReply* r = reply_;
  reply_ = nullptr;
  r->deleteLater();
  const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const qint64 announced = r->header(QNetworkRequest::ContentLengthHeader).toLongLong();
  // failed_ was set in InstallerData: the size cap or a short write decides which message is
  // given.
  if (failed_) return FailDownload(received_ > settings_.maxInstallerBytes ||
                                           announced > settings_.maxInstallerBytes
                                       ? "The installer is larger than allowed."
                                       : "The installer could not be written.");
  // Status 0 means no HTTP answer came, so the network error's text is given instead of a status.
  if (r->error() != QNetworkReply::NoError || status != 200)
    return FailDownload("The installer could not be downloaded: " +
                        (status ? "HTTP " + QString::number(status) : r->errorString()));
  // A connection that ended early leaves less than the server announced.
  if (r->hasRawHeader("Content-Length") && announced != received_)
    return FailDownload("The installer arrived incomplete.");
  file_->close();
  QFile check(file_->fileName());
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // The digest is computed from the file as it is on disk, not from the bytes as they arrived.
  if (!check.open(QIODevice::ReadOnly) || !hash.addData(&check))
    return FailDownload("The installer could not be read back.");
  check.close();
  // toHex gives lowercase hex, so sha256_ must be lowercase to match.
  if (QString::fromLatin1(hash.result().toHex()) != sha256_)
    return FailDownload("The installer does not match the digest of the version file.");
  const QString path = file_->fileName();
  // Releasing file_ without removing it keeps the installer for the caller.
  file_.reset();
  emit Downloaded(path);
}

}  // namespace orvane::platform
