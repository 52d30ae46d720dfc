// The currency service's SOAP client against a responder on 127.0.0.1 that checks each
// request (path, headers, envelope) and answers as real services do when they work and
// when they do not: a rate, a SOAP fault, HTTP 500, garbage, 0, NaN, nothing, a closed
// port. Through a calculator's personal-conversion key: message, X, LastX and tape.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QEventLoop>
#include <QKeyEvent>
#include <QProcess>
#include <QTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "engine/calculator/full_calculator.h"
#include "engine/convert/currencies.h"
#include "platform/qt_host.h"
#include "platform/soap_currency.h"
#include "support/local_http_server.h"

namespace orvane::platform {
namespace {

using namespace std::chrono_literals;

// Filled from each request. From, to and operationNamespace stay empty unless the body's operation
// element is named ConversionRate.
struct SeenRequest {
  QByteArray method, path, contentType, soapAction;
  QString from, to, operationNamespace;
};

class SoapResponder {
 public:
  // The handler answers any path; this path is recorded so the tests can check what the client
  // asked for.
  QUrl Endpoint() const { return server_.Url("/CurrencyConvertor.asmx"); }
  QUrl ClosedEndpoint() {
    const QUrl url = Endpoint();
    server_.Close();
    return url;
  }
  // A well-formed answer holding `rate`, with the prefixes a .NET service uses.
  static QByteArray RateAnswer(const QByteArray& rate) {
    // The rate is spliced in as raw text, so cases can put non-numbers such as "n/a" or an entity
    // reference "&e;" into the result element.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><ConversionRateResponse xmlns=\"http://www.webserviceX.NET/\">"
           "<ConversionRateResult>" + rate + "</ConversionRateResult>"
           "</ConversionRateResponse></soap:Body></soap:Envelope>";
  }

  int status = 200;
  // The default answer is a rate of 0.92, which the success tests expect.
  QByteArray body = RateAnswer("0.92");
  bool silent = false;
  // Every request is appended, including those left unanswered when the responder is silent.
  std::vector<SeenRequest> requests;

 private:
  void Answer(QTcpSocket* s, const test::HttpRequest& got) {
    SeenRequest r;
    r.method = got.method;
    r.path = got.path;
    r.contentType = got.Header("content-type");
    r.soapAction = got.Header("soapaction");
    QDomDocument envelope;
    // Namespace processing is on so that localName and namespaceURI are filled in. A body that
    // fails to parse leaves an empty document, whose null elements have an empty local name, and
    // the fields below then stay unset.
    envelope.setContent(got.body, true);
    // Envelope, then its first child (the Body), then that child's first child, which is the
    // operation element.
    const QDomElement op = envelope.documentElement().firstChildElement().firstChildElement();
    if (op.localName() == "ConversionRate") {
      r.operationNamespace = op.namespaceURI();
      r.from = op.firstChildElement("FromCurrency").text();
      r.to = op.firstChildElement("ToCurrency").text();
    }
    requests.push_back(r);
    // The request has already been recorded; the socket gets no reply, so the client can only time
    // out or be cancelled.
    if (silent) return;
    test::LocalHttpServer::Reply(s, QByteArray::number(status) + " X", body,
                                 "Content-Type: text/xml; charset=utf-8\r\n");
  }

  test::LocalHttpServer server_{[this](QTcpSocket* s, const test::HttpRequest& r) { Answer(s, r); }};
};

// A Qt host whose yes/no questions are answered by the test.
class AskingHost : public QtHost {
 public:
  using QtHost::QtHost;
  // Records each question and answers with `yes`, which is false until a test sets it; every offer
  // of a last known rate is therefore declined unless a test says otherwise.
  bool AskYesNo(std::string_view question) override {
    questions.emplace_back(question);
    return yes;
  }
  std::vector<std::string> questions;
  bool yes = false;
};

class SoapTest : public ::testing::Test {
 protected:
  SoapResponder responder;
  QTemporaryDir folder;
  std::unique_ptr<AskingHost> host;

