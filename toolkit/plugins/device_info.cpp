#include "toolkit/plugins/device_info.h"

#include "toolkit/plugins/platform_unsupported_error.h"
#include "toolkit/plugins/replaceable_instance.h"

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

using Instance = ReplaceableInstance<DeviceInfo, DesktopDeviceInfo>;

}  // namespace

DeviceInfo& deviceInfo() { return Instance::get(); }

void setDeviceInfo(std::shared_ptr<DeviceInfo> info) { Instance::replace(std::move(info)); }

}  // namespace toolkit
