/*
 * Checks which interface notifications reach a watcher's callback. The tests on NetworkWatcherTest
 * make real changes with RunIp and wait on a NotingNetwork until the change has been noted before
 * they compare counts. The table test needs no system: it calls OnInterfaceChange directly with
 * made-up adapters, over a network that registers nothing.
 */
#include "host/vpn_plugin/network_watcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "host/platform/testing/network_namespace_test.h"
#include "host/platform/testing/test_patience.h"
#include "host/vpn_plugin/config_rewrite/tun_settings.h"
#include "host/vpn_plugin/network_routes.h"
#include "host/vpn_plugin/testing/noting_network.h"
#include "host/vpn_plugin/testing/running_core.h"

namespace morvane::host {
namespace {

using namespace std::chrono_literals;
using platform::InterfaceChangeKind;
using testing::RunIp;

using testing::kPatience;
const std::u16string kAdapterName = TunSettings{}.interfaceName;

using testing::NotingNetwork;
using Noted = NotingNetwork::Noted;

// Takes no registrations: the cases are handed to the watcher directly.
class NoNotifications final : public platform::Network {
 public:
  std::vector<platform::Adapter> Adapters() override { return {}; }
  std::optional<std::uint32_t> BestInterface(std::string_view) override { return std::nullopt; }
  std::optional<platform::InterfaceRow> ReadInterfaceRow(std::uint64_t) override { return std::nullopt; }
  std::optional<std::vector<platform::RouteRow>> ForwardTable() override { return std::nullopt; }
  bool DeleteRoute(const platform::RouteRow&) override { return false; }
  // The null handle is enough for the watcher: it only stores the handle and resets it, and
  // resetting a null one does nothing.
  std::unique_ptr<platform::InterfaceNotification> NotifyInterfaceChange(platform::InterfaceChangeCallback, void*) override {
    return nullptr;
  }
};

// Restates the filter of OnInterfaceChange for a noted notification, so a change to the kinds
// passed on there belongs here too. The adapter is rebuilt from name and type alone; its other
// fields keep their defaults.
bool IsPassedOn(const Noted& noted) {
  platform::Adapter row;
  row.friendlyName = noted.name;
  row.type = noted.type;
  return (noted.kind == InterfaceChangeKind::Added || noted.kind == InterfaceChangeKind::ParameterChange) &&
         !IsTunnelAdapter(row, kAdapterName);
}

class NetworkWatcherTest : public testing::NetworkNamespaceTest {};

// The count is followed step by step: two for the pair, one for the new MTU, then nothing more for
// the removals or for the tunnel's whole life.
TEST_F(NetworkWatcherTest, AddedAndChangedInterfacesCallBackRemovedOnesAndTheTunnelsOwnDoNot) {
  NotingNetwork network;
  NetworkWatcher watcher(kAdapterName, network);
  std::atomic<int> calls{0};
  // The callback runs on the notification thread while the test reads the count, hence the atomic.
  watcher.Start([&calls] { ++calls; });

  ASSERT_TRUE(RunIp({"link", "add", "mvw0", "type", "veth", "peer", "name", "mvw1"}));
  ASSERT_TRUE(network.WaitFor(u"mvw0", InterfaceChangeKind::Added));
  // Both ends of a veth pair are interfaces of their own, so one command gives two calls.
  ASSERT_TRUE(network.WaitFor(u"mvw1", InterfaceChangeKind::Added));
  EXPECT_EQ(calls, 2);

  ASSERT_TRUE(RunIp({"link", "set", "mvw0", "mtu", "1400"}));
  ASSERT_TRUE(network.WaitFor(u"mvw0", InterfaceChangeKind::ParameterChange));
  EXPECT_EQ(calls, 3);

  ASSERT_TRUE(RunIp({"link", "del", "mvw0"}));
  ASSERT_TRUE(network.WaitFor(u"mvw0", InterfaceChangeKind::Deleted));
  // Deleting one end takes its peer along. Both removals are awaited, so a call wrongly made for
  // either would show in the count.
  ASSERT_TRUE(network.WaitFor(u"mvw1", InterfaceChangeKind::Deleted));
  EXPECT_EQ(calls, 3);

  {
    testing::RunningCore core;
    ASSERT_TRUE(core.WaitUntilUp(kPatience));
    ASSERT_TRUE(core.Stop(kPatience));
  }
  // The removal is the last thing the adapter does, so once it is noted the earlier tunnel
  // notifications have come as well.
  ASSERT_TRUE(network.WaitFor(u"MorvaneVPN", InterfaceChangeKind::Deleted));
  EXPECT_EQ(calls, 3);

  // The tunnel's adapter did come, change and go: the watcher left it out.
  const std::vector<Noted> noted = network.noted();
  const auto tunnel = [](InterfaceChangeKind kind) {
    return [kind](const Noted& n) { return n.name == u"MorvaneVPN" && n.kind == kind; };
  };
  EXPECT_TRUE(std::any_of(noted.begin(), noted.end(), tunnel(InterfaceChangeKind::Added)));
  EXPECT_TRUE(std::any_of(noted.begin(), noted.end(), tunnel(InterfaceChangeKind::ParameterChange)));
  // Recounts everything noted by the same rule, which also catches a call that the fixed numbers
  // above would miss between two steps.
  EXPECT_EQ(calls, std::count_if(noted.begin(), noted.end(), IsPassedOn));
}

// Both callbacks count separately, so a registration left over from the first Start would show in
// the first counter.
TEST_F(NetworkWatcherTest, StartReplacesTheCallbackAndStopEndsTheCalls) {
  NotingNetwork network;
  NetworkWatcher watcher(kAdapterName, network);
  std::atomic<int> first{0};
  std::atomic<int> second{0};
  watcher.Start([&first] { ++first; });
  watcher.Start([&second] { ++second; });
  ASSERT_TRUE(RunIp({"link", "add", "mvs0", "type", "veth", "peer", "name", "mvs1"}));
  ASSERT_TRUE(network.WaitFor(u"mvs0", InterfaceChangeKind::Added));
  ASSERT_TRUE(network.WaitFor(u"mvs1", InterfaceChangeKind::Added));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);

