/*
 * Keeps a list of devices per account, where registering a known fingerprint refreshes the entry
 * in place and a new one is appended. Each method locks mutex_ for its whole run and hands out
 * copies, so callers hold nothing that a later change could touch.
 */
#include "testbed/backend/device_registry.h"

#include "testbed/backend/crypto.h"
#include "testbed/backend/utc_time.h"

namespace morvane::testbed {

DeviceRecord DeviceRegistry::registerDevice(const std::string& accountId, DeviceRegistration registration,
                                            const std::string& ipAddress, bool& created) {
  const std::lock_guard lock(mutex_);
  std::vector<DeviceRecord>& devices = devices_[accountId];
  // Read once, so a new device has equal createdAt and lastSeenAt.
  const std::string now = utcNow();
  for (DeviceRecord& device : devices) {
    if (device.registration.fingerprint == registration.fingerprint) {
      // Replaces the registration whole: an optional field left out this time is cleared. The id
      // and createdAt stay.
      device.registration = std::move(registration);
      device.lastIp = ipAddress;
      device.lastSeenAt = now;
      created = false;
      return device;
    }
  }
  devices.push_back(DeviceRecord{randomHex(12), std::move(registration), ipAddress, now, now});
  created = true;
  return devices.back();
}

std::vector<DeviceRecord> DeviceRegistry::devicesOf(const std::string& accountId) const {
  const std::lock_guard lock(mutex_);
  const auto found = devices_.find(accountId);
  // Uses find(), as operator[] would add an entry and isn't available in a const method.
  if (found == devices_.end()) return {};
  return found->second;
}

bool DeviceRegistry::remove(const std::string& accountId, const std::string& deviceId) {
  const std::lock_guard lock(mutex_);
  const auto found = devices_.find(accountId);
  if (found == devices_.end()) return false;
  return std::erase_if(found->second, [&](const DeviceRecord& device) { return device.id == deviceId; }) > 0;
}

void DeviceRegistry::removeAccount(const std::string& accountId) {
  const std::lock_guard lock(mutex_);
  devices_.erase(accountId);
}

}  // namespace morvane::testbed
