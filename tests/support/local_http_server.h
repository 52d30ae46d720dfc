#pragma once
// A server on 127.0.0.1 for the tests of the network code. It gathers each connection's
// bytes until the whole request has come (the head, and the body its Content-Length
// announces), then hands it to the test's `answer`, which writes the reply, or nothing to
// stay silent.
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>

namespace orvane::test {

struct HttpRequest {
  QByteArray raw;           // as it came
  QByteArray method, path;  // of the request line
  QList<QByteArray> headers;
  QByteArray body;
  // The value of a header, by name whatever its case; empty when absent.
  QByteArray Header(const QByteArray& name) const {
    for (const QByteArray& line : headers) {
      const qsizetype colon = line.indexOf(':');
      if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
        return line.mid(colon + 1).trimmed();
    }
    return {};
  }
};

class LocalHttpServer {
 public:
  using Answer = std::function<void(QTcpSocket*, const HttpRequest&)>;
  explicit LocalHttpServer(Answer answer) : answer_(std::move(answer)) {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { Read(s); });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  QUrl Url(const QString& path) const {
    return QUrl(QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
  }
  // Nothing listens any more at the address.
  void Close() { server_.close(); }

  // A whole answer with its length, closing the connection after it.
  static void Reply(QTcpSocket* s, const QByteArray& status, const QByteArray& body,
                    const QByteArray& moreHeaders = {}) {
    s->write("HTTP/1.1 " + status + "\r\n" + moreHeaders + "Content-Length: " +
             QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    s->disconnectFromHost();
  }

 private:
  void Read(QTcpSocket* s) {
    QByteArray& got = pending_[s];
    got += s->readAll();
    const qsizetype end = got.indexOf("\r\n\r\n");
    if (end < 0) return;
    HttpRequest r;
    QList<QByteArray> head = got.left(end).split('\n');
    const QList<QByteArray> first = head.takeFirst().trimmed().split(' ');
    r.method = first.value(0);
    r.path = first.value(1);
    for (const QByteArray& line : head) r.headers << line.trimmed();
    const int length = r.Header("content-length").toInt();
    if (got.size() < end + 4 + length) return;
    r.body = got.mid(end + 4, length);
    r.raw = got;
    pending_.remove(s);
    answer_(s, r);
  }

  Answer answer_;
  QTcpServer server_;
  QHash<QTcpSocket*, QByteArray> pending_;
};

}  // namespace orvane::test
