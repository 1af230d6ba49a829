#pragma once

#include <memory>

#include "host/platform/network.h"

namespace morvane::host::platform {

// NotifyIpInterfaceChange for both address families, without the initial
// notification; none when the system takes no registration.
std::unique_ptr<InterfaceNotification> StartInterfaceNotifications(InterfaceChangeCallback callback, void* context);

}  // namespace morvane::host::platform
