#pragma once

#include <QCoroTask>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/backend/secure_storage.h"

namespace morvane {

// The signed-in session's tokens and identity in the secure credential
// store. A session exists while `access_token` holds a non-empty text.
// Store failures reach the caller as SecureStorageError.
//
// Every clear starts a new generation of the store. Work that read the store
// and writes back later (a token refresh) saves only into the generation it
// read from, so what it learnt never outlives a sign-out.
class TokenStore {
 public:
  using Generation = std::uint64_t;

  // The service name this application's entries live under.
  static constexpr const char* kService = "MorvaneVPN";

  // The platform's credential store, under kService.
  TokenStore();
  explicit TokenStore(std::unique_ptr<SecureStorage> storage);

  QCoro::Task<std::optional<QString>> readAccessToken();
  QCoro::Task<std::optional<QString>> readRefreshToken();
  // Both writes start together and complete together.
  QCoro::Task<void> saveTokens(QString accessToken, QString refreshToken);
  // saveTokens, but only while the store is still in `generation`; after a
  // clear nothing is written. True when the tokens were saved.
  QCoro::Task<bool> saveTokensIn(Generation generation, QString accessToken, QString refreshToken);
  QCoro::Task<void> saveUserIdentity(QString email, QString role, QString id);
  QCoro::Task<bool> isLoggedIn();
  // Removes this application's five entries, nothing else, and starts a new
  // generation as it begins.
  QCoro::Task<void> clear();

  Generation generation() const { return generation_; }

 private:
  std::unique_ptr<SecureStorage> storage_;
  Generation generation_ = 0;
};

}  // namespace morvane
