#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/platform/network.h"

namespace morvane::host {

// Tells the plug-in when the machine's network changed: an interface was
// added or changed its parameters. The tunnel adapter's own coming and going
// is no such change: passed on, a disconnect would reconnect at once.
class NetworkWatcher {
 public:
  explicit NetworkWatcher(std::u16string tunnelName, platform::Network& network = platform::SystemNetwork());
  // Stops, then lets go of the callback.
  ~NetworkWatcher();
  NetworkWatcher(const NetworkWatcher&) = delete;
  NetworkWatcher& operator=(const NetworkWatcher&) = delete;

  // Replaces an earlier registration and callback. The callback runs on the
  // notifications' own thread, once per notification passed on.
  void Start(std::function<void()> callback);
  // Waits for a callback that is running: never call it while holding
  // anything that callback waits for.
  void Stop();

  // The function the system calls; `context` is the watcher.
  static void OnInterfaceChange(void* context, const platform::Adapter& row, platform::InterfaceChangeKind kind);

 private:
  std::unique_ptr<platform::InterfaceNotification> notificationHandle_;
  std::function<void()> callback_;
  const std::u16string tunnelName_;
  platform::Network& network_;
};

}  // namespace morvane::host
