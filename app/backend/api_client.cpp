/*
 * Wires two HTTP clients over one network manager and sends the API calls through the main one.
 * The interceptors added in the constructor do the signing, the bearer token and the refresh; the
 * verb methods only fill in a method name and hand on to send(). The configuration is read once,
 * at construction, so AppConfig must be ready before that.
 */
#include "app/backend/api_client.h"

#include <utility>

#include "app/backend/app_config.h"

namespace morvane {
namespace {

HttpClientOptions mainOptions(const ApiClientTimeouts& timeouts) {
  HttpClientOptions options;
  options.baseUrl = QUrl(AppConfig::apiBaseUrl());
  options.defaultHeaders.set("Content-Type", "application/json");
  options.defaultHeaders.set("Accept", "application/json");
  options.connectTimeout = timeouts.connect;
  options.receiveTimeout = timeouts.receive;
  options.pins = CertificatePins(AppConfig::certificatePins());
  return options;
}

// Has no base URL or default headers: the refresh address is passed to the AuthInterceptor already
// resolved by the main client.
HttpClientOptions refreshOptions(const ApiClientTimeouts& timeouts) {
  HttpClientOptions options;
  options.connectTimeout = timeouts.connect;
  options.receiveTimeout = timeouts.receive;
  options.pins = CertificatePins(AppConfig::certificatePins());
  return options;
}

}  // namespace

// Members are built in the order of their declaration. `auth_` needs both clients, one to send the
// refresh and one to resolve its address, so it must stay declared after them.
ApiClient::ApiClient(TokenStore& tokens, ApiClientTimeouts timeouts)
    : network_(std::make_shared<QNetworkAccessManager>()),
      mainClient_(mainOptions(timeouts), network_),
      refreshClient_(refreshOptions(timeouts), network_),
      signing_(AppConfig::signingKey()),
      auth_(tokens, refreshClient_, mainClient_.resolve(QStringLiteral("/auth/refresh"))) {
  mainClient_.addInterceptor(signing_);
  mainClient_.addInterceptor(auth_);
  // `auth_` is left out on purpose of the design: with it, a 401 to the refresh itself could set
  // off another refresh.
  refreshClient_.addInterceptor(signing_);
}

QCoro::Task<HttpResponse> ApiClient::get(QString path, QueryParameters query) {
  return send("GET", std::move(path), std::nullopt, std::move(query));
}

// The one verb here that lets its caller choose the refresh behaviour; the others go out with
// TokenRefresh::allowed.
QCoro::Task<HttpResponse> ApiClient::post(QString path, std::optional<nlohmann::ordered_json> body,
                                          QueryParameters query, TokenRefresh refresh) {
  return send("POST", std::move(path), std::move(body), std::move(query), refresh);
}

QCoro::Task<HttpResponse> ApiClient::patch(QString path, std::optional<nlohmann::ordered_json> body,
                                           QueryParameters query) {
  return send("PATCH", std::move(path), std::move(body), std::move(query));
}

QCoro::Task<HttpResponse> ApiClient::deleteResource(QString path, std::optional<nlohmann::ordered_json> body,
                                                    QueryParameters query) {
  return send("DELETE", std::move(path), std::move(body), std::move(query));
}

// The parameters are taken by value because they must live in the coroutine while it waits. The
// client itself is not copied and has to outlive the task.
QCoro::Task<HttpResponse> ApiClient::send(QByteArray method, QString path, std::optional<nlohmann::ordered_json> body,
                                          QueryParameters query, TokenRefresh refresh) {
  HttpRequest request = mainClient_.makeRequest(std::move(method), mainClient_.resolve(path, query), body);
  request.tokenRefresh = refresh;
  co_return co_await mainClient_.send(std::move(request));
}

}  // namespace morvane
