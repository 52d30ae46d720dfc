// Exchange rates over the network, against a small HTTP server on 127.0.0.1: the host's
// part (sending, waiting, timeout, dead network) with a plain protocol in place of the
// currency service's.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include "platform/qt_host.h"
#include "support/local_http_server.h"

namespace orvane::platform {
namespace {

using namespace std::chrono_literals;

// Answers each request with `status` and `body`, or never when silent.
class TinyHttpServer {
 public:
  // Every address the test hands out ends in the /rates path, and the handler below answers it
  // whatever path is asked.
  QUrl Address() const { return server_.Url("/rates"); }
  // An address where nothing listens.
  QUrl DeadAddress() {
    // The address is taken while the server still listens, so it names a real port; closing
    // afterwards leaves that port with no listener, which ADeadServiceIsReported expects to see as
    // "connection refused".
    const QUrl url = Address();
    server_.Close();
    return url;
  }

  // Sent as the status code of the reply line, with " X" as its reason text; the tests set it to
  // 500 to make the service refuse.
  int status = 200;
  QByteArray body;
  bool silent = false;
  // Holds the raw bytes of the most recent request only, since each request overwrites it.
  QByteArray lastRequest;

 private:
  // The request is recorded before the silent check, so a request that gets no answer can still be
  // inspected.
  test::LocalHttpServer server_{[this](QTcpSocket* s, const test::HttpRequest& r) {
    lastRequest = r.raw;
    if (!silent) test::LocalHttpServer::Reply(s, QByteArray::number(status) + " X", body);
  }};
};

// GET ?from=&to= (or a POST of `envelope`), the answer a bare number.
class PlainRate : public RateProtocol {
 public:
  // A default-built envelope is a null QByteArray, which makes Request attach no body;
  // ARequestWithABodyIsPosted shows that a non-null envelope makes the host send a POST.
  explicit PlainRate(QByteArray envelope = {}) : envelope_(std::move(envelope)) {}
  RateRequest Request(const QUrl& service, std::string_view from,
                      std::string_view to) const override {
    QUrl url = service;
    QUrlQuery q;
    // The view is not null-terminated, so its size is passed along with the pointer.
    q.addQueryItem("from", QString::fromUtf8(from.data(), from.size()));
    q.addQueryItem("to", QString::fromUtf8(to.data(), to.size()));
    url.setQuery(q);
    QNetworkRequest request(url);
    if (!envelope_.isNull()) request.setHeader(QNetworkRequest::ContentTypeHeader, "text/xml");
    return {request, envelope_};
  }
  RateAnswer Read(int httpStatus, const QByteArray& body) const override {
    // Only the service's words are given here: for status 500 with body "unknown currency", the
    // host's message becomes "Exchange rate USD → EUR not available: The service refused: unknown
    // currency."
    if (httpStatus != 200) return {false, 0, "The service refused: " + body.toStdString()};
    bool ok = false;
    const double rate = body.toDouble(&ok);
    // The host replaces an empty reason with "the answer holds no rate", as the "<html>" case
    // expects.
    if (!ok) return {false, 0, {}};  // no reason given
    // A body of "0" passes here as ok with a rate of 0; the "a rate of zero" case shows the host
    // rejects it itself as "no usable rate (0)".
    return {true, rate, {}};
  }

 private:
  QByteArray envelope_;
};

class RateTest : public ::testing::Test {
 protected:
  TinyHttpServer server;
  QTemporaryDir sounds;
  std::unique_ptr<QtHost> host;

