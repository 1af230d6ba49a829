/*
 * Puts a result-based face on the account calls and turns raw JSON items into Session and Device
 * values. The list calls go through a private reader that fetches and converts, and apiResultOf
 * wraps that reader's task so that a thrown error becomes a failed result. The other account calls
 * wrap the API's task directly. Registration and the stored settings are passed through unwrapped,
 * so an exception from the settings reaches the caller.
 */
#include "app/account/account_repository.h"

#include <utility>

#include "app/backend/api_result_of.h"
#include "app/settings/stored_settings.h"

namespace morvane {

AccountRepository::AccountRepository(std::shared_ptr<AccountApi> api) : api_(std::move(api)) {}

// Conversion happens inside the task that apiResultOf wraps, so an item that fromJson rejects
// fails the whole list and is reported like a failed request. After the wait only local values are
// used.
QCoro::Task<std::vector<Session>> AccountRepository::readSessions() {
  const auto items = co_await api_->fetchSessions();
  std::vector<Session> sessions;
  sessions.reserve(items.size());
  for (const auto& item : items) sessions.push_back(Session::fromJson(item));
  co_return sessions;
}

QCoro::Task<std::vector<Device>> AccountRepository::readDevices() {
  const auto items = co_await api_->fetchDevices();
  std::vector<Device> devices;
  devices.reserve(items.size());
  for (const auto& item : items) devices.push_back(Device::fromJson(item));
  co_return devices;
}

QCoro::Task<ApiResult<std::vector<Session>>> AccountRepository::listSessions() { return apiResultOf(readSessions()); }

QCoro::Task<ApiResult<std::vector<Device>>> AccountRepository::listDevices() { return apiResultOf(readDevices()); }

QCoro::Task<ApiResult<>> AccountRepository::removeDevice(QString id) {
  return apiResultOf(api_->deleteDevice(std::move(id)));
}

QCoro::Task<ApiResult<>> AccountRepository::revokeSession(QString id) {
  return apiResultOf(api_->deleteSession(std::move(id)));
}

QCoro::Task<ApiResult<>> AccountRepository::signOutOtherSessions() { return apiResultOf(api_->deleteOtherSessions()); }

QCoro::Task<ApiResult<>> AccountRepository::changePassword(QString currentPassword, QString newPassword) {
  return apiResultOf(api_->changePassword(std::move(currentPassword), std::move(newPassword)));
}

QCoro::Task<ApiResult<>> AccountRepository::deleteAccount(QString password) {
  return apiResultOf(api_->deleteAccount(std::move(password)));
}

// There is no result to inspect, as the API's registration already swallows its failures.
QCoro::Task<void> AccountRepository::registerThisDevice() { return api_->registerThisDevice(); }

// The namespace must be spelled out: the bare name would find this member function first and call
// itself without end.
QCoro::Task<AppSettings> AccountRepository::readStoredSettings() { return morvane::readStoredSettings(); }

QCoro::Task<void> AccountRepository::saveSettings(AppSettings settings) {
  // Qualified for the same reason as in readStoredSettings.
  return morvane::saveSettings(std::move(settings));
}

}  // namespace morvane
