/*
 * Holds accounts, sessions and tokens in maps behind one mutex. Signing in only checks the
 * password; issueTokens then opens a session and issueLocked makes the token pair for it, while
 * refresh makes further pairs for the same session. Both kinds of token lead to a session id, so
 * erasing the session disables them together. The mutex is not recursive: code that holds it must
 * not call a public method that locks, which is why issueLocked exists.
 */
#include "testbed/backend/accounts.h"

#include <algorithm>
#include <ctime>

#include "testbed/backend/crypto.h"
#include "testbed/backend/jwt.h"

namespace morvane::testbed {
namespace {

// Rounds down, whereas nextWholeSecond rounds up; issueLocked relies on the difference.
std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Expiry counts from the next whole second, so a token meant to live N
// seconds never lives less.
std::int64_t nextWholeSecond() {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // Adding 999 before dividing rounds up: 10001 ms gives 11, while exactly 10000 ms stays 10.
  return (ms + 999) / 1000;
}

std::string isoNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // Fills a local struct, so threads do not share the static buffer that plain gmtime uses.
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

// The password is left out. Empty optionals are written as null, so the set of members is the same
// for every account.
nlohmann::ordered_json accountJson(const Account& account) {
  nlohmann::ordered_json json;
  json["id"] = account.id;
  json["email"] = account.email;
  json["username"] = account.username ? nlohmann::ordered_json(*account.username) : nullptr;
  json["firstName"] = account.firstName ? nlohmann::ordered_json(*account.firstName) : nullptr;
  json["lastName"] = account.lastName ? nlohmann::ordered_json(*account.lastName) : nullptr;
  json["role"] = account.role;
  json["emailVerified"] = account.emailVerified;
  json["status"] = account.status;
  json["createdAt"] = account.createdAt;
  json["lastLoginAt"] = account.lastLoginAt ? nlohmann::ordered_json(*account.lastLoginAt) : nullptr;
  return json;
}

Accounts::Accounts(const std::vector<SeedUser>& seedUsers) : jwtSecret_(randomHex(32)) {
  for (const SeedUser& user : seedUsers) {
    Account account;
    account.id = randomHex(16);
    account.email = user.email;
    account.password = user.password;
    account.createdAt = isoNow();
    // A later seed user with the same address replaces the earlier one.
    accountsByEmail_[user.email] = account;
  }
}

std::optional<Account> Accounts::signIn(const std::string& email, const std::string& password) {
  const std::lock_guard lock(mutex_);
  const auto found = accountsByEmail_.find(email);
  // An unknown address and a wrong password give the same empty result.
  if (found == accountsByEmail_.end() || !constantTimeEquals(found->second.password, password)) return std::nullopt;
  // Set before the copy is returned, so the caller sees this sign-in as the last one. No session
  // exists yet; issueTokens opens it.
  found->second.lastLoginAt = isoNow();
  return found->second;
}

std::optional<Account> Accounts::find(const std::string& email) const {
  const std::lock_guard lock(mutex_);
  const auto found = accountsByEmail_.find(email);
  if (found == accountsByEmail_.end()) return std::nullopt;
  return found->second;
}

bool Accounts::markEmailVerified(const std::string& email) {
  const std::lock_guard lock(mutex_);
  const auto found = accountsByEmail_.find(email);
  if (found == accountsByEmail_.end()) return false;
  found->second.emailVerified = true;
  return true;
}

std::optional<Account> Accounts::registerAccount(const std::string& email, const std::string& password,
                                                 std::optional<std::string> firstName,
                                                 std::optional<std::string> lastName) {
  const std::lock_guard lock(mutex_);
  // Checked under the same lock as the insertion, so two simultaneous registrations of one address
  // cannot both succeed.
  if (accountsByEmail_.contains(email)) return std::nullopt;
  Account account;
  account.id = randomHex(16);
  account.email = email;
  account.password = password;
  account.firstName = std::move(firstName);
  account.lastName = std::move(lastName);
  account.emailVerified = false;
  account.createdAt = isoNow();
  accountsByEmail_[email] = account;
  return account;
}

// The account is taken as given and not looked up. If it was deleted in the meantime, the pair is
// still issued, but caller and refresh reject it because they search for the address.
TokenPair Accounts::issueTokens(const Account& account, std::optional<std::chrono::seconds> accessLifetime,
                                SessionOrigin origin) {
  const std::lock_guard lock(mutex_);
  SessionRecord session;
  session.id = randomHex(16);
  session.email = account.email;
  session.origin = std::move(origin);
  session.createdAt = isoNow();
  session.lastActiveAt = session.createdAt;
  // Timestamps have whole seconds only, so this counter is what orders sessions created within the
  // same second.
  session.sequence = nextSessionSequence_++;
  // Copied because the record is moved into the map on the next line.
  const std::string sessionId = session.id;
  sessions_[sessionId] = std::move(session);
  return issueLocked(account, sessionId, accessLifetime);
}

TokenPair Accounts::issueLocked(const Account& account, const std::string& sessionId,
                                std::optional<std::chrono::seconds> accessLifetime) {
  const std::int64_t now = nowSeconds();
  // With a lifetime of 5 s at time 10.2, iat is 10 and exp is 11 + 5 = 16, so the token lives 5.8
  // s. The jti numbers rise by one per token, which lets revokeAccessTokens cut off all earlier
  // ones with a single number.
  const nlohmann::json claims = {
      {"sub", account.id},
      {"email", account.email},
      {"role", account.role},
      {"sid", sessionId},
      {"iat", now},
      {"exp", nextWholeSecond() + accessLifetime.value_or(accessLifetime_).count()},
      {"jti", nextTokenNumber_++},
  };
  TokenPair pair{mintJwt(claims, jwtSecret_), randomHex(32)};
  // Older refresh tokens of the session stay in the map, so signOut can still find the session
  // through them.
  refreshTokens_[pair.refreshToken] = sessionId;
  return pair;
}

std::optional<Account> Accounts::authenticate(const std::string& accessToken) const {
  const auto found = caller(accessToken);
  if (!found) return std::nullopt;
  return found->account;
}

std::optional<Caller> Accounts::caller(const std::string& accessToken) const {
  const std::lock_guard lock(mutex_);
  const auto claims = verifyJwt(accessToken, jwtSecret_);
  if (!claims) return std::nullopt;
  const auto exp = claims->find("exp");
  const auto number = claims->find("jti");
  const auto email = claims->find("email");
  const auto session = claims->find("sid");
  // A correctly signed token is refused once its session has been erased, long before it expires.
  if (session == claims->end() || !session->is_string() || !sessions_.contains(session->get<std::string>())) {
    return std::nullopt;
  }
  // The expiry second itself is already too late: exp 16 is refused as soon as the clock reads 16.
  if (exp == claims->end() || !exp->is_number_integer() || exp->get<std::int64_t>() <= nowSeconds()) {
    return std::nullopt;
  }
  // Numbering starts at 1 and revokedThrough_ at 0, so nothing is revoked at first.
  if (number == claims->end() || !number->is_number_unsigned() || number->get<std::uint64_t>() <= revokedThrough_) {
    return std::nullopt;
  }
  if (email == claims->end() || !email->is_string()) return std::nullopt;
  // Looked up afresh, so the caller gets the account's present data rather than what the claims
  // said at issue.
  const auto found = accountsByEmail_.find(email->get<std::string>());
  if (found == accountsByEmail_.end()) return std::nullopt;
  return Caller{found->second, session->get<std::string>()};
}

std::optional<TokenPair> Accounts::refresh(const std::string& refreshToken) {
  const std::lock_guard lock(mutex_);
  const auto found = refreshTokens_.find(refreshToken);
  // The insertion both tests and marks: it reports false when the token was used before. Unknown
  // tokens never reach it. A token is used up even if the lookups below fail.
  if (found == refreshTokens_.end() || !usedRefreshTokens_.insert(refreshToken).second) return std::nullopt;
  const auto session = sessions_.find(found->second);
  if (session == sessions_.end()) return std::nullopt;
  const auto owner = accountsByEmail_.find(session->second.email);
  if (owner == accountsByEmail_.end()) return std::nullopt;
  session->second.lastActiveAt = isoNow();
  // The session iterator stays valid, since issueLocked does not change sessions_. The empty
  // lifetime selects the current default.
  return issueLocked(owner->second, session->first, std::nullopt);
}

bool Accounts::signOut(const std::string& refreshToken) {
  const std::lock_guard lock(mutex_);
  const auto found = refreshTokens_.find(refreshToken);
  if (found == refreshTokens_.end()) return false;
  if (!usedTokensSignOut_ && usedRefreshTokens_.contains(refreshToken)) return false;
  // Nothing is erased when the session has already ended, so signing out twice returns false the
  // second time.
  return sessions_.erase(found->second) > 0;
}

void Accounts::setUsedTokensSignOut(bool signOut) {
  const std::lock_guard lock(mutex_);
  usedTokensSignOut_ = signOut;
}

std::vector<SessionRecord> Accounts::sessionsOf(const std::string& email) const {
  const std::lock_guard lock(mutex_);
  std::vector<SessionRecord> sessions;
  for (const auto& [id, session] : sessions_) {
    if (session.email == email) sessions.push_back(session);
  }
  // The map is ordered by random id, which says nothing about age.
  std::sort(sessions.begin(), sessions.end(),
            [](const SessionRecord& a, const SessionRecord& b) { return a.sequence < b.sequence; });
  return sessions;
}

bool Accounts::endSession(const std::string& email, const std::string& sessionId) {
  const std::lock_guard lock(mutex_);
  const auto found = sessions_.find(sessionId);
  if (found == sessions_.end() || found->second.email != email) return false;
  sessions_.erase(found);
  return true;
}

void Accounts::endOtherSessions(const std::string& email, const std::string& keptSessionId) {
  const std::lock_guard lock(mutex_);
  std::erase_if(sessions_, [&](const auto& entry) {
    return entry.second.email == email && entry.first != keptSessionId;
  });
}

void Accounts::noteDeviceFingerprint(const std::string& sessionId, const std::string& fingerprint) {
  const std::lock_guard lock(mutex_);
  // A session that ended in the meantime is skipped silently.
  if (const auto found = sessions_.find(sessionId); found != sessions_.end()) {
    found->second.deviceFingerprint = fingerprint;
  }
}

std::optional<std::string> Accounts::deviceFingerprintOf(const std::string& sessionId) const {
  const std::lock_guard lock(mutex_);
  const auto found = sessions_.find(sessionId);
  // Callers cannot tell an ended session from one without a registered device; both give an empty
  // result.
  if (found == sessions_.end()) return std::nullopt;
  return found->second.deviceFingerprint;
}

AccountChange Accounts::changePassword(const std::string& email, const std::string& currentPassword,
                                       const std::string& newPassword) {
  const std::lock_guard lock(mutex_);
  const auto found = accountsByEmail_.find(email);
  if (found == accountsByEmail_.end()) return AccountChange::noAccount;
  if (!constantTimeEquals(found->second.password, currentPassword)) return AccountChange::wrongPassword;
  // Sessions and tokens issued under the old password stay valid.
  found->second.password = newPassword;
  return AccountChange::done;
}

AccountChange Accounts::deleteAccount(const std::string& email, const std::string& password) {
  const std::lock_guard lock(mutex_);
  const auto found = accountsByEmail_.find(email);
  if (found == accountsByEmail_.end()) return AccountChange::noAccount;
  if (!constantTimeEquals(found->second.password, password)) return AccountChange::wrongPassword;
  accountsByEmail_.erase(found);
  // Token entries remain but lead to erased sessions, so they stay useless even if the address is
  // registered again.
  std::erase_if(sessions_, [&](const auto& entry) { return entry.second.email == email; });
  return AccountChange::done;
}

AccountChange Accounts::updateProfile(const std::string& email, const ProfileChange& change, Account& updated) {
  const std::lock_guard lock(mutex_);
  const auto found = accountsByEmail_.find(email);
  if (found == accountsByEmail_.end()) return AccountChange::noAccount;
  if (change.username) {
    for (const auto& [otherEmail, other] : accountsByEmail_) {
      // Returns before anything is written, so a refused change leaves the names as they were too.
      // The account's own username is no conflict.
      if (otherEmail != email && other.username == change.username) return AccountChange::usernameTaken;
    }
    found->second.username = change.username;
  }
  // Unlike the username, which is kept when absent, an absent first or last name clears the stored
  // one.
  found->second.firstName = change.firstName;
  found->second.lastName = change.lastName;
  updated = found->second;
  return AccountChange::done;
}

void Accounts::revokeAccessTokens() {
  const std::lock_guard lock(mutex_);
  // If tokens 1 to 7 exist, the next number is 8 and this becomes 7, so token 8 is accepted.
  // Sessions and refresh tokens are unaffected, and a client can refresh to carry on.
  revokedThrough_ = nextTokenNumber_ - 1;
}

void Accounts::setAccessTokenLifetime(std::chrono::seconds lifetime) {
  const std::lock_guard lock(mutex_);
  // Tokens already issued keep their expiry, which is fixed in their claims.
  accessLifetime_ = lifetime;
}

std::chrono::seconds Accounts::accessTokenLifetime() const {
  const std::lock_guard lock(mutex_);
  return accessLifetime_;
}

}  // namespace morvane::testbed
