/*
 * Maps the session's tokens and identity to five entries of the secure storage. Operations on
 * several entries start all of them first and then hand them to awaitAll, so one failure does not
 * keep the others from being tried. The generation counter ties saveTokensIn to clear: a save that
 * names an older generation is refused.
 */
#include "app/backend/token_store.h"

#include <exception>
#include <utility>
#include <vector>

#include "app/backend/keychain_secure_storage.h"

namespace morvane {
namespace {

const QString kAccessToken = QStringLiteral("access_token");
const QString kRefreshToken = QStringLiteral("refresh_token");
const QString kUserId = QStringLiteral("user_id");
const QString kUserEmail = QStringLiteral("user_email");
const QString kUserRole = QStringLiteral("user_role");

// Awaits every started operation, then passes on the first failure.
QCoro::Task<void> awaitAll(std::vector<QCoro::Task<void>> operations) {
  std::exception_ptr firstFailure;
  // A failure does not end the loop. If the first of two writes fails, the second is still
  // awaited, and then the first one's error is thrown, so no operation is still running when the
  // caller hears of the failure.
  for (auto& operation : operations) {
    try {
      co_await std::move(operation);
    } catch (...) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
  }
  if (firstFailure) std::rethrow_exception(firstFailure);
}

}  // namespace

TokenStore::TokenStore() : TokenStore(std::make_unique<KeychainSecureStorage>(QString::fromLatin1(kService))) {}

TokenStore::TokenStore(std::unique_ptr<SecureStorage> storage) : storage_(std::move(storage)) {}

QCoro::Task<std::optional<QString>> TokenStore::readAccessToken() { return storage_->read(kAccessToken); }

QCoro::Task<std::optional<QString>> TokenStore::readRefreshToken() { return storage_->read(kRefreshToken); }

QCoro::Task<void> TokenStore::saveTokens(QString accessToken, QString refreshToken) {
  std::vector<QCoro::Task<void>> writes;
  // This is no coroutine itself: both writes are started before the call returns, in this order,
  // ahead of anything the caller starts next.
  writes.push_back(storage_->write(kAccessToken, std::move(accessToken)));
  writes.push_back(storage_->write(kRefreshToken, std::move(refreshToken)));
  return awaitAll(std::move(writes));
}

QCoro::Task<bool> TokenStore::saveTokensIn(Generation generation, QString accessToken, QString refreshToken) {
  // Nothing suspends between this check and the start of the writes. A clear that begins later
  // starts its removals after them, and since the storage keeps the order of starting, the tokens
  // are still removed.
  if (generation != generation_) co_return false;
  co_await saveTokens(std::move(accessToken), std::move(refreshToken));
  co_return true;
}

QCoro::Task<void> TokenStore::saveUserIdentity(QString email, QString role, QString id) {
  std::vector<QCoro::Task<void>> writes;
  writes.push_back(storage_->write(kUserId, std::move(id)));
  writes.push_back(storage_->write(kUserEmail, std::move(email)));
  writes.push_back(storage_->write(kUserRole, std::move(role)));
  return awaitAll(std::move(writes));
}

QCoro::Task<bool> TokenStore::isLoggedIn() {
  const std::optional<QString> token = co_await storage_->read(kAccessToken);
  co_return token && !token->isEmpty();
}

QCoro::Task<void> TokenStore::clear() {
  // Counted up before any removal starts, so a refresh that finishes while the removals are
  // pending already finds its generation outdated.
  ++generation_;
  std::vector<QCoro::Task<void>> removals;
  for (const QString& key : {kAccessToken, kRefreshToken, kUserId, kUserEmail, kUserRole}) {
    removals.push_back(storage_->remove(key));
  }
  return awaitAll(std::move(removals));
}

}  // namespace morvane
