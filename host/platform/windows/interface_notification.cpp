/*
 * Passes the system's IP interface changes to a callback, with the adapter's details looked up for
 * each change. The system holds a raw pointer to a shared registration, which the returned object
 * owns; destroying that object stops delivery and cancels. The cancel waits for running callbacks,
 * so destruction from within the callback hands it to another thread.
 */
#include "host/platform/windows/interface_notification.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <netioapi.h>

#include <atomic>
#include <thread>

namespace morvane::host::platform {

namespace {

// Shared by the registration and the system's callbacks: it stays until the
// registration has been cancelled, which waits for a running callback.
struct Registration {
  InterfaceChangeCallback callback;
  void* context;
  HANDLE handle = nullptr;
  std::atomic<bool> delivering{true};
};

// The registration whose callback runs on this thread, null otherwise. Being per thread, it tells
// a destructor called inside the callback from one running beside it.
thread_local const Registration* callingBack = nullptr;

Adapter AdapterOf(const MIB_IPINTERFACE_ROW& row) {
  Adapter adapter;
  adapter.index = row.InterfaceIndex;
  adapter.luid = row.InterfaceLuid.Value;
  MIB_IF_ROW2 details{};
  details.InterfaceLuid = row.InterfaceLuid;
  // If the interface is already gone, the index and LUID are still reported and the other fields
  // keep their defaults.
  if (GetIfEntry2(&details) == NO_ERROR) {
    adapter.type = details.Type;
    adapter.friendlyName = std::u16string(reinterpret_cast<const char16_t*>(details.Alias));
    adapter.operUp = details.OperStatus == IfOperStatusUp;
  }
  return adapter;
}

void WINAPI OnChange(void* context, MIB_IPINTERFACE_ROW* row, MIB_NOTIFICATION_TYPE type) {
  auto* registration = static_cast<Registration*>(context);
  // Changes that arrive between the destructor's start and the end of the cancel are dropped.
  if (row == nullptr || !registration->delivering) return;
  callingBack = registration;
  registration->callback(registration->context, AdapterOf(*row), static_cast<InterfaceChangeKind>(type));
  callingBack = nullptr;
}

class WindowsInterfaceNotification final : public InterfaceNotification {
 public:
  explicit WindowsInterfaceNotification(std::shared_ptr<Registration> registration)
      : registration_(std::move(registration)) {}

  ~WindowsInterfaceNotification() override {
    registration_->delivering = false;
    // Compared by registration: a callback that destroys a different notification can cancel that
    // one directly, and on return none of its callbacks run any more.
    if (callingBack != registration_.get()) {
      CancelMibChangeNotify2(registration_->handle);
      return;
    }
    // The cancel waits for the running callback, this one: another thread
    // makes it once the callback has returned.
    std::thread([registration = registration_] { CancelMibChangeNotify2(registration->handle); }).detach();
  }

 private:
  std::shared_ptr<Registration> registration_;
};

}  // namespace

// A change may be delivered on another thread before this returns, so the context must be ready
// for use by then. It must also outlive the registration.
std::unique_ptr<InterfaceNotification> StartInterfaceNotifications(InterfaceChangeCallback callback, void* context) {
  auto registration = std::make_shared<Registration>(callback, context);
  if (NotifyIpInterfaceChange(AF_UNSPEC, OnChange, registration.get(), FALSE, &registration->handle) != NO_ERROR) {
    return nullptr;
  }
  return std::make_unique<WindowsInterfaceNotification>(std::move(registration));
}

}  // namespace morvane::host::platform
