#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "app/auth/token_pair.h"
#include "app/auth/user.h"
#include "app/backend/api_client.h"

namespace morvane {

// What a successful sign-in gives.
struct LoginResult {
  TokenPair tokens;
  User user;

  bool operator==(const LoginResult&) const = default;
};

// The backend's sign-in endpoints under /auth/ and the current user. Every
// call but logout throws AppFailure (mapApiError of whatever went wrong,
// reading the answer included).
class AuthApi {
 public:
  explicit AuthApi(std::shared_ptr<ApiClient> client);

  QCoro::Task<LoginResult> login(QString identifier, QString password);
  // The names are sent only when given.
  QCoro::Task<void> registerAccount(QString email, QString password, std::optional<QString> firstName,
                                    std::optional<QString> lastName);
  QCoro::Task<void> forgotPassword(QString email);
  QCoro::Task<void> resendVerification();
  // Ends the session of `refreshToken` on the backend; never fails, whatever
  // happens. The request refreshes no token on its way, which would replace
  // the one it names; false when the backend refused its access token (401).
  QCoro::Task<bool> logout(QString refreshToken);
  // Completes once no token refresh of the client is in flight.
  QCoro::Task<void> settlePendingRefresh();
  // The client's shared token refresh: the new access token, or none.
  QCoro::Task<std::optional<QString>> refreshSession();
  QCoro::Task<User> fetchCurrentUser();
  // PATCH /users/me with both names and, when not empty, the user name; the
  // answer is the changed user.
  QCoro::Task<User> updateProfile(QString firstName, QString lastName, QString username);

 private:
  std::shared_ptr<ApiClient> client_;
};

}  // namespace morvane
