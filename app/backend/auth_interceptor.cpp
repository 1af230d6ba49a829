#include "app/backend/auth_interceptor.h"

#include <QCoroFuture>
#include <QPromise>
#include <memory>
#include <utility>

#include "app/backend/jwt_expiry.h"

namespace morvane {
namespace {

QByteArray bearer(const QString& token) { return "Bearer " + token.toUtf8(); }

// A text member, absent when missing, null or empty; a member of another
// type throws.
std::optional<QString> optionalText(const nlohmann::ordered_json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  QString text = QString::fromStdString(found->get<std::string>());
  if (text.isEmpty()) return std::nullopt;
  return text;
}

QCoro::Task<void> completeRefresh(QCoro::Task<std::optional<QString>> refresh,
                                  std::shared_ptr<QPromise<std::optional<QString>>> promise,
                                  std::optional<QFuture<std::optional<QString>>>& pending) {
  const std::optional<QString> token = co_await std::move(refresh);
  // Cleared before the waiters wake, so a later 401 starts a new refresh.
  pending.reset();
  promise->addResult(token);
  promise->finish();
}

}  // namespace

AuthInterceptor::AuthInterceptor(TokenStore& tokens, HttpClient& refreshClient, QUrl refreshUrl)
    : tokens_(tokens), refreshClient_(refreshClient), refreshUrl_(std::move(refreshUrl)) {}

QCoro::Task<void> AuthInterceptor::onRequest(HttpRequest& request) {
  std::optional<QString> token;
  try {
    token = co_await tokens_.readAccessToken();
  } catch (const SecureStorageError&) {
    // Without a readable store there is no session to send; anonymous
    // requests (feature flags, sign-in) must still go out.
  }
  if (!token) co_return;
  if (request.tokenRefresh == TokenRefresh::allowed && jwtExpiresSoon(*token)) {
    if (std::optional<QString> fresh = co_await refreshOnce()) token = std::move(fresh);
  }
  request.headers.set("Authorization", bearer(*token));
}

QCoro::Task<std::optional<HttpResponse>> AuthInterceptor::onError(const HttpRequest& request,
                                                                   const HttpError& error) {
  if (request.tokenRefresh == TokenRefresh::never || !error.response() || error.response()->status != 401) {
    co_return std::nullopt;
  }
  std::optional<QString> fresh = co_await tokenRefreshedSince(request);
  if (!fresh) fresh = co_await refreshOnce();
  if (!fresh) co_return std::nullopt;

  HttpRequest retry = request;
  retry.headers.set("Authorization", bearer(*fresh));
  try {
    // The refresh client signs it again and has no 401 retry of its own.
    co_return co_await refreshClient_.send(std::move(retry));
  } catch (...) {
    co_return std::nullopt;
  }
}

QCoro::Task<std::optional<QString>> AuthInterceptor::tokenRefreshedSince(const HttpRequest& request) {
  // A pending refresh is shared rather than overtaken.
  if (pending_) co_return std::nullopt;
  std::optional<QString> stored;
  try {
    stored = co_await tokens_.readAccessToken();
  } catch (const SecureStorageError&) {
    co_return std::nullopt;
  }
  if (!stored || request.headers.value("Authorization") == bearer(*stored)) co_return std::nullopt;
  co_return stored;
}

QCoro::Task<std::optional<QString>> AuthInterceptor::refreshOnce() {
  PendingRefresh refresh;
  if (pending_) {
    refresh = *pending_;
  } else {
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    refresh = promise->future();
    pending_ = refresh;
    refreshRun_.emplace(completeRefresh(refreshAccessToken(), promise, pending_));
  }
  co_return co_await refresh;
}

QCoro::Task<void> AuthInterceptor::settlePendingRefresh() {
  if (!pending_) co_return;
  PendingRefresh refresh = *pending_;
  co_await refresh;
}

QCoro::Task<std::optional<QString>> AuthInterceptor::refreshAccessToken() {
  // A sign-out while the POST is out clears the store: what comes back
  // belongs to the session that ended and is not saved.
  const TokenStore::Generation generation = tokens_.generation();
  try {
    const std::optional<QString> refreshToken = co_await tokens_.readRefreshToken();
    if (!refreshToken) co_return std::nullopt;

    HttpRequest request = refreshClient_.makeRequest(
        "POST", refreshUrl_, nlohmann::ordered_json{{"refreshToken", refreshToken->toStdString()}});
    const HttpResponse response = co_await refreshClient_.send(std::move(request));
    if (!response.body.is_object()) co_return std::nullopt;

    const std::optional<QString> accessToken = optionalText(response.body, "accessToken");
    if (!accessToken) co_return std::nullopt;
    const std::optional<QString> rotated = optionalText(response.body, "refreshToken");
    if (!co_await tokens_.saveTokensIn(generation, *accessToken, rotated.value_or(*refreshToken))) {
      co_return std::nullopt;
    }
    co_return accessToken;
  } catch (...) {
    co_return std::nullopt;
  }
}

}  // namespace morvane
