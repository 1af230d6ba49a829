/*
 * Keeps the entries in a map and finishes each operation without suspending. The failure check
 * comes first inside each coroutine, so its exception is stored in the task and reaches whoever
 * awaits it, not the plain call.
 */
#include "app/backend/testing/memory_secure_storage.h"

namespace morvane {

void MemorySecureStorage::failIfAsked() const {
  if (failing_) throw SecureStorageError("secure storage failed (as the test asked)");
}

QCoro::Task<std::optional<QString>> MemorySecureStorage::read(QString key) {
  failIfAsked();
  const auto found = entries_.constFind(key);
  if (found == entries_.cend()) co_return std::nullopt;
  co_return *found;
}

QCoro::Task<void> MemorySecureStorage::write(QString key, QString value) {
  failIfAsked();
  entries_.insert(key, value);
  co_return;
}

QCoro::Task<void> MemorySecureStorage::remove(QString key) {
  failIfAsked();
  entries_.remove(key);
  co_return;
}

}  // namespace morvane
