#pragma once

#include <QCoroTask>
#include <memory>
#include <string>
#include <vector>

namespace toolkit {

// What a desktop system tells about itself.
struct DesktopDetails {
  std::string platform;  // "windows" or "linux"
  std::string computerName;
  // Windows: the build number; Linux: the system's name and version.
  std::string systemVersion;
};

// The platform's device information.
class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  // The system features the device reports; throws PlatformUnsupportedError
  // where the platform has no such list.
  virtual QCoro::Task<std::vector<std::string>> systemFeatures() = 0;
  // This computer's name and system; throws PlatformUnsupportedError where
  // the system does not tell, as this default does.
  virtual QCoro::Task<DesktopDetails> desktopDetails();
};

// This platform's device information; tests may put a fake in its place.
DeviceInfo& deviceInfo();
void setDeviceInfo(std::shared_ptr<DeviceInfo> info);

}  // namespace toolkit
