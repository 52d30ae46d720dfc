// The update check's dialogs on a real window, against a server on 127.0.0.1: the offer,
// the download's end and its failure. Whatever is answered, nothing downloaded is run: the
// only way out is the opener, a Host call recorded here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTcpServer>

#include "support/local_http_server.h"
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "support/recording_host.h"
#include "ui/shell/update_offer.h"

namespace orvane::ui {
namespace {

// Two files by path, anything else a 404.
class FileServer {
 public:
  QUrl Base() const { return server_.Url(""); }
  QMap<QByteArray, QByteArray> files;
  QStringList paths;

 private:
  // Every requested path is recorded, including those that get a 404. Known paths get their stored
  // body; anything else gets a small 404 page.
  test::LocalHttpServer server_{[this](QTcpSocket* s, const test::HttpRequest& r) {
    paths << QString::fromLatin1(r.path);
    const bool known = files.contains(r.path);
    test::LocalHttpServer::Reply(s, known ? "200 OK" : "404 Not Found",
                                 files.value(r.path, "<html>404</html>"));
  }};
};

class UpdateDialogs : public ::testing::Test {
 protected:
  // The version file holds the version line and then "sha256 " with the hex digest of `digestOf`,
  // each line ending in CRLF. Passing the installer makes the digest match; any other bytes give a
  // mismatch.
  void Serve(const QByteArray& version, const QByteArray& digestOf) {
    server.files["/orvane2/orvane2.txt"] =
        version + "\r\nsha256 " +
        QCryptographicHash::hash(digestOf, QCryptographicHash::Sha256).toHex() + "\r\n";
    server.files["/orvane2/orvane2.exe"] = installer;
  }
  // Answers each dialog in turn as it comes up, and keeps its text.
  void Answer(std::vector<QMessageBox::StandardButton> answers) {
    pending = std::move(answers);
    timer.setInterval(20);
    // Every 20 ms, any message box that is up has its text recorded and is closed with the next
    // queued answer. Once the queue is empty, the answer is No.
    QObject::connect(&timer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        texts << box->text();
        const auto answer = pending.empty() ? QMessageBox::No : pending.front();
        if (!pending.empty()) pending.erase(pending.begin());
        box->done(answer);
      }
    });
    timer.start();
  }
  void Run() {
    UpdateOffer offer({server.Base()}, host, &window);
    bool done = false;
    QObject::connect(&offer, &UpdateOffer::Done, [&] { done = true; });
    offer.Start();
    // Waits up to 10 seconds for Done.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
  }
  std::vector<std::string> Opened() const {
    std::vector<std::string> out;
    for (const std::string& c : host.calls)
      if (c.starts_with("OpenWithDesktop ")) out.push_back(c.substr(16));
    return out;
  }

  QByteArray installer = QByteArray(4000, 'x');
  FileServer server;
  test::RecordingHost host;
  QWidget window;
  QTimer timer;
  std::vector<QMessageBox::StandardButton> pending;
  QStringList texts;
};

TEST_F(UpdateDialogs, AcceptedTwiceTheInstallerGoesToTheOpenerAndTheWindowCloses) {
  Serve("1.3", installer);
  window.show();
  Answer({QMessageBox::Yes, QMessageBox::Yes});
  Run();
  EXPECT_EQ(texts, QStringList({"A new version is now available.\nDo you want to download and "
                                "install it now ?",
                                "Download finished !\nInstall now ?"}));
  ASSERT_EQ(Opened().size(), 1u);
  QFile file(QString::fromStdString(Opened()[0]));
  // The installer file must still exist after Done, and the test removes it and its folder itself.
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));  // kept for the opener
  EXPECT_EQ(file.readAll(), installer);
  EXPECT_FALSE(window.isVisible());
  file.remove();
  QDir().rmdir(QFileInfo(file).absolutePath());
}

TEST_F(UpdateDialogs, BadDigestIsADownloadErrorAndNothingOpens) {
  Serve("1.3", "another file");
  Answer({QMessageBox::Yes, QMessageBox::Ok});
  Run();
  // A digest that does not match turns the second dialog into the download error, and it is
  // answered with Ok.
  EXPECT_EQ(texts.value(1), "Download error !");
  EXPECT_TRUE(Opened().empty());
}

TEST_F(UpdateDialogs, DeclinedOfferDownloadsNothing) {
  Serve("1.3", installer);
  Answer({QMessageBox::No});
  Run();
  EXPECT_EQ(texts.size(), 1);
  // Only the version file was fetched, never the installer.
  EXPECT_EQ(server.paths, QStringList({"/orvane2/orvane2.txt"}));
  EXPECT_TRUE(Opened().empty());
}

TEST_F(UpdateDialogs, NoNewerVersionOrNoFileSaysNothing) {
  for (const QByteArray& v : {QByteArray("1.21"), QByteArray("1.100"), QByteArray("<html>")}) {
    Serve(v, installer);
    Answer({});
    Run();
    EXPECT_TRUE(texts.isEmpty()) << v.toStdString();
    // The timer is stopped after each pass.
    timer.stop();
  }
  // With no files served, the version file itself is a 404, and still no dialog appears.
  server.files.clear();  // a 404
  Run();
  EXPECT_TRUE(texts.isEmpty());
}

}  // namespace
}  // namespace orvane::ui