  watcher.Stop();
  // The second Stop finds no registration and must change nothing.
  watcher.Stop();
  // A stopped watcher gives no sign to wait for. This second network, with its own registration,
  // shows when the MTU change has been delivered, and only then is the old count compared.
  NotingNetwork marker;
  NetworkWatcher markerWatcher(kAdapterName, marker);
  markerWatcher.Start([] {});
  ASSERT_TRUE(RunIp({"link", "set", "mvs0", "mtu", "1300"}));
  ASSERT_TRUE(marker.WaitFor(u"mvs0", InterfaceChangeKind::ParameterChange));
  EXPECT_EQ(second, 2);
}

TEST(OnInterfaceChangeTest, PassesOnAddedAndChangedInterfacesOtherThanTheTunnel) {
  struct Case {
    std::uint32_t type;
    std::u16string name;
    InterfaceChangeKind kind;
    bool called;
  };
  const Case cases[] = {
      {platform::kInterfaceTypeEthernet, u"eth0", InterfaceChangeKind::ParameterChange, true},
      {platform::kInterfaceTypeEthernet, u"eth0", InterfaceChangeKind::Added, true},
      {platform::kInterfaceTypeEthernet, u"eth0", InterfaceChangeKind::Deleted, false},
      {platform::kInterfaceTypeEthernet, u"eth0", InterfaceChangeKind::Initial, false},
      {platform::kInterfaceTypeVirtual, u"MorvaneVPN", InterfaceChangeKind::ParameterChange, false},
      {platform::kInterfaceTypeVirtual, u"MorvaneVPN", InterfaceChangeKind::Added, false},
      // Another VPN's virtual adapter is a change like any other.
      {platform::kInterfaceTypeVirtual, u"tun0", InterfaceChangeKind::Added, true},
      {platform::kInterfaceTypeEthernet, u"MorvaneVPN", InterfaceChangeKind::Added, true},
  };
  int calls = 0;
  NoNotifications network;
  NetworkWatcher watcher(kAdapterName, network);
  watcher.Start([&calls] { ++calls; });
  for (const Case& c : cases) {
    platform::Adapter row;
    row.type = c.type;
    row.friendlyName = c.name;
    // Each case is judged by its own difference: the first two cases raise the count from 0 to 1
    // and from 1 to 2, and both give 1.
    const int before = calls;
    NetworkWatcher::OnInterfaceChange(&watcher, row, c.kind);
    EXPECT_EQ(calls - before, c.called ? 1 : 0) << static_cast<int>(c.kind);
  }
  // The last two calls pass by returning quietly. A null context must not be dereferenced, and a
  // watcher never started has an empty std::function, which would throw if called.
  NetworkWatcher::OnInterfaceChange(nullptr, platform::Adapter{}, InterfaceChangeKind::Added);
  NetworkWatcher idle(kAdapterName, network);
  NetworkWatcher::OnInterfaceChange(&idle, platform::Adapter{}, InterfaceChangeKind::Added);
}

}  // namespace
}  // namespace morvane::host
