#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "testbed/backend/command_line.h"

namespace morvane::testbed {

struct Account {
  std::string id;
  std::string email;
  std::string password;
  std::optional<std::string> firstName;
  std::optional<std::string> lastName;
  std::string role = "user";
  std::string status = "active";
  // Seeded accounts are verified; registered ones are not.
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

// Accounts and their sessions, in memory. Every issued pair starts a
// session; refreshing keeps it, signing out ends it. Access tokens are JWTs
// signed with a secret of this process, valid while their session lasts;
// refresh tokens are random and used once. Safe to use from the server's
// threads.
class Accounts {
 public:
  explicit Accounts(const std::vector<SeedUser>& seedUsers);

  std::optional<Account> signIn(const std::string& email, const std::string& password);
  std::optional<Account> find(const std::string& email) const;
  // A new, unverified account; none when the e-mail address is taken.
  std::optional<Account> registerAccount(const std::string& email, const std::string& password,
                                         std::optional<std::string> firstName, std::optional<std::string> lastName);

  // A new pair in a new session; the access token expires after
  // `accessLifetime`, or after the current default lifetime.
  TokenPair issueTokens(const Account& account, std::optional<std::chrono::seconds> accessLifetime = std::nullopt);
  // The account of a valid, unexpired, unrevoked access token of a live session.
  std::optional<Account> authenticate(const std::string& accessToken) const;
  // A new pair of the same session for a known refresh token, which is used up.
  std::optional<TokenPair> refresh(const std::string& refreshToken);
  // Ends the session that `refreshToken` belongs to, even when it was already
  // used for a refresh. False when there is none.
  bool signOut(const std::string& refreshToken);

  // Every access token issued so far stops being accepted.
  void revokeAccessTokens();
  void setAccessTokenLifetime(std::chrono::seconds lifetime);
  std::chrono::seconds accessTokenLifetime() const;

 private:
  mutable std::mutex mutex_;
  std::string jwtSecret_;
  std::map<std::string, Account> accountsByEmail_;
  std::map<std::string, std::string> sessions_;       // session id -> e-mail
  std::map<std::string, std::string> refreshTokens_;  // token -> session id
  std::set<std::string> usedRefreshTokens_;
  std::uint64_t nextTokenNumber_ = 1;
  std::uint64_t revokedThrough_ = 0;
  std::chrono::seconds accessLifetime_{900};

  // With mutex_ held.
  TokenPair issueLocked(const Account& account, const std::string& sessionId,
                        std::optional<std::chrono::seconds> accessLifetime);
};

}  // namespace morvane::testbed
