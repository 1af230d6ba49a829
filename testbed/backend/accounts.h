#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "testbed/backend/command_line.h"

namespace morvane::testbed {

struct Account {
  std::string id;
  std::string email;
  std::string password;
  std::string role = "user";
  std::string status = "active";
  bool emailVerified = true;
  std::string createdAt;
  std::optional<std::string> lastLoginAt;
};

// The account as GET /users/me and the sign-in answer give it.
nlohmann::ordered_json accountJson(const Account& account);

struct TokenPair {
  std::string accessToken;
  std::string refreshToken;
};

// Accounts and their tokens, in memory. Access tokens are JWTs signed with a
// secret of this process; refresh tokens are random and used once. Safe to
// use from the server's threads.
class Accounts {
 public:
  explicit Accounts(const std::vector<SeedUser>& seedUsers);

  std::optional<Account> signIn(const std::string& email, const std::string& password);
  std::optional<Account> find(const std::string& email) const;

  // A new pair; the access token expires after `accessLifetime`, or after the
  // current default lifetime.
  TokenPair issueTokens(const Account& account, std::optional<std::chrono::seconds> accessLifetime = std::nullopt);
  // The account of a valid, unexpired, unrevoked access token.
  std::optional<Account> authenticate(const std::string& accessToken) const;
  // A new pair for a known refresh token, which is used up.
  std::optional<TokenPair> refresh(const std::string& refreshToken);

  // Every access token issued so far stops being accepted.
  void revokeAccessTokens();
  void setAccessTokenLifetime(std::chrono::seconds lifetime);
  std::chrono::seconds accessTokenLifetime() const;

 private:
  mutable std::mutex mutex_;
  std::string jwtSecret_;
  std::map<std::string, Account> accountsByEmail_;
  std::map<std::string, std::string> refreshTokens_;  // token -> e-mail
  std::uint64_t nextTokenNumber_ = 1;
  std::uint64_t revokedThrough_ = 0;
  std::chrono::seconds accessLifetime_{900};
};

}  // namespace morvane::testbed