  // Each call replaces the host. Passing nullptr skips SetRateProtocol, which leaves the host with
  // no protocol and gives the "no client for the service" message.
  void MakeHost(QUrl address, std::chrono::milliseconds timeout = 5s,
                std::unique_ptr<RateProtocol> protocol = std::make_unique<PlainRate>()) {
    Config c;
    c.rateService = std::move(address);
    c.rateTimeout = timeout;
    host = std::make_unique<QtHost>(c, sounds.path());
    if (protocol) host->SetRateProtocol(std::move(protocol));
  }
};

TEST_F(RateTest, TheServiceAnswers) {
  server.body = "0.9215";
  MakeHost(server.Address());
  const RateAnswer a = host->ExchangeRate("USD", "EUR");
  EXPECT_TRUE(a.ok) << a.error;
  EXPECT_DOUBLE_EQ(a.rate, 0.9215);
  // The query keeps the order in which the items were added, from and then to, and the space ends
  // the request target before the HTTP version.
  EXPECT_TRUE(server.lastRequest.startsWith("GET /rates?from=USD&to=EUR "))
      << server.lastRequest.constData();
}

TEST_F(RateTest, ARequestWithABodyIsPosted) {
  server.body = "1.5";
  MakeHost(server.Address(), 5s, std::make_unique<PlainRate>("<Envelope/>"));
  EXPECT_TRUE(host->ExchangeRate("GBP", "USD").ok);
  EXPECT_TRUE(server.lastRequest.startsWith("POST /rates?")) << server.lastRequest.constData();
  // The blank line ends the headers, so the envelope arrives as the whole of the body.
  EXPECT_TRUE(server.lastRequest.endsWith("\r\n\r\n<Envelope/>"));
}

// Each failure is !ok with a sentence that says what happened, never a rate.
TEST_F(RateTest, FailuresSayWhy) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    const char* error;
  };
  const Case cases[] = {
      {"no address", [this] { MakeHost({}); },
       "No exchange-rate service is configured."},
      {"no client for the service", [this] { MakeHost(server.Address(), 5s, nullptr); },
       "Exchange rate USD → EUR not available: this version has no client for the service."},
      {"the service's own refusal",
       [this] {
         server.status = 500;
         server.body = "unknown currency";
         MakeHost(server.Address());
       },
       "Exchange rate USD → EUR not available: The service refused: unknown currency."},
      {"a rate of zero",
       [this] {
         server.body = "0";
         MakeHost(server.Address());
       },
       "Exchange rate USD → EUR not available: the service gave no usable rate (0)."},
      {"an answer the protocol cannot read and gives no reason for",
       [this] {
         server.body = "<html>";
         MakeHost(server.Address());
       },
       "Exchange rate USD → EUR not available: the answer holds no rate."},
      {"a silent service",
       [this] {
         server.silent = true;
         // The 60 ms timeout shows up in the message as "no answer within 60 ms".
         MakeHost(server.Address(), 60ms);
       },
       "Exchange rate USD → EUR not available: no answer within 60 ms."},
  };
  // The cases share one server, so its fields go back to a 200 reply with an empty body that is
  // sent, before each case changes what it needs.
  for (const Case& c : cases) {
    server.status = 200;
    server.body.clear();
    server.silent = false;
    c.setUp();
    const RateAnswer a = host->ExchangeRate("USD", "EUR");
    EXPECT_FALSE(a.ok) << c.what;
    // A failure carries no rate: it must stay 0 alongside the error.
    EXPECT_EQ(a.rate, 0) << c.what;
    EXPECT_EQ(a.error, c.error) << c.what;
  }
}

TEST_F(RateTest, ADeadServiceIsReported) {
  MakeHost(server.DeadAddress());
  const RateAnswer a = host->ExchangeRate("USD", "EUR");
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.error, "Exchange rate USD → EUR not available: connection refused.");
}

// The engine is inside its call while the host waits: a tick then would re-enter it.
TEST_F(RateTest, NoTickWhileWaitingForTheService) {
  server.silent = true;
  MakeHost(server.Address(), 60ms);
  int ticks = 0;
  // With a 1 ms period the timer would fire many times during the 60 ms wait if events were
  // dispatched. Zero ticks after the call shows the wait does not run them, and qWaitFor then
  // dispatches events so that ticks resume.
  const TimerId id = host->StartTimer(1ms, [&] { ++ticks; });
  EXPECT_FALSE(host->ExchangeRate("USD", "EUR").ok);
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 2000)) << "ticks resume afterwards";
  host->StopTimer(id);
}

}  // namespace
}  // namespace orvane::platform
