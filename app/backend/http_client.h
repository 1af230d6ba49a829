#pragma once

#include <QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/backend/certificate_pins.h"
#include "app/backend/http_error.h"
#include "app/backend/http_interceptor.h"
#include "app/backend/http_request.h"

namespace morvane {

using QueryParameters = QList<std::pair<QString, QString>>;

struct HttpClientOptions {
  QUrl baseUrl;  // empty: requests carry full URLs
  HttpHeaders defaultHeaders;
  std::chrono::milliseconds connectTimeout{0};  // zero: none
  std::chrono::milliseconds receiveTimeout{0};  // zero: none
  CertificatePins pins;
};

// One HTTP client over Qt's network stack: never through a proxy, no
// cookies, redirects not followed, named by appUserAgent unless a request
// says otherwise. A status from 200 to 299 succeeds; any
// other status, and every transport failure, is thrown as HttpError.
//
// The connect time-out runs until the connection carries the request (TLS
// included); the receive time-out then runs from the request being sent and
// restarts with every piece of the response. Sending has no time-out.
//
// With pins, a certificate the platform rejects is still accepted when
// pinned, and every response is checked again against the certificate of the
// connection that carried it, reused connections included.
class HttpClient {
 public:
  // Clients made with the same manager share its connections, and its
  // replies arrive in the order its connections received them.
  explicit HttpClient(HttpClientOptions options,
                      std::shared_ptr<QNetworkAccessManager> manager = std::make_shared<QNetworkAccessManager>());
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Interceptors run in the order added; the client does not own them.
  void addInterceptor(HttpInterceptor& interceptor);

  // The URL of `path` (starting with "/") under the base URL, with its
  // query. Throws std::invalid_argument when that is not a valid URL.
  QUrl resolve(const QString& path, const QueryParameters& query = {}) const;

  // A request with the default headers and time-outs.
  HttpRequest makeRequest(QByteArray method, QUrl url, const std::optional<nlohmann::ordered_json>& body) const;

  // Runs the interceptors and sends the request.
  QCoro::Task<HttpResponse> send(HttpRequest request);

 private:
  QCoro::Task<HttpResponse> transmit(const HttpRequest& request);

  HttpClientOptions options_;
  std::vector<HttpInterceptor*> interceptors_;
  std::shared_ptr<QNetworkAccessManager> manager_;
};

}  // namespace morvane
