#pragma once
// The update check on the event thread: reads the version file, and when asked downloads
// the installer into a private temporary folder, capped in size and checked against the
// version file's sha256 line. It never runs what it downloaded: the caller hands the file
// to the desktop's opener (Host::OpenWithDesktop) and keeps the folder for it.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace orvane::platform {

struct UpdateSettings {
  QUrl base;                                  // empty: no check
  QString installerName = "orvane2.exe";      // below base + "/orvane2/"
  qint64 maxInstallerBytes = 256ll << 20;
};

class UpdateCheck : public QObject {
  Q_OBJECT
 public:
  explicit UpdateCheck(UpdateSettings settings, QObject* parent = nullptr);
  ~UpdateCheck() override;

  // Reads the version file once: Offer, NoOffer or Failed follows.
  void Start();
  // After an Offer: Downloaded or DownloadFailed follows.
  void Download();
  // Stops what runs, quietly: nothing follows. Also what the destructor does.
  void Cancel();
  // Keeps the downloaded file when this object goes: it was given to the opener.
  void KeepDownload();

 signals:
  void Offer(const QString& version);
  void NoOffer();
  void Failed(const QString& reason);  // the check could not be made
  void Downloaded(const QString& path);
  void DownloadFailed(const QString& reason);  // the file is gone

 private:
  void VersionFinished();
  void InstallerData();
  void InstallerFinished();
  void FailDownload(const QString& reason);

  UpdateSettings settings_;
  QNetworkAccessManager net_;
  QPointer<QNetworkReply> reply_;
  QString sha256_;
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<QFile> file_;
  qint64 received_ = 0;
  bool failed_ = false;
};

}  // namespace orvane::platform
