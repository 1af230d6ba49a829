/*
 * Answers questions about the computer through one replaceable instance, which deviceInfo() hands
 * out and setDeviceInfo() swaps; the built-in one combines the host name with the os-release name.
 */
#include "toolkit/plugins/device_info.h"

#include <QSysInfo>

#include "toolkit/plugins/os_release.h"
#include "toolkit/plugins/platform_unsupported_error.h"
#include "toolkit/plugins/replaceable_instance.h"

namespace toolkit {
namespace {

// Desktop systems report no feature list of this kind.
class DesktopDeviceInfo final : public DeviceInfo {
 public:
  QCoro::Task<std::vector<std::string>> systemFeatures() override {
    throw PlatformUnsupportedError("system features are not available on this platform");
    // Never reached, but a co_return makes this a coroutine, so the throw above surfaces when the
    // task is awaited, not at the call.
    co_return {};
  }

  // The host name and the os-release name of the system.
  QCoro::Task<DesktopDetails> desktopDetails() override {
    const std::string hostName = QSysInfo::machineHostName().toStdString();
    // An empty host name becomes an error; the system's name needs no such check, as
    // linuxSystemName() falls back to "Linux".
    if (hostName.empty()) throw PlatformUnsupportedError("this computer has no host name");
    co_return DesktopDetails{"linux", hostName, linuxSystemName()};
  }
};

using DeviceInfoInstance = ReplaceableInstance<DeviceInfo, DesktopDeviceInfo>;

}  // namespace

QCoro::Task<DesktopDetails> DeviceInfo::desktopDetails() {
  throw PlatformUnsupportedError("this platform tells nothing about the computer");
  co_return {};
}

DeviceInfo& deviceInfo() { return DeviceInfoInstance::get(); }

void setDeviceInfo(std::shared_ptr<DeviceInfo> info) { DeviceInfoInstance::replace(std::move(info)); }

}  // namespace toolkit
