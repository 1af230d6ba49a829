/*
 * Wraps the system network so that a test can see how often code under test reads adapters, reads
 * the route table or deletes routes. Calls are passed on unchanged and act on the real system, and
 * a counter goes up before its call, so failed ones count too.
 */
#pragma once

#include <atomic>

#include "host/platform/network.h"

namespace morvane::host::testing {

// The system's network, counting what is asked of it.
class CountingNetwork : public platform::Network {
 public:
  std::vector<platform::Adapter> Adapters() override {
    ++adapterReads;
    return system_.Adapters();
  }
  // Passed through without a count, like the row read and the change notification below.
  std::optional<std::uint32_t> BestInterface(std::string_view ipv4Address) override {
    return system_.BestInterface(ipv4Address);
  }
  std::optional<platform::InterfaceRow> ReadInterfaceRow(std::uint64_t luid) override {
    return system_.ReadInterfaceRow(luid);
  }
  std::optional<std::vector<platform::RouteRow>> ForwardTable() override {
    ++tableReads;
    return system_.ForwardTable();
  }
  bool DeleteRoute(const platform::RouteRow& row) override {
    ++deletions;
    return system_.DeleteRoute(row);
  }
  std::unique_ptr<platform::InterfaceNotification> NotifyInterfaceChange(platform::InterfaceChangeCallback callback,
                                                                         void* context) override {
    return system_.NotifyInterfaceChange(callback, context);
  }

  // Atomic, so a test can read the counters while other threads use the network.
  std::atomic<int> adapterReads{0};
  std::atomic<int> tableReads{0};
  std::atomic<int> deletions{0};

 private:
  platform::Network& system_ = platform::SystemNetwork();
};

}  // namespace morvane::host::testing