  // An empty namespace is passed to the protocol unchanged. TheRequestIsASoapPostOfTheTwoCodes
  // shows that the client then builds one from the endpoint's scheme, host and port.
  void MakeHost(QUrl endpoint, std::chrono::milliseconds timeout = 5s, QString ns = {}) {
    Config c;
    c.rateService = std::move(endpoint);
    c.rateTimeout = timeout;
    host = std::make_unique<AskingHost>(c, folder.path());
    host->SetRateProtocol(std::make_unique<SoapCurrencyProtocol>(ns));
  }
};

TEST_F(SoapTest, TheRequestIsASoapPostOfTheTwoCodes) {
  MakeHost(responder.Endpoint());
  const RateAnswer a = host->ExchangeRate("USD", "EUR");
  ASSERT_TRUE(a.ok) << a.error;
  EXPECT_EQ(a.rate, 0.92);
  ASSERT_EQ(responder.requests.size(), 1u);
  const SeenRequest& r = responder.requests[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/CurrencyConvertor.asmx");
  EXPECT_EQ(r.contentType, "text/xml; charset=utf-8");
  const QString ns = QString("http://127.0.0.1:%1/").arg(responder.Endpoint().port());
  EXPECT_EQ(r.soapAction, ("\"" + ns + "ConversionRate\"").toUtf8());
  EXPECT_EQ(r.operationNamespace, ns);
  EXPECT_EQ(r.from, "USD");
  EXPECT_EQ(r.to, "EUR");
}

TEST_F(SoapTest, AConfiguredNamespaceAndTheLastCodeOfTheList) {
  MakeHost(responder.Endpoint(), 5s, "http://www.webserviceX.NET/");
  // The test expects index 150 to give TRY and index 138 to give USD.
  ASSERT_TRUE(host->ExchangeRate(CurrencyCode(150), CurrencyCode(138)).ok);
  const SeenRequest& r = responder.requests.at(0);
  EXPECT_EQ(r.from, "TRY");
  EXPECT_EQ(r.to, "USD");
  EXPECT_EQ(r.soapAction, "\"http://www.webserviceX.NET/ConversionRate\"");
  EXPECT_EQ(r.operationNamespace, "http://www.webserviceX.NET/");
}

TEST_F(SoapTest, AnswersThatReadAndAnswersThatDoNot) {
  const QByteArray fault =
      "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<s:Body><s:Fault><faultcode>s:Client</faultcode><faultstring>Unknown currency "
      "AFA</faultstring></s:Fault></s:Body></s:Envelope>";
  // Taken together, the cases show that the result is found by local name whatever its prefix or
  // namespace, but only inside a ConversionRateResponse. A comma may stand for the point, and
  // surrounding spaces are trimmed. A SOAP fault reports its faultstring even under HTTP 500, and
  // any other non-200 reply reports its status. NaN, INF, 0 and negative values are read as
  // numbers but then rejected as unusable, printed as "nan", "inf", "0" and "-1".
  const struct {
    const char* what;
    int status;
    QByteArray body;
    bool ok;
    double rate;
    const char* cause;
  } cases[] = {
      {"a plain rate", 200, SoapResponder::RateAnswer("1.0875"), true, 1.0875, ""},
      {"a comma as the point", 200, SoapResponder::RateAnswer(" 1,5 "), true, 1.5, ""},
      {"an exponent", 200, SoapResponder::RateAnswer("1.2E-3"), true, 0.0012, ""},
      {"other prefixes",
       200,
       "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body>"
       "<r:ConversionRateResponse xmlns:r=\"urn:x\"><r:ConversionRateResult>2"
       "</r:ConversionRateResult></r:ConversionRateResponse></e:Body></e:Envelope>",
       true, 2, ""},
      {"a SOAP fault", 500, fault, false, 0, "the service reported Unknown currency AFA"},
      {"HTTP 500", 500, "Internal error", false, 0, "HTTP 500"},
      {"HTTP 404", 404, "", false, 0, "HTTP 404"},
      {"garbage", 200, "<html><body>Service moved</body></html>", false, 0,
       "the answer holds no rate"},
      {"not XML", 200, "\x01\x02 garbage", false, 0, "the answer holds no rate"},
      {"a result that is no number", 200, SoapResponder::RateAnswer("n/a"), false, 0,
       "the answer holds no rate"},
      {"a rate of 0", 200, SoapResponder::RateAnswer("0"), false, 0,
       "the service gave no usable rate (0)"},
      {"a negative rate", 200, SoapResponder::RateAnswer("-1"), false, 0,
       "the service gave no usable rate (-1)"},
      {"NaN", 200, SoapResponder::RateAnswer("NaN"), false, 0,
       "the service gave no usable rate (nan)"},
      {"INF", 200, SoapResponder::RateAnswer("INF"), false, 0,
       "the service gave no usable rate (inf)"},
      {"a document type",
       200,
       "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" +
           SoapResponder::RateAnswer("&e;").mid(38),
       false, 0, "the answer holds no rate"},
      {"a result outside its response", 200,
       "<Envelope><Body><ConversionRateResult>3</ConversionRateResult></Body></Envelope>", false,
       0, "the answer holds no rate"},
  };
  // One host serves every case in turn. After the first case succeeds, USD → EUR has a last known
  // rate, so each later failure asks whether to use it; `yes` stays false, so the offer is
  // declined and the error text is still checked.
  MakeHost(responder.Endpoint());
  for (const auto& c : cases) {
    responder.status = c.status;
    responder.body = c.body;
    const RateAnswer a = host->ExchangeRate("USD", "EUR");
    EXPECT_EQ(a.ok, c.ok) << c.what << ": " << a.error;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(a.rate, c.rate) << c.what;
    } else {
      EXPECT_EQ(a.error, std::string("Exchange rate USD → EUR not available: ") + c.cause + ".")
          << c.what;
    }
  }
}

// One host after another, each a fresh AskingHost sharing the same folder: a silent responder with
// a 200 ms limit, a result of 100 × 1024 digits that exceeds the 64 KB limit, a closed port, and
// finally an empty address.
TEST_F(SoapTest, ASilentServiceAClosedPortAndATooLargeAnswer) {
  responder.silent = true;
  MakeHost(responder.Endpoint(), 200ms);
  EXPECT_EQ(host->ExchangeRate("USD", "EUR").error,
            "Exchange rate USD → EUR not available: no answer within 200 ms.");
  responder.silent = false;
  responder.body = SoapResponder::RateAnswer(QByteArray(100 * 1024, '1'));
  MakeHost(responder.Endpoint());
  EXPECT_EQ(host->ExchangeRate("USD", "EUR").error,
            "Exchange rate USD → EUR not available: the answer is larger than 64 KB.");
  MakeHost(responder.ClosedEndpoint());
  EXPECT_EQ(host->ExchangeRate("GBP", "USD").error,
            "Exchange rate GBP → USD not available: connection refused.");
  MakeHost({});
  EXPECT_EQ(host->ExchangeRate("GBP", "USD").error, "No exchange-rate service is configured.");
}

// A failing service offers the last rate it gave, with its date; only a yes uses it. The
// rates outlive the run in Rates.xml.
// Escape cancels a request that runs at once (the time-out here is far longer than the
// test): the message says so and X keeps its value. Other keys meanwhile are held.
TEST_F(SoapTest, EscapeCancelsARequestThatRuns) {
  // The 60 s time-out is far longer than the test, so only the Escape posted at 50 ms can end the
  // request.
  responder.silent = true;
  MakeHost(responder.Endpoint(), 60s);
  FullCalculator calc(*host);
  // B15 and BMode4 select Stat/Eco, and B62 enters a digit; TakeEvents then discards the events
  // they raised, so only the conversion's events remain.
  for (KeyId k : {KeyId::B15, KeyId::BMode4, KeyId::B62}) calc.Press(k);  // Stat/Eco, a digit
  calc.TakeEvents();
  const Real x = calc.X();
  QObject target;
  // Both key events are posted while Press(B11) is still blocked in the request. The expectations
  // show that the request ends as cancelled and that the 7 does not reach X.
  QTimer::singleShot(50ms, [&target] {
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7"));
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  });
  calc.Press(KeyId::B11);  // $→€
  const auto events = calc.TakeEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().text, "Exchange rate USD \u2192 EUR not available: the request was cancelled.");
  EXPECT_EQ(calc.X(), x);
  EXPECT_EQ(calc.Y(), 0);
}

TEST_F(SoapTest, TheLastKnownRateIsOfferedNeverUsedSilently) {
  MakeHost(responder.Endpoint());
  // A success stores 0.92 as the last known USD → EUR rate, and the failures below offer it.
  ASSERT_TRUE(host->ExchangeRate("USD", "EUR").ok);
  responder.status = 500;
  responder.body = "down";
  RateAnswer a = host->ExchangeRate("USD", "EUR");
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.error, "Exchange rate USD → EUR not available: HTTP 500.");
  ASSERT_EQ(host->questions.size(), 1u);
  const std::string& q = host->questions[0];
  EXPECT_EQ(q.rfind("Exchange rate USD → EUR not available: HTTP 500.\nThe last known rate, 0.92, "
                    "is from ", 0), 0u) << q;
  EXPECT_TRUE(q.ends_with(" UTC. Use it?")) << q;
  host->yes = true;
  // With yes set, a failure still asks a question, making two, and the answer is the stored 0.92.
  // EUR → USD has nothing stored, so the count stays at 2.
  a = host->ExchangeRate("USD", "EUR");
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.rate, 0.92);
  // Another pair has no last rate: no question.
  EXPECT_FALSE(host->ExchangeRate("EUR", "USD").ok);
  EXPECT_EQ(host->questions.size(), 2u);

  const QString file = RatesFilePath(folder.path());
  ASSERT_TRUE(host->SaveRates(file));
  // A fresh host starts with an empty book, so the rate found below can only have come from the
  // file.
  MakeHost(responder.Endpoint());
  ASSERT_TRUE(host->LoadRates(file));
  const auto known = host->Rates().Find("USD", "EUR");
  ASSERT_TRUE(known);
  EXPECT_EQ(known->rate, 0.92);
  // The stored time is recent, within a minute of now in UTC.
  EXPECT_LE(known->when.secsTo(QDateTime::currentDateTimeUtc()), 60);
  // A damaged file is an empty book.
  QFile damaged(file);
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  // This write truncates the file and leaves it with a negative rate, an unreadable time and an
  // unclosed element. Load still returns true but keeps no rate.
  damaged.write("<Rates><Rate from=\"USD\" to=\"EUR\" rate=\"-3\" utc=\"x\"/><Rate");
  damaged.close();
  RateBook book;
  EXPECT_TRUE(book.Load(file));
  EXPECT_TRUE(book.Empty());
}

