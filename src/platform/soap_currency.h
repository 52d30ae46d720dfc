#pragma once
// The currency web service's client side: one SOAP 1.1 "ConversionRate" call, posted
// straight to the configured endpoint (no service description is read).
#include <QString>

#include "platform/rate_protocol.h"

namespace orvane::platform {

// Answers larger than this are not read: a rate fits in a few hundred bytes.
constexpr qint64 kMaxRateAnswerBytes = 64 * 1024;

class SoapCurrencyProtocol : public RateProtocol {
 public:
  // `serviceNamespace` empty: the endpoint's site address with a trailing "/".
  explicit SoapCurrencyProtocol(QString serviceNamespace = {})
      : namespace_(std::move(serviceNamespace)) {}

  RateRequest Request(const QUrl& service, std::string_view from,
                      std::string_view to) const override;
  // The rate is the text of ConversionRateResult inside ConversionRateResponse, whatever
  // the prefixes; a SOAP fault gives its faultstring. Errors are causes ("HTTP 500").
  RateAnswer Read(int httpStatus, const QByteArray& body) const override;

  QString NamespaceFor(const QUrl& service) const;

 private:
  QString namespace_;
};

// An xsd:double as services write it, "." or "," as the point; INF and NaN read as such.
std::optional<double> ReadXsdDouble(QString text);

}  // namespace orvane::platform
