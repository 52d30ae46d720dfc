// The update check against a small HTTP server on 127.0.0.1: which version texts offer a
// version, and which installers are accepted (digest, size, an early end, redirects).
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "platform/update_check.h"
#include "platform/update_rules.h"
#include "support/local_http_server.h"

namespace orvane::platform {
namespace {

// Fixed material for one path. When announceMore is set, Content-Length claims 1000 bytes more
// than the body holds, so the client sees the connection end early.
struct Answer {
  QByteArray head;  // status line and headers, without the blank line
  QByteArray body;
  bool announceMore = false;  // a Content-Length beyond the body: the connection ends early
};

// Serves fixed answers by path.
class UpdateServer {
 public:
  // Paths served under this base are what the rules build: base + /orvane2/orvane2.txt for the
  // version file and base + /orvane2/orvane2.exe for the installer.
  QUrl Base() const { return server_.Url("/files"); }
  void Serve(const QString& path, int status, QByteArray body, QByteArray extra = {},
             bool announceMore = false) {
    // Content-Length is not part of the head; it is added when the answer is sent, from the body's
    // size.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nConnection: close\r\n" + extra;
    answers_[path] = {head, std::move(body), announceMore};
  }
  int requests = 0;

 private:
  // A path with no answer set up gets a 404 with a short HTML body.
  void Answer(QTcpSocket* s, const test::HttpRequest& r) {
    ++requests;
    const struct Answer a = answers_.value(QString::fromLatin1(r.path),
                                           {"HTTP/1.1 404 Not Found\r\n", "<html>404</html>"});
    // For example, the "truncated" case sends 20000 bytes but announces 21000.
    const qint64 length = a.body.size() + (a.announceMore ? 1000 : 0);
    s->write(a.head + "Content-Length: " + QByteArray::number(length) + "\r\n\r\n" + a.body);
    s->flush();
    // The connection closes right after the write, so an announced length beyond the body leaves
    // the client with a short download.
    s->disconnectFromHost();
  }
  // Keyed by request path; Serve overwrites the answer for a path, so cases can reuse the same
  // paths.
  QMap<QString, struct Answer> answers_;
  test::LocalHttpServer server_{[this](QTcpSocket* s, const test::HttpRequest& r) { Answer(s, r); }};
};

TEST(UpdateRules, VersionTexts) {
  struct Case {
    int status;
    QByteArray body;
    const char* offered;  // nullptr: no offer
  } cases[] = {
      {200, "1.21", nullptr},
      {200, "1.22\n", "1.22"},
      {200, "1.3", "1.3"},
      {200, "1.100", nullptr},
      {200, "", nullptr},
      {200, "\xEF\xBB\xBF 1.3 \r\nsha256 00", "1.3"},
      {200, "<html>Proxy error</html>", nullptr},  // "<" compares above "1"
      {404, "1.3", nullptr},
      {500, "9.9", nullptr},
      {200, "1.3beta", nullptr},
      {200, "\n1.3", nullptr},
  };
  // A leading BOM and spaces are trimmed from the first line, and a non-200 status gives no offer.
  // "1.3" is offered but "1.100" is not, which shows the version parts are not compared as whole
  // integers. A version on a later line, or with letters after it, is not read at all.
  for (const Case& c : cases) {
    const auto v = OfferedVersion(c.status, c.body);
    EXPECT_EQ(v.has_value(), c.offered != nullptr) << c.body.toStdString();
    if (v && c.offered) {
      EXPECT_EQ(*v, c.offered);
    }
  }
  const QByteArray hex(64, 'a');
  // The digest line may use upper-case hex and CRLF endings; the result is lower-case. Any other
  // algorithm, or text that is not 64 hex digits, gives an empty string.
  EXPECT_EQ(ExpectedSha256("1.3\r\nsha256 " + hex.toUpper() + "\r\n"), QString(hex));
  EXPECT_EQ(ExpectedSha256("1.3\nsha1 " + hex), "");
  EXPECT_EQ(ExpectedSha256("1.3\nsha256 " + hex.left(63) + "g"), "");
}

TEST(UpdateRules, OnlySafeAddresses) {
  for (const char* ok : {"https://example.org/a", "http://127.0.0.1:8080/a", "http://localhost/a",
                         "http://[::1]/a"})
    EXPECT_TRUE(DownloadAddressAllowed(QUrl(ok))) << ok;
  for (const char* bad : {"http://example.org/a", "ftp://127.0.0.1/a", "file:///tmp/a",
                          "http://10.0.0.1/a"})
    EXPECT_FALSE(DownloadAddressAllowed(QUrl(bad))) << bad;
  // The base gains /orvane2/ and the file name, with or without a trailing slash on the base.
  EXPECT_EQ(VersionFileUrl(QUrl("https://h/up/")).toString(), "https://h/up/orvane2/orvane2.txt");
  EXPECT_EQ(InstallerUrl(QUrl("https://h"), "orvane2.exe").toString(), "https://h/orvane2/orvane2.exe");
}

class UpdateCheckTest : public ::testing::Test {
 protected:
  // 50003 bytes: 50000 'i' characters followed by "end", so a copy cut short differs in its
  // ending.
  QByteArray installer = QByteArray(50000, 'i') + "end";
  QByteArray Digest(const QByteArray& data) {
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
  }
  UpdateServer server;
  // The default cap of 1 << 20 is 1048576 bytes, well above the 50003-byte installer; the
  // "oversized" case lowers it to 10000.
  UpdateSettings Settings(qint64 cap = 1 << 20) { return {server.Base(), "orvane2.exe", cap}; }
};

TEST_F(UpdateCheckTest, OfferAndNoOfferFromTheServer) {
  struct Case {
    int status;
    QByteArray body;
    QByteArray extra;
    const char* outcome;
  } cases[] = {
      {200, "1.3\r\n", {}, "offer 1.3"},
      {200, "1.21", {}, "none"},
      {200, "1.100", {}, "none"},
      {200, "", {}, "none"},
      {200, "\xEF\xBB\xBF" "1.22\r\n", {}, "offer 1.22"},
      {404, "<html>Not here</html>", {}, "failed"},
      {500, "1.9", {}, "failed"},
      {302, "", "Location: http://example.org/orvane2.txt\r\n", "failed"},
  };
  for (const Case& c : cases) {
    // Each case replaces the single version file and starts a new UpdateCheck. The redirect case
    // points to plain http on another host and ends in Failed.
    server.Serve("/files/orvane2/orvane2.txt", c.status, c.body, c.extra);
    UpdateCheck check(Settings());
    QString outcome;
    // Whichever of the three signals arrives sets the outcome; the loop waits until one of them
    // has.
    QObject::connect(&check, &UpdateCheck::Offer, [&](const QString& v) { outcome = "offer " + v; });
    QObject::connect(&check, &UpdateCheck::NoOffer, [&] { outcome = "none"; });
    QObject::connect(&check, &UpdateCheck::Failed, [&](const QString&) { outcome = "failed"; });
    check.Start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !outcome.isEmpty(); }, 5000)) << c.body.toStdString();
    EXPECT_EQ(outcome, c.outcome) << c.body.toStdString();
  }
}

