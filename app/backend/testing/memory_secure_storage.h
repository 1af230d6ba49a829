#pragma once

#include <QMap>
#include <QString>

#include "app/backend/secure_storage.h"

namespace morvane {

// A secure store in memory for tests. While failing, every operation throws
// SecureStorageError and changes nothing.
class MemorySecureStorage : public SecureStorage {
 public:
  QCoro::Task<std::optional<QString>> read(QString key) override;
  QCoro::Task<void> write(QString key, QString value) override;
  QCoro::Task<void> remove(QString key) override;

  void setFailing(bool failing) { failing_ = failing; }
  const QMap<QString, QString>& entries() const { return entries_; }
  QMap<QString, QString>& entries() { return entries_; }

 private:
  void failIfAsked() const;

  QMap<QString, QString> entries_;
  bool failing_ = false;
};

}  // namespace morvane
