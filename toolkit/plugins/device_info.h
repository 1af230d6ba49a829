#pragma once

#include <QCoroTask>
#include <memory>
#include <string>
#include <vector>

namespace toolkit {

// The platform's device information.
class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  // The system features the device reports; throws PlatformUnsupportedError
  // where the platform has no such list.
  virtual QCoro::Task<std::vector<std::string>> systemFeatures() = 0;
};

// This platform's device information; tests may put a fake in its place.
DeviceInfo& deviceInfo();
void setDeviceInfo(std::shared_ptr<DeviceInfo> info);

}  // namespace toolkit
