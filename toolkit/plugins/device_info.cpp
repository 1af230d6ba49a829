#include "toolkit/plugins/device_info.h"

#include "toolkit/plugins/platform_unsupported_error.h"

namespace toolkit {
namespace {

// Desktop systems report no feature list of this kind.
class DesktopDeviceInfo final : public DeviceInfo {
 public:
  QCoro::Task<std::vector<std::string>> systemFeatures() override {
    throw PlatformUnsupportedError("system features are not available on this platform");
    co_return {};
  }
};

std::shared_ptr<DeviceInfo>& current() {
  static std::shared_ptr<DeviceInfo> info = std::make_shared<DesktopDeviceInfo>();
  return info;
}

}  // namespace

DeviceInfo& deviceInfo() { return *current(); }

void setDeviceInfo(std::shared_ptr<DeviceInfo> info) {
  current() = info ? std::move(info) : std::make_shared<DesktopDeviceInfo>();
}

}  // namespace toolkit
