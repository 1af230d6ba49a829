#pragma once

#include <memory>

#include "host/platform/network.h"

namespace morvane::host::platform {

// Listens to the kernel's link notifications of the calling thread's network
// namespace on a thread of its own and passes each interface change on, as
// interface_events.h classifies it. None when the kernel takes no listener.
std::unique_ptr<InterfaceNotification> StartInterfaceNotifications(InterfaceChangeCallback callback, void* context);

}  // namespace morvane::host::platform
