#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>
#include <stdexcept>

namespace morvane {

// A failing read, write or removal of the secure credential store.
class SecureStorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text entries of a secure per-user credential store, under keys.
// Operations throw SecureStorageError when the store fails, and take effect
// in the order they were started.
class SecureStorage {
 public:
  virtual ~SecureStorage() = default;

  // None when the entry does not exist.
  virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
  virtual QCoro::Task<void> write(QString key, QString value) = 0;
  // Removing an entry that does not exist succeeds.
  virtual QCoro::Task<void> remove(QString key) = 0;
};

}  // namespace morvane
