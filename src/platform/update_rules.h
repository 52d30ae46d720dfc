#pragma once
// The update check's rules on what the server says, apart from the network.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

namespace orvane::platform {

// The program's own version (the project's), as the version file names versions.
inline constexpr const char* kOwnVersion = ORVANE_VERSION;

// The version to offer: only from an HTTP 200 whose first line, trimmed of a byte-order
// mark, blanks and CR, is digits and dots and compares above `own` character by
// character (so 1.3 is newer than 1.21, 1.100 is not). An error page ("<html>"), an empty
// file or anything else offers nothing.
std::optional<QString> OfferedVersion(int httpStatus, const QByteArray& body,
                                      const QString& own = kOwnVersion);

// The installer's digest from the version file's second line "sha256 HEX" (lower case);
// empty when there is none, and then no installer is accepted.
QString ExpectedSha256(const QByteArray& body);

// Where an installer may come from: https, or http to this machine only.
bool DownloadAddressAllowed(const QUrl& url);

// The two addresses below the configured base ("https://host/updates").
QUrl VersionFileUrl(const QUrl& base);
QUrl InstallerUrl(const QUrl& base, const QString& installerName);

}  // namespace orvane::platform
