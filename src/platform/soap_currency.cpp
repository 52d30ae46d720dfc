/*
 * Builds a SOAP 1.1 ConversionRate request and reads the service's answer into a RateAnswer.
 * Request takes the namespace (the one given, or the endpoint's site with "/"), sets SOAPAction to
 * it plus "ConversionRate" and writes an envelope with FromCurrency and ToCurrency. Read scans the
 * body once with ReadBody for the first ConversionRateResult inside ConversionRateResponse and the
 * first faultstring inside Fault, matching local names only. It then picks the outcome in order: a
 * fault's reason, a status other than 200, and last the number through ReadXsdDouble.
 */
#include "platform/soap_currency.h"

#include <QXmlStreamReader>
#include <cmath>
#include <optional>

#include "platform/utf8.h"

namespace orvane::platform {

namespace {

// A failure: ok false, rate 0, and the sentence the user is shown.
RateAnswer Cause(const QString& why) {
  return {false, 0, why.toStdString()};
}

// What the body holds: a rate's text, a fault's text, or neither.
struct SoapBody {
  std::optional<QString> result;
  std::optional<QString> fault;
  // False when the XML did not parse to its end, or when a document type stopped the reading; Read
  // then uses neither text.
  bool wellFormed = false;
};

SoapBody ReadBody(const QByteArray& body) {
  SoapBody out;
  QXmlStreamReader xml(body);
  // Track whether the reader is inside ConversionRateResponse or Fault; only the first result and
  // the first faultstring are kept.
  bool inResponse = false, inFault = false;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    // A document type could name external entities: such an answer is not read.
    if (token == QXmlStreamReader::DTD) return {};
    if (token == QXmlStreamReader::StartElement) {
      const QStringView name = xml.name();
      if (name == u"ConversionRateResponse") inResponse = true;
      else if (name == u"Fault") inFault = true;
      else if (inResponse && name == u"ConversionRateResult" && !out.result)
        out.result = xml.readElementText(QXmlStreamReader::SkipChildElements);
      else if (inFault && name == u"faultstring" && !out.fault)
        out.fault = xml.readElementText(QXmlStreamReader::SkipChildElements);
    } else if (token == QXmlStreamReader::EndElement) {
      if (xml.name() == u"ConversionRateResponse") inResponse = false;
      if (xml.name() == u"Fault") inFault = false;
    }
  }
  out.wellFormed = !xml.hasError();
  return out;
}

}  // namespace

std::optional<double> ReadXsdDouble(QString text) {
  text = text.trimmed();
  if (text == "INF" || text == "+INF") return INFINITY;
  if (text == "-INF") return -INFINITY;
  if (text == "NaN") return NAN;
  // A comma counts as the point only when there is no ".": "1,0823" reads as 1.0823, while
  // "1,082.3" is left as it is.
  if (!text.contains('.')) text.replace(',', '.');
  bool ok = false;
  // QString::toDouble reads the C locale's notation, never the machine's.
  const double v = text.toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

QString SoapCurrencyProtocol::NamespaceFor(const QUrl& service) const {
  // A namespace given to the constructor wins; otherwise only the scheme, host and port of the
  // endpoint remain, followed by "/".
  if (!namespace_.isEmpty()) return namespace_;
  return service.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                          QUrl::RemoveUserInfo)
             .toString() +
         "/";
}

RateRequest SoapCurrencyProtocol::Request(const QUrl& service, std::string_view from,
                                          std::string_view to) const {
  const QString ns = NamespaceFor(service);
  QNetworkRequest request(service);
  request.setHeader(QNetworkRequest::ContentTypeHeader, "text/xml; charset=utf-8");
  // The SOAP 1.1 action is quoted: the namespace followed by the operation name.
  request.setRawHeader("SOAPAction", ("\"" + ns + "ConversionRate\"").toUtf8());
  QByteArray body;
  QXmlStreamWriter xml(&body);
  xml.writeStartDocument();
  xml.writeNamespace("http://schemas.xmlsoap.org/soap/envelope/", "soap");
  xml.writeStartElement("http://schemas.xmlsoap.org/soap/envelope/", "Envelope");
  xml.writeStartElement("http://schemas.xmlsoap.org/soap/envelope/", "Body");
  xml.writeStartElement("ConversionRate");
  // The default namespace is declared on ConversionRate itself, so it and its two children are in
  // ns without a prefix.
  xml.writeDefaultNamespace(ns);
  xml.writeTextElement(ns, "FromCurrency", FromUtf8(from));
  xml.writeTextElement(ns, "ToCurrency", FromUtf8(to));
  // writeEndDocument closes every element still open: ConversionRate, Body and Envelope.
  xml.writeEndDocument();
  return {request, body};
}

RateAnswer SoapCurrencyProtocol::Read(int httpStatus, const QByteArray& body) const {
  const SoapBody soap = ReadBody(body);
  // A SOAP 1.1 fault comes with HTTP 500; its reason is worth more than the status.
  if (soap.wellFormed && soap.fault)
    return Cause("the service reported " + soap.fault->trimmed());
  if (httpStatus != 200) return Cause("HTTP " + QString::number(httpStatus));
  // A malformed body and a 200 without a result give the same cause as a result that is not a
  // number.
  if (!soap.wellFormed || !soap.result) return Cause("the answer holds no rate");
  const auto rate = ReadXsdDouble(*soap.result);
  if (!rate) return Cause("the answer holds no rate");
  return {true, *rate, {}};
}

}  // namespace orvane::platform
