/*
 * Reads the update server's version file and builds the addresses to fetch. The first line gives
 * the offered version and the second a sha256 digest, while the version file and installer
 * addresses are built below a configured base. OfferedVersion and ExpectedSha256 both read their
 * line through Line, so CR LF endings, surrounding blanks and a leading byte-order mark make no
 * difference. DownloadAddressAllowed separately decides which installer addresses may be fetched.
 */
#include "platform/update_rules.h"

#include <QHostAddress>
#include <QList>

namespace orvane::platform {

namespace {

// Splits the whole body again on every call. An index past the last line yields an empty array,
// which both callers treat as nothing offered.
QByteArray Line(const QByteArray& body, int n) {
  const QList<QByteArray> lines = body.split('\n');
  if (n >= lines.size()) return {};
  QByteArray line = lines[n];
  if (n == 0 && line.startsWith("\xEF\xBB\xBF")) line.remove(0, 3);
  return line.trimmed();  // blanks, tabs and the CR of a CR LF
}

// Trailing slashes are dropped first so the joined path has exactly one. For example, base path
// "/updates/" plus "/orvane2/orvane2.txt" gives "/updates/orvane2/orvane2.txt".
QUrl Below(const QUrl& base, const QString& tail) {
  QUrl url = base;
  QString path = url.path();
  while (path.endsWith('/')) path.chop(1);
  url.setPath(path + tail);
  return url;
}

}  // namespace

std::optional<QString> OfferedVersion(int httpStatus, const QByteArray& body, const QString& own) {
  if (httpStatus != 200) return std::nullopt;
  const QByteArray first = Line(body, 0);
  if (first.isEmpty() || first.size() > 32) return std::nullopt;
  for (char c : first)
    if (!((c >= '0' && c <= '9') || c == '.')) return std::nullopt;
  const QString version = QString::fromLatin1(first);
  // An equal version also offers nothing, so a file naming the running version is silent.
  if (QString::compare(version, own, Qt::CaseSensitive) <= 0) return std::nullopt;
  return version;
}

QString ExpectedSha256(const QByteArray& body) {
  const QList<QByteArray> words = Line(body, 1).simplified().split(' ');
  // simplified() folds runs of blanks into one, so "sha256" followed by several spaces and the hex
  // still splits into exactly two words. The keyword matches in any case.
  if (words.size() != 2 || words[0].toLower() != "sha256" || words[1].size() != 64) return {};
  for (char c : words[1])
    if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
  return QString::fromLatin1(words[1]).toLower();
}

bool DownloadAddressAllowed(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  if (url.scheme() == "https") return true;
  if (url.scheme() != "http") return false;
  if (url.host() == "localhost") return true;
  const QHostAddress address(url.host());
  // Only a literal loopback IP address passes here. A host name other than "localhost" is never
  // resolved, and isNull makes it fail.
  return !address.isNull() && address.isLoopback();
}

QUrl VersionFileUrl(const QUrl& base) { return Below(base, "/orvane2/orvane2.txt"); }

QUrl InstallerUrl(const QUrl& base, const QString& installerName) {
  return Below(base, "/orvane2/" + installerName);
}

}  // namespace orvane::platform
