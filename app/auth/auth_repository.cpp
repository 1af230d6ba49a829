/*
 * Joins the backend behind AuthApi, the tokens in TokenStore and the cached user in the
 * preferences into one session. The inner steps throw, and the public session methods turn that
 * into their own kind of answer: login() into a failure, logout() into success after a second
 * clearing, restoreSession() into an empty optional.
 */
#include "app/auth/auth_repository.h"

#include <exception>
#include <utility>

#include "app/backend/api_result_of.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"

namespace morvane {

AuthRepository::AuthRepository(std::shared_ptr<AuthApi> api, std::shared_ptr<TokenStore> tokens)
    : api_(std::move(api)), tokens_(std::move(tokens)) {}

QCoro::Task<ApiResult<LoginResult>> AuthRepository::login(QString identifier, QString password) {
  // Not apiResultOf: g++ 12 frees the awaited value twice when a co_await
  // sits inside the braces of the result it initialises. A named local is safe.
  try {
    LoginResult result = co_await loginAndStore(std::move(identifier), std::move(password));
    co_return SuccessResult<LoginResult>{std::move(result)};
  } catch (const AppFailure& failure) {
    co_return FailureResult{failure};
  } catch (...) {
    co_return FailureResult{UnknownFailure()};
  }
}

QCoro::Task<LoginResult> AuthRepository::loginAndStore(QString identifier, QString password) {
  // Stands outside the try: when the request itself fails, nothing of a new session was stored, so
  // discardSession() is not run.
  LoginResult result = co_await api_->login(std::move(identifier), std::move(password));
  // C++ allows no co_await inside a catch block, so the exception is kept here and the clean-up
  // runs after the block has ended.
  std::exception_ptr failure;
  try {
    co_await storeSession(result);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await discardSession();
    std::rethrow_exception(failure);
  }
  co_return result;
}

// The saves run one after another and the first that throws skips the rest. That can leave tokens
// without a cached user, which loginAndStore() then clears.
QCoro::Task<void> AuthRepository::storeSession(LoginResult result) {
  co_await tokens_->saveTokens(result.tokens.accessToken, result.tokens.refreshToken);
  co_await tokens_->saveUserIdentity(result.user.email, result.user.role, result.user.id);
  co_await cacheUser(result.user);
}

QCoro::Task<ApiResult<>> AuthRepository::registerAccount(QString email, QString password,
                                                         std::optional<QString> firstName,
                                                         std::optional<QString> lastName) {
  // This is no coroutine itself: it passes on the task that apiResultOf makes, which is why it
  // uses return and not co_return.
  return apiResultOf(
      api_->registerAccount(std::move(email), std::move(password), std::move(firstName), std::move(lastName)));
}

QCoro::Task<ApiResult<>> AuthRepository::forgotPassword(QString email) {
  return apiResultOf(api_->forgotPassword(std::move(email)));
}

QCoro::Task<ApiResult<>> AuthRepository::resendVerification() { return apiResultOf(api_->resendVerification()); }

QCoro::Task<ApiResult<>> AuthRepository::logout() {
  // Carries the failure out of the catch block, where discardSession() could not be awaited.
  bool failed = false;
  try {
    co_await endBackendSession();
    co_await tokens_->clear();
    co_await clearCachedUser();
  } catch (...) {
    failed = true;
  }
  if (failed) co_await discardSession();
  co_return SuccessResult<void>{};
}

QCoro::Task<void> AuthRepository::endBackendSession() {
  co_await api_->settlePendingRefresh();
  std::optional<QString> refreshToken = co_await tokens_->readRefreshToken();
  if (!refreshToken) co_return;
  const bool accessTaken = co_await api_->logout(*refreshToken);
  if (accessTaken) co_return;
  const std::optional<QString> refreshed = co_await api_->refreshSession();
  // Returns normally, so logout() still goes on to clear the tokens and the cached user.
  if (!refreshed) co_return;
  // Read again because the refresh has replaced the stored token, and the value read above is
  // spent.
  refreshToken = co_await tokens_->readRefreshToken();
  if (refreshToken) co_await api_->logout(*refreshToken);
}

QCoro::Task<std::optional<User>> AuthRepository::restoreSession() {
  try {
    if (!co_await tokens_->isLoggedIn()) co_return std::nullopt;
    User user = co_await api_->fetchCurrentUser();
    // A failed save throws into the catch below, so even a user the backend accepted is then not
    // returned.
    co_await cacheUser(user);
    co_return user;
  } catch (...) {
    co_return std::nullopt;
  }
}

QCoro::Task<void> AuthRepository::cacheUser(User user) {
  const std::shared_ptr<PreferencesStore> store = co_await PreferencesStore::instance();
  const QString text = QString::fromStdString(user.toJson().dump());
  if (!co_await store->setString(prefs::kCachedUser, text)) {
    throw PreferencesError("the cached user could not be saved");
  }
}

QCoro::Task<void> AuthRepository::clearCachedUser() {
  const std::shared_ptr<PreferencesStore> store = co_await PreferencesStore::instance();
  if (!co_await store->remove(prefs::kCachedUser)) {
    throw PreferencesError("the cached user could not be removed");
  }
}

// Swallows the failures of both steps. loginAndStore() relies on this to rethrow the original
// failure, and logout() to report success.
QCoro::Task<void> AuthRepository::discardSession() {
  try {
    co_await tokens_->clear();
  } catch (...) {
    // Nothing more can be done about the secure store; the cache goes anyway.
  }
  try {
    co_await clearCachedUser();
  } catch (...) {
    // Removed from memory at least, when the store could be loaded.
  }
}

}  // namespace morvane