// Through a calculator: the personal key asks the service each time; a failure is a box
// and leaves X, LastX and the tape as they were.
TEST_F(SoapTest, APersonalKeyThroughTheService) {
  MakeHost(responder.Endpoint());
  FullCalculator calc(*host);
  calc.Press(KeyId::B15);
  calc.Press(KeyId::BMode4);
  OpenPersonalEditor(calc);
  // The test expects index 138 to be USD; together with index 42 on the other side, the key
  // converts USD → EUR, as the error message below confirms.
  ChoosePersonalCurrency(calc, 0, false, 138);
  ChoosePersonalCurrency(calc, 0, true, 42);
  ClosePersonalEditor(calc);
  calc.TakeEvents();
  for (KeyId k : {KeyId::B62, KeyId::B71}) calc.Press(k);  // 20
  calc.Press(KeyId::B14);
  // With "20" in X and a rate of 0.92, the key gives 20 × 0.92 = 18.4, and LastX keeps the 20.
  EXPECT_DOUBLE_EQ(static_cast<double>(calc.X()), 18.4);
  EXPECT_EQ(calc.State().lastX, 20);
  calc.Press(KeyId::B14);
  // Rates from the service are not reused between presses: each press sends its own request.
  EXPECT_EQ(responder.requests.size(), 2u);  // two presses, two requests
  const Real x = calc.X();
  const int lines = calc.GetTape().Count();
  responder.status = 500;
  responder.body = "down";
  host->yes = false;
  calc.Press(KeyId::B14);
  const auto events = calc.TakeEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().kind, EventKind::ErrorBox);
  EXPECT_EQ(events.back().text, "Exchange rate USD → EUR not available: HTTP 500.");
  // As with the quick currency keys, LastX and the operand line were written first.
  EXPECT_EQ(calc.X(), x);
  // LastX and the tape line are written before the request, so the failure leaves LastX equal to X
  // and one more line on the tape, while X keeps its value.
  EXPECT_EQ(calc.State().lastX, x);
  EXPECT_EQ(calc.GetTape().Count(), lines + 1);
}

