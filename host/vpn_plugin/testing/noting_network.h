#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <vector>

#include "host/platform/network.h"

namespace morvane::host::testing {

// The system's network, whose interface notifications are noted once their
// receiver is done with them: when a test sees one noted, the receiver has
// finished with it and with every notification before it (a reconnect it
// set off included).
class NotingNetwork final : public platform::Network {
 public:
  std::unique_ptr<platform::InterfaceNotification> NotifyInterfaceChange(platform::InterfaceChangeCallback callback,
                                                                         void* context) override {
    callback_ = callback;
    context_ = context;
    return system_.NotifyInterfaceChange(&NotingNetwork::Pass, this);
  }

  // Waits until a change of this kind to the interface `name` was noted.
  bool WaitFor(std::u16string_view name, platform::InterfaceChangeKind kind,
               std::chrono::seconds patience = std::chrono::seconds(60)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, patience, [&] {
      return std::any_of(noted_.begin(), noted_.end(), [&](const Noted& n) { return n.name == name && n.kind == kind; });
    });
  }

  struct Noted {
    std::u16string name;
    std::uint32_t type = 0;
    platform::InterfaceChangeKind kind = platform::InterfaceChangeKind::ParameterChange;
  };

  // Every notification noted so far, in order.
  std::vector<Noted> noted() const {
    const std::lock_guard lock(mutex_);
    return noted_;
  }

  std::vector<platform::Adapter> Adapters() override { return system_.Adapters(); }
  std::optional<std::uint32_t> BestInterface(std::string_view address) override { return system_.BestInterface(address); }
  std::optional<platform::InterfaceRow> ReadInterfaceRow(std::uint64_t luid) override {
    return system_.ReadInterfaceRow(luid);
  }
  std::optional<std::vector<platform::RouteRow>> ForwardTable() override { return system_.ForwardTable(); }
  bool DeleteRoute(const platform::RouteRow& row) override { return system_.DeleteRoute(row); }

 private:
  static void Pass(void* context, const platform::Adapter& row, platform::InterfaceChangeKind kind) {
    auto& self = *static_cast<NotingNetwork*>(context);
    self.callback_(self.context_, row, kind);
    {
      const std::lock_guard lock(self.mutex_);
      self.noted_.push_back({row.friendlyName, row.type, kind});
    }
    self.changed_.notify_all();
  }

  platform::Network& system_ = platform::SystemNetwork();
  platform::InterfaceChangeCallback callback_ = nullptr;
  void* context_ = nullptr;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Noted> noted_;
};

}  // namespace morvane::host::testing
