/*
 * Narrows the system's interface notifications to those worth a callback. Start registers the
 * static OnInterfaceChange with this object as its context, so the watcher must outlive the
 * registration; Start and the destructor therefore go through Stop before they touch the callback.
 */
#include "host/vpn_plugin/network_watcher.h"

#include "host/vpn_plugin/network_routes.h"

namespace morvane::host {

NetworkWatcher::NetworkWatcher(std::u16string tunnelName, platform::Network& network)
    : tunnelName_(std::move(tunnelName)), network_(network) {}

NetworkWatcher::~NetworkWatcher() {
  Stop();
  callback_ = nullptr;
}

void NetworkWatcher::Start(std::function<void()> callback) {
  // With no registration left, no notification thread reads the callback
  // while it is replaced.
  Stop();
  callback_ = std::move(callback);
  // Registered last, since a notification may come at once and would be dropped while callback_ is
  // still empty.
  notificationHandle_ = network_.NotifyInterfaceChange(&NetworkWatcher::OnInterfaceChange, this);
}

void NetworkWatcher::Stop() { notificationHandle_.reset(); }

void NetworkWatcher::OnInterfaceChange(void* context, const platform::Adapter& row, platform::InterfaceChangeKind kind) {
  const auto* watcher = static_cast<const NetworkWatcher*>(context);
  if (watcher == nullptr || !watcher->callback_) return;
  if (kind != platform::InterfaceChangeKind::ParameterChange && kind != platform::InterfaceChangeKind::Added) return;
  if (IsTunnelAdapter(row, watcher->tunnelName_)) return;
  watcher->callback_();
}

}  // namespace morvane::host
