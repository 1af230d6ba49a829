#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <vector>

#include "app/account/account_api.h"
#include "app/account/device.h"
#include "app/account/session.h"
#include "app/backend/api_result.h"
#include "app/settings/app_settings.h"

namespace morvane {

// The account's devices, sessions, password and deletion as results, and
// the stored settings. A thrown AppFailure becomes its FailureResult,
// anything else (a malformed list item) an UnknownFailure.
class AccountRepository {
 public:
  explicit AccountRepository(std::shared_ptr<AccountApi> api);

  // In the order received.
  QCoro::Task<ApiResult<std::vector<Session>>> listSessions();
  QCoro::Task<ApiResult<std::vector<Device>>> listDevices();
  QCoro::Task<ApiResult<>> removeDevice(QString id);
  QCoro::Task<ApiResult<>> revokeSession(QString id);
  QCoro::Task<ApiResult<>> signOutOtherSessions();
  QCoro::Task<ApiResult<>> changePassword(QString currentPassword, QString newPassword);
  QCoro::Task<ApiResult<>> deleteAccount(QString password);
  // Never fails.
  QCoro::Task<void> registerThisDevice();

  // The stored settings; both throw PreferencesError as their store does.
  QCoro::Task<AppSettings> readStoredSettings();
  QCoro::Task<void> saveSettings(AppSettings settings);

 private:
  QCoro::Task<std::vector<Session>> readSessions();
  QCoro::Task<std::vector<Device>> readDevices();

  std::shared_ptr<AccountApi> api_;
};

}  // namespace morvane
