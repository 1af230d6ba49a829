#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/account/device_registration.h"
#include "app/backend/api_client.h"

namespace morvane {

// The backend's calls on the account's devices, sessions, password and the
// account itself. Each throws the AppFailure of mapApiError for whatever went
// wrong, an answer of the wrong shape included (UnknownFailure).
class AccountApi {
 public:
  AccountApi(std::shared_ptr<ApiClient> client, ThisDeviceSources device);

  // GET /sessions: the items of a list body, or of an object's `data` (none
  // when that is absent or null); each item an object.
  QCoro::Task<std::vector<nlohmann::ordered_json>> fetchSessions();
  // GET /devices: the items of a list body, or of an object's `data`, which
  // must be a list; each item an object.
  QCoro::Task<std::vector<nlohmann::ordered_json>> fetchDevices();
  // POST /devices with this computer's name, fingerprint and platform. Never
  // fails: whatever goes wrong ends the registration silently.
  QCoro::Task<void> registerThisDevice();
  QCoro::Task<void> deleteDevice(QString id);
  QCoro::Task<void> deleteSession(QString id);
  QCoro::Task<void> deleteOtherSessions();
  QCoro::Task<void> changePassword(QString currentPassword, QString newPassword);
  QCoro::Task<void> deleteAccount(QString password);

 private:
  std::shared_ptr<ApiClient> client_;
  ThisDeviceSources device_;
};

}  // namespace morvane