// Returns an empty optional for text it cannot read, such as an empty string or "1,000.5,2", and
// keeps INF and NaN as numbers.
TEST(XsdDouble, ReadsWhatServicesWrite) {
  EXPECT_EQ(ReadXsdDouble("1.5"), 1.5);
  EXPECT_EQ(ReadXsdDouble("1,5"), 1.5);
  EXPECT_EQ(ReadXsdDouble(" -2E3 "), -2000);
  EXPECT_TRUE(std::isinf(*ReadXsdDouble("INF")));
  EXPECT_TRUE(std::isnan(*ReadXsdDouble("NaN")));
  EXPECT_FALSE(ReadXsdDouble("1,000.5,2"));
  EXPECT_FALSE(ReadXsdDouble(""));
}

// orvane2-cli asks the same service for a pair it was not given with --rate, and says no
// to a last known rate when the service fails.
struct CliRun {
  QString out, err;
  int status = -1;
};

// The responder runs in this process and answers only while this thread handles events, so a
// blocking wait on the child would never see a reply. The loop ends when the process finishes,
// when it fails to start, or after 30 s.
CliRun RunCli(const QStringList& args, const QProcessEnvironment& env) {
  QProcess cli;
  cli.setProcessEnvironment(env);
  QEventLoop loop;  // the responder answers on this thread's events meanwhile
  QObject::connect(&cli, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&cli, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  // The executable's path comes from the ORVANE_CLI macro supplied to the build.
  cli.start(ORVANE_CLI, args);
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);
  loop.exec();
  return {QString::fromUtf8(cli.readAllStandardOutput()),
          QString::fromUtf8(cli.readAllStandardError()), cli.exitCode()};
}

