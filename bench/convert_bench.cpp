// Conversions: a unit conversion through the registry, the Convert panel's input change,
// and a personal-conversion key press to its new X against a SOAP responder on 127.0.0.1
// (the whole round trip: envelope, HTTP, reading the answer).
#include <benchmark/benchmark.h>

#include "engine/calculator/full_calculator.h"
#include "engine/convert/conversion_registry.h"
#include "engine/convert/convert_panel.h"

#ifdef ORVANE_BENCH_NETWORK
#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include "platform/qt_host.h"
#include "platform/soap_currency.h"
#endif

namespace {

using namespace orvane;

void BM_RegistryConvert(benchmark::State& state) {
  const ConversionRegistry& r = UnitRegistry();
  // Both unit lookups must succeed, because their results are dereferenced without a check before
  // the loop starts.
  const UnitId from = *r.FindUnit(16, "FluidGallons"), to = *r.FindUnit(16, "UKPints");
  double v = 1;
  for (auto _ : state) {
    // Each result is fed back as the next input, so every call depends on the one before and the
    // conversion cannot be moved out of the loop.
    v = r.Convert(v, from, to) * 0.5 + 1;
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_RegistryConvert);

void BM_PanelInput(benchmark::State& state) {
  FullCalculator calc;
  calc.Press(KeyId::B15);
  calc.Press(KeyId::BMode6);
  SelectConvertItem(calc, 0, 15);
  SelectConvertItem(calc, 2, 40);
  // The two texts differ, so every iteration really changes the panel's input instead of setting
  // the same text again.
  const char* texts[2] = {"12,5", "1E3"};
  int i = 0;
  for (auto _ : state) {
    // `i ^= 1` flips i between 1 and 0, so the texts alternate starting with texts[1]: "1E3",
    // "12,5", "1E3", and so on.
    SetConvertInput(calc, texts[i ^= 1]);
    benchmark::DoNotOptimize(calc.Convert().result.data());
  }
}
BENCHMARK(BM_PanelInput);

#ifdef ORVANE_BENCH_NETWORK
// Answers every request at once with a rate.
class Responder {
 public:
  Responder() {
    // Listens on any free local port; Endpoint reads that port back, so the Responder must outlive
    // the host that calls it.
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      // Takes every connection queued since the last signal, not just one.
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
          // A request can arrive over several readyRead calls, so the bytes received so far are
          // kept per socket until the whole request is in, and then removed.
          static thread_local QHash<QTcpSocket*, QByteArray> pending;
          QByteArray& got = pending[s];
          got += s->readAll();
          const qsizetype end = got.indexOf("\r\n\r\n");
          if (end < 0) return;
          const qsizetype at = got.toLower().indexOf("content-length:");
          // 15 is the length of "content-length:", so the number starts right after the header
          // name. With no such header the body length is taken as 0.
          const int length = at < 0 ? 0 : got.mid(at + 15, got.indexOf("\r\n", at) - at - 15).trimmed().toInt();
          // Waits for the headers plus the body: with the blank line at index 100 and a length of
          // 200, at least 304 bytes are needed.
          if (got.size() < end + 4 + length) return;
          pending.remove(s);
          static const QByteArray body =
              "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
              "<ConversionRateResponse xmlns=\"http://x/\"><ConversionRateResult>1.0001"
              "</ConversionRateResult></ConversionRateResponse></soap:Body></soap:Envelope>";
          // The answer always carries the same rate. Its Content-Length lets the client know where
          // the answer ends.
          s->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\n\r\n" + body);
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  QUrl Endpoint() const {
    return QUrl(QString("http://127.0.0.1:%1/CurrencyConvertor.asmx").arg(server_.serverPort()));
  }

 private:
  QTcpServer server_;
};

void BM_PersonalKeyToNewX(benchmark::State& state) {
  int argc = 1;
  char name[] = "convert_bench";
  char* argv[] = {name, nullptr};
  // Created only on the first run and kept for the whole process, so later runs of this benchmark
  // reuse the one application object.
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  (void)app;
  Responder responder;
  platform::Config config;
  config.rateService = responder.Endpoint();
  platform::QtHost host(config, {});
  host.SetRateProtocol(std::make_unique<platform::SoapCurrencyProtocol>());
  FullCalculator calc(host);
  calc.Press(KeyId::B15);
  calc.Press(KeyId::BMode4);
  ChoosePersonalCurrency(calc, 0, false, 138);
  ChoosePersonalCurrency(calc, 0, true, 42);
  ClosePersonalEditor(calc);
  calc.Press(KeyId::B61);
  for (auto _ : state) {
    calc.Press(KeyId::B14);
    benchmark::DoNotOptimize(calc.X());
    // Any event left after the press is taken to mean the rate request failed, and the benchmark
    // stops with an error.
    if (!calc.TakeEvents().empty()) state.SkipWithError("the rate failed");
  }
}
BENCHMARK(BM_PersonalKeyToNewX)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