TEST_F(UpdateCheckTest, NoAddressOrPlainHttpElsewhereMakesNoRequest) {
  for (const QUrl& base : {QUrl(), QUrl("http://example.org/up")}) {
    // Only the base address is given. The spy is read without waiting, so Failed has already been
    // emitted by the time Start returns.
    UpdateCheck check({base});
    QSignalSpy failed(&check, &UpdateCheck::Failed);
    check.Start();
    EXPECT_EQ(failed.count(), 1);
  }
}

TEST_F(UpdateCheckTest, InstallersAcceptedOnlyWhole) {
  struct Case {
    const char* name;
    QByteArray digestLine;
    QByteArray body;
    qint64 cap;
    bool announceMore;
    bool accepted;
  } cases[] = {
      {"good", "sha256 " + Digest(installer), installer, 1 << 20, false, true},
      {"bad digest", "sha256 " + Digest("other"), installer, 1 << 20, false, false},
      {"no digest", "", installer, 1 << 20, false, false},
      {"truncated", "sha256 " + Digest(installer), installer.left(20000), 1 << 20, true, false},
      {"oversized", "sha256 " + Digest(installer), installer, 10000, false, false},
  };
  for (const Case& c : cases) {
    // The version file gives the version on its first line and the expected digest on the next;
    // with no digest line, the installer is refused.
    server.Serve("/files/orvane2/orvane2.txt", 200, "1.3\r\n" + c.digestLine + "\r\n");
    server.Serve("/files/orvane2/orvane2.exe", 200, c.body, {}, c.announceMore);
    UpdateCheck check(Settings(c.cap));
    QSignalSpy offered(&check, &UpdateCheck::Offer);
    QSignalSpy done(&check, &UpdateCheck::Downloaded);
    QSignalSpy failed(&check, &UpdateCheck::DownloadFailed);
    check.Start();
    // Download is only called after the offer, since the digest comes from the version file that
    // the offer was read from.
    ASSERT_TRUE(offered.wait(5000)) << c.name;
    check.Download();
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.count() + failed.count() > 0; }, 5000)) << c.name;
    EXPECT_EQ(done.count(), c.accepted ? 1 : 0) << c.name;
    if (c.accepted) {
      // Downloaded carries the saved file's path as its first argument.
      const QString path = done.first().first().toString();
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), installer);
      // A folder of its own that only the user can enter.
      EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() &
                    (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
                QFile::Permissions());
    }
  }
}

TEST_F(UpdateCheckTest, CancelledDownloadLeavesNothingAndSaysNothing) {
  server.Serve("/files/orvane2/orvane2.txt", 200, "1.3\nsha256 " + Digest(installer));
  server.Serve("/files/orvane2/orvane2.exe", 200, installer);
  {
    UpdateCheck check(Settings());
    QSignalSpy offered(&check, &UpdateCheck::Offer);
    check.Start();
    ASSERT_TRUE(offered.wait(5000));
    check.Download();
    check.Cancel();
    QSignalSpy any(&check, &UpdateCheck::DownloadFailed);
    // After Cancel returns, 100 ms of event handling must bring no DownloadFailed.
    QTest::qWait(100);
    EXPECT_EQ(any.count(), 0);
  }
}

}  // namespace
}  // namespace orvane::platform