TEST(CliRates, AskTheConfiguredServiceForPairsNotGiven) {
  SoapResponder responder;
  QTemporaryDir stateDir;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("ORVANE2_CURRENCY_ENDPOINT", responder.Endpoint().toString());
  // After the state folder come the key presses: B15 and BMode4 for the mode, 100 into X, and B11
  // for $→€.
  const QStringList keys{"--state-dir", stateDir.path(), "B15", "BMode4", "100", "B11"};

  CliRun run = RunCli(keys, env);
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  // 100 × 0.92 = 92, printed with a comma and six decimals in a right-aligned field.
  EXPECT_TRUE(run.out.contains("[                 92,000000]")) << run.out.toStdString();
  ASSERT_EQ(responder.requests.size(), 1u);
  EXPECT_EQ(responder.requests[0].from, "USD");
  EXPECT_EQ(responder.requests[0].to, "EUR");

  // A pair given on the command line is asked of no one.
  run = RunCli(QStringList{"--rate", "USD:EUR=2"} + keys, env);
  EXPECT_TRUE(run.out.contains("[                200,000000]")) << run.out.toStdString();
  EXPECT_EQ(responder.requests.size(), 1u);

  // The service down: the message names the pair and the cause; X keeps its value.
  responder.status = 500;
  responder.body = "down";
  run = RunCli(keys, env);
  EXPECT_TRUE(run.out.contains("Exchange rate USD \u2192 EUR not available: HTTP 500."))
      << run.out.toStdString();
  EXPECT_TRUE(run.out.contains("[                100,000000]")) << run.out.toStdString();

  // No service configured: how to give a rate.
  env.remove("ORVANE2_CURRENCY_ENDPOINT");
  env.remove("ORVANE2_RATE_SERVICE");
  run = RunCli(keys, env);
  EXPECT_TRUE(run.out.contains("give one with --rate USD:EUR=RATE")) << run.out.toStdString();
}

}  // namespace
}  // namespace orvane::platform
