#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "app/backend/secure_storage.h"

namespace morvane {

// The signed-in session's tokens and identity in the secure credential
// store. A session exists while `access_token` holds a non-empty text.
// Store failures reach the caller as SecureStorageError.
class TokenStore {
 public:
  // The service name this application's entries live under.
  static constexpr const char* kService = "MorvaneVPN";

  // The platform's credential store, under kService.
  TokenStore();
  explicit TokenStore(std::unique_ptr<SecureStorage> storage);

  QCoro::Task<std::optional<QString>> readAccessToken();
  QCoro::Task<std::optional<QString>> readRefreshToken();
  // Both writes start together and complete together.
  QCoro::Task<void> saveTokens(QString accessToken, QString refreshToken);
  QCoro::Task<void> saveUserIdentity(QString email, QString role, QString id);
  QCoro::Task<bool> isLoggedIn();
  // Removes this application's five entries, nothing else.
  QCoro::Task<void> clear();

 private:
  std::unique_ptr<SecureStorage> storage_;
};

}  // namespace morvane
