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
  std::optional<std::string> username;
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

// Where a session was started from, as the sign-in request showed it.
struct SessionOrigin {
  std::string userAgent;
  std::string ipAddress;
};

// One signed-in session of an account.
struct SessionRecord {
  std::string id;
  std::string email;
  SessionOrigin origin;
  std::string createdAt;
  std::string lastActiveAt;
  // The device this session registered last, by its fingerprint.
  std::optional<std::string> deviceFingerprint;
  std::uint64_t sequence = 0;  // creation order
};

// The account and session a valid access token speaks for.
struct Caller {
  Account account;
  std::string sessionId;
};

// A profile change; a username given is already checked to be a non-empty text.
struct ProfileChange {
  std::optional<std::string> firstName;
  std::optional<std::string> lastName;
  std::optional<std::string> username;
};

// Password and profile changes that can be refused.
enum class AccountChange { done, wrongPassword, usernameTaken, noAccount };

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
  // As when the user follows the link in the verification mail; false when
  // there is no such account.
  bool markEmailVerified(const std::string& email);
  // A new, unverified account; none when the e-mail address is taken.
  std::optional<Account> registerAccount(const std::string& email, const std::string& password,
                                         std::optional<std::string> firstName, std::optional<std::string> lastName);

  // A new pair in a new session; the access token expires after
  // `accessLifetime`, or after the current default lifetime.
  TokenPair issueTokens(const Account& account, std::optional<std::chrono::seconds> accessLifetime = std::nullopt,
                        SessionOrigin origin = {});
  // The account of a valid, unexpired, unrevoked access token of a live session.
  std::optional<Account> authenticate(const std::string& accessToken) const;
  std::optional<Caller> caller(const std::string& accessToken) const;
  // A new pair of the same session for a known refresh token, which is used up.
  std::optional<TokenPair> refresh(const std::string& refreshToken);
  // Ends the session that `refreshToken` belongs to, even when it was already
  // used for a refresh unless told otherwise below. False when there is none.
  bool signOut(const std::string& refreshToken);
  // False: a refresh token already used for a refresh signs nothing out, as
  // on a server that keeps only a session's newest token: the session lives
  // on under the token its refresh handed out.
  void setUsedTokensSignOut(bool signOut);

  // The account's live sessions, oldest first.
  std::vector<SessionRecord> sessionsOf(const std::string& email) const;
  // Ends one session of the account; false when it has none of that id.
  bool endSession(const std::string& email, const std::string& sessionId);
  // Ends every session of the account but `keptSessionId`.
  void endOtherSessions(const std::string& email, const std::string& keptSessionId);
  void noteDeviceFingerprint(const std::string& sessionId, const std::string& fingerprint);
  std::optional<std::string> deviceFingerprintOf(const std::string& sessionId) const;

  AccountChange changePassword(const std::string& email, const std::string& currentPassword,
                               const std::string& newPassword);
  // Removes the account with all its sessions.
  AccountChange deleteAccount(const std::string& email, const std::string& password);
  // The changed account through `updated`.
  AccountChange updateProfile(const std::string& email, const ProfileChange& change, Account& updated);

  // Every access token issued so far stops being accepted.
  void revokeAccessTokens();
  void setAccessTokenLifetime(std::chrono::seconds lifetime);
  std::chrono::seconds accessTokenLifetime() const;

 private:
  mutable std::mutex mutex_;
  std::string jwtSecret_;
  std::map<std::string, Account> accountsByEmail_;
  std::map<std::string, SessionRecord> sessions_;     // by session id
  std::map<std::string, std::string> refreshTokens_;  // token -> session id
  std::set<std::string> usedRefreshTokens_;
  std::uint64_t nextTokenNumber_ = 1;
  std::uint64_t nextSessionSequence_ = 1;
  std::uint64_t revokedThrough_ = 0;
  std::chrono::seconds accessLifetime_{900};
  bool usedTokensSignOut_ = true;

  // With mutex_ held.
  TokenPair issueLocked(const Account& account, const std::string& sessionId,
                        std::optional<std::chrono::seconds> accessLifetime);
};

}  // namespace morvane::testbed
