#pragma once
// How a currency service is asked for one exchange rate and how its answer reads: the part
// of a rate client that knows the service's protocol (the coming SOAP client). QtHost does
// the rest: it sends the request on its QNetworkAccessManager, waits in a local event loop
// that holds back user input, gives up after the configured timeout, and turns a dead
// network into a message.
#include <QByteArray>
#include <QNetworkRequest>
#include <QUrl>
#include <string_view>

#include "engine/core/host.h"

namespace orvane::platform {

struct RateRequest {
  QNetworkRequest request;
  QByteArray body;  // null: a GET; otherwise a POST of this body (a SOAP envelope)
};

class RateProtocol {
 public:
  virtual ~RateProtocol() = default;
  // The request for the rate from `from` to `to` (ISO codes) at the configured address.
  virtual RateRequest Request(const QUrl& service, std::string_view from,
                              std::string_view to) const = 0;
  // The service's HTTP answer read: the rate, or !ok with a sentence for the user (a SOAP
  // fault's reason, "unknown currency"). Called only when an HTTP answer came.
  virtual RateAnswer Read(int httpStatus, const QByteArray& body) const = 0;
};

}  // namespace orvane::platform
