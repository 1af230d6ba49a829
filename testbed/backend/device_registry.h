#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace morvane::testbed {

// A registration as POST /devices receives it.
struct DeviceRegistration {
  std::string name;
  std::string fingerprint;
  std::string platform;
  std::optional<std::string> platformVersion;
  std::optional<std::string> appVersion;
  std::optional<std::string> pushToken;
  std::optional<std::string> pushProvider;
};

struct DeviceRecord {
  std::string id;
  DeviceRegistration registration;
  std::string lastIp;
  std::string createdAt;
  std::string lastSeenAt;
};

// The accounts' registered devices, one per fingerprint and account. Safe to
// use from the server's threads.
class DeviceRegistry {
 public:
  // The device with that fingerprint updated, or a new one; `created` says which.
  DeviceRecord registerDevice(const std::string& accountId, DeviceRegistration registration,
                              const std::string& ipAddress, bool& created);
  // Oldest first.
  std::vector<DeviceRecord> devicesOf(const std::string& accountId) const;
  // False when the account has no device of that id.
  bool remove(const std::string& accountId, const std::string& deviceId);
  void removeAccount(const std::string& accountId);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<DeviceRecord>> devices_;  // by account id, oldest first
};

}  // namespace morvane::testbed
