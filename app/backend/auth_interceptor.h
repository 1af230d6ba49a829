#pragma once

#include <QFuture>
#include <QString>
#include <QUrl>
#include <optional>

#include "app/backend/http_client.h"
#include "app/backend/http_interceptor.h"
#include "app/backend/token_store.h"

namespace morvane {

// The bearer token on every request of the main client, refreshed first when
// it expires within 60 s, and one retry on the refresh client after a 401,
// with the token a refresh stored since the request went out or else after a
// refresh of its own; a request that allows no token refresh goes with the
// token as stored and keeps its 401. All callers share one refresh at a time. A token that cannot be read (no
// usable credential store) counts as none: the request goes out without it.
class AuthInterceptor : public HttpInterceptor {
 public:
  // `refreshUrl` is the full URL of the refresh endpoint.
  AuthInterceptor(TokenStore& tokens, HttpClient& refreshClient, QUrl refreshUrl);

  QCoro::Task<void> onRequest(HttpRequest& request) override;
  QCoro::Task<std::optional<HttpResponse>> onError(const HttpRequest& request, const HttpError& error) override;

  // The pending refresh when one runs, else a new one.
  QCoro::Task<std::optional<QString>> refreshOnce();
  // A fresh access token, stored with its refresh token; none on any
  // failure, which clears nothing, and none when the store was cleared while
  // the refresh ran, which then stores nothing.
  QCoro::Task<std::optional<QString>> refreshAccessToken();
  // Completes when no refresh is pending: at once, or when the pending one
  // has stored what it got.
  QCoro::Task<void> settlePendingRefresh();

 private:
  using PendingRefresh = QFuture<std::optional<QString>>;

  // The stored token when it is another than the request went out with: a
  // refresh ended after it was sent, and its 401 was read only afterwards.
  QCoro::Task<std::optional<QString>> tokenRefreshedSince(const HttpRequest& request);

  TokenStore& tokens_;
  HttpClient& refreshClient_;
  QUrl refreshUrl_;
  std::optional<PendingRefresh> pending_;
  std::optional<QCoro::Task<void>> refreshRun_;
};

}  // namespace morvane
