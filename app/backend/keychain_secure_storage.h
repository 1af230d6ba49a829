#pragma once

#include <QString>

#include "app/backend/secure_storage.h"

namespace morvane {

// The platform's credential store through QtKeychain (Secret Service on
// Linux, Credential Manager on Windows), every entry under one service name.
// Never falls back to storing values in the clear. QtKeychain runs its jobs
// one at a time in the order they were started, which keeps the order of
// operations SecureStorage promises.
class KeychainSecureStorage : public SecureStorage {
 public:
  explicit KeychainSecureStorage(QString service);

  QCoro::Task<std::optional<QString>> read(QString key) override;
  QCoro::Task<void> write(QString key, QString value) override;
  QCoro::Task<void> remove(QString key) override;

 private:
  QString service_;
};

}  // namespace morvane
