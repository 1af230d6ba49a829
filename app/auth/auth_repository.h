#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "app/auth/auth_api.h"
#include "app/auth/user.h"
#include "app/backend/api_result.h"
#include "app/backend/token_store.h"

namespace morvane {

// Sign-in, sign-up and the session kept in the token store. Results carry
// the failure to show; nothing here throws, the cache calls excepted.
class AuthRepository {
 public:
  AuthRepository(std::shared_ptr<AuthApi> api, std::shared_ptr<TokenStore> tokens);

  // Stores the tokens, the user's identity and the cached user. When one of
  // those fails, whatever was stored of this session is removed again and the
  // sign-in fails: it either stores a whole session or none.
  QCoro::Task<ApiResult<LoginResult>> login(QString identifier, QString password);
  // Does not sign in.
  QCoro::Task<ApiResult<>> registerAccount(QString email, QString password, std::optional<QString> firstName,
                                           std::optional<QString> lastName);
  QCoro::Task<ApiResult<>> forgotPassword(QString email);
  QCoro::Task<ApiResult<>> resendVerification();

  // Ends the session on the backend when a refresh token is stored, then
  // removes every secure-store entry and the cached user. Always succeeds:
  // when a step fails, the rest is skipped and both are cleared once more.
  // A token refresh in flight is waited for first: it spends the stored
  // refresh token, and the backend's session goes on under the new one. For
  // the same reason the sign-out request refreshes nothing itself; when the
  // backend refuses its access token, a refresh comes first and the sign-out
  // goes again with the refresh token that refresh stored.
  QCoro::Task<ApiResult<>> logout();

  // The current user when a session is stored and the backend accepts it;
  // none on any failure, which leaves the stored tokens as they are.
  QCoro::Task<std::optional<User>> restoreSession();

  // The cached_user preference; throw PreferencesError when the preferences
  // cannot be loaded or the change cannot be saved.
  QCoro::Task<void> cacheUser(User user);
  QCoro::Task<void> clearCachedUser();

 private:
  QCoro::Task<LoginResult> loginAndStore(QString identifier, QString password);
  QCoro::Task<void> storeSession(LoginResult result);
  // Clears the secure store and the cached user, each as far as it goes.
  QCoro::Task<void> discardSession();
  // POST /auth/logout with the stored refresh token, when there is one.
  QCoro::Task<void> endBackendSession();

  std::shared_ptr<AuthApi> api_;
  std::shared_ptr<TokenStore> tokens_;
};

}  // namespace morvane
