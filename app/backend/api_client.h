#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>

#include "app/backend/auth_interceptor.h"
#include "app/backend/http_client.h"
#include "app/backend/request_signing.h"
#include "app/backend/token_store.h"

namespace morvane {

struct ApiClientTimeouts {
  std::chrono::milliseconds connect{15'000};
  std::chrono::milliseconds receive{30'000};
};

// The one client of the service's backend, configured from AppConfig when
// made. The main client signs every request, adds the bearer token and
// retries once after a 401; the refresh client only signs. Both have the
// same time-outs, so a stalled refresh fails like any other request instead
// of holding up everything that shares it.
//
// Calls throw HttpError (or whatever the token store threw); API objects
// turn that into an AppFailure with mapApiError. Paths start with "/" and
// are relative to the base URL; outside input in a path goes through
// apiPathSegment. The client writes no log.
class ApiClient {
 public:
  explicit ApiClient(TokenStore& tokens, ApiClientTimeouts timeouts = {});
  ApiClient(const ApiClient&) = delete;
  ApiClient& operator=(const ApiClient&) = delete;

  QCoro::Task<HttpResponse> get(QString path, QueryParameters query = {});
  QCoro::Task<HttpResponse> post(QString path, std::optional<nlohmann::ordered_json> body = std::nullopt,
                                 QueryParameters query = {}, TokenRefresh refresh = TokenRefresh::allowed);
  QCoro::Task<HttpResponse> patch(QString path, std::optional<nlohmann::ordered_json> body = std::nullopt,
                                  QueryParameters query = {});
  QCoro::Task<HttpResponse> deleteResource(QString path, std::optional<nlohmann::ordered_json> body = std::nullopt,
                                           QueryParameters query = {});
  QCoro::Task<HttpResponse> send(QByteArray method, QString path, std::optional<nlohmann::ordered_json> body,
                                 QueryParameters query, TokenRefresh refresh = TokenRefresh::allowed);

  QCoro::Task<std::optional<QString>> refreshOnce() { return auth_.refreshOnce(); }
  QCoro::Task<std::optional<QString>> refreshAccessToken() { return auth_.refreshAccessToken(); }
  // Completes once no token refresh is in flight, so that a caller reads the
  // tokens that refresh stored rather than the ones it is replacing.
  QCoro::Task<void> settlePendingRefresh() { return auth_.settlePendingRefresh(); }

 private:
  // One connection pool for both clients: a 401 and the refresh that
  // answers it arrive in order.
  std::shared_ptr<QNetworkAccessManager> network_;
  HttpClient mainClient_;
  HttpClient refreshClient_;
  RequestSigningInterceptor signing_;
  AuthInterceptor auth_;
};

}  // namespace morvane
