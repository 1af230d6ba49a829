/*
 * Checks the system's network calls against the live machine, with the adapter list as the
 * reference. Best-interface answers are matched to it by index, interface rows and forward-table
 * routes by LUID. The expectations are therefore about agreement between calls, not about fixed
 * adapters or addresses. Cases that need a tunnel adapter or administrator rights are skipped with
 * their reason, and name lookup is tested at the end.
 */
#include "host/platform/network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace morvane::host::platform {
namespace {

TEST(WindowsNetworkTest, TheAdapterListNamesEachAdapterWithALuidAndAType) {
  const std::vector<Adapter> adapters = SystemNetwork().Adapters();
  ASSERT_FALSE(adapters.empty());
  for (const Adapter& adapter : adapters) {
    EXPECT_NE(adapter.luid, 0u);
    // Windows gives no interface the index 0; it stands for "unspecified" in its calls.
    EXPECT_NE(adapter.index, 0u);
    EXPECT_NE(adapter.type, 0u);
  }
}

TEST(WindowsNetworkTest, TheBestInterfaceForALoopbackAddressIsOneOfTheAdapters) {
  const std::optional<std::uint32_t> index = SystemNetwork().BestInterface("127.0.0.1");
  ASSERT_TRUE(index);
  const std::vector<Adapter> adapters = SystemNetwork().Adapters();
  const auto adapter =
      std::find_if(adapters.begin(), adapters.end(), [&](const Adapter& each) { return each.index == *index; });
  // Windows answers with the loopback adapter; Wine picks from the main
  // routing table, which has no loopback route, and answers with the
  // default route's adapter. Either is an adapter of the list.
  EXPECT_NE(adapter, adapters.end()) << *index;
}

TEST(WindowsNetworkTest, TheLoopbackAdapterIsListedWithItsType) {
  const std::vector<Adapter> adapters = SystemNetwork().Adapters();
  EXPECT_TRUE(std::any_of(adapters.begin(), adapters.end(), [](const Adapter& adapter) {
    return adapter.type == kInterfaceTypeLoopback && adapter.operUp && !adapter.friendlyName.empty();
  }));
}

TEST(WindowsNetworkTest, NoBestInterfaceForTextThatIsNoAddress) {
  // A host name is not looked up, and a shortened address is not filled up: older parsers such as
  // inet_addr read "10.0.0" as 10.0.0.0.
  EXPECT_EQ(SystemNetwork().BestInterface("localhost"), std::nullopt);
  EXPECT_EQ(SystemNetwork().BestInterface("10.0.0"), std::nullopt);
}

TEST(WindowsNetworkTest, EveryAdaptersRowCanBeReadByItsLuid) {
  for (const Adapter& adapter : SystemNetwork().Adapters()) {
    // This is a second reading after the list was taken, so an adapter that goes up or down in
    // between would fail the comparison below.
    const std::optional<InterfaceRow> row = SystemNetwork().ReadInterfaceRow(adapter.luid);
    ASSERT_TRUE(row) << adapter.luid;
    EXPECT_EQ(row->operUp, adapter.operUp);
  }
  // A LUID that no adapter is expected to have must give nothing, not a row of default values.
  EXPECT_EQ(SystemNetwork().ReadInterfaceRow(0x7fff'0000'0000'0001), std::nullopt);
}

TEST(WindowsNetworkTest, TheForwardTableNamesInterfacesOfTheAdapterList) {
  const std::optional<std::vector<RouteRow>> routes = SystemNetwork().ForwardTable();
  ASSERT_TRUE(routes);
  const std::vector<Adapter> adapters = SystemNetwork().Adapters();
  for (const RouteRow& route : *routes) {
    EXPECT_FALSE(route.native.empty());
    // The bound depends on the family: a prefix length of 64 passes for IPv6 and fails for IPv4.
    EXPECT_LE(route.prefixLength, route.family == AddressFamily::Ipv4 ? 32 : 128);
    EXPECT_TRUE(std::any_of(adapters.begin(), adapters.end(),
                            [&](const Adapter& adapter) { return adapter.luid == route.interfaceLuid; }))
        << route.interfaceIndex;
  }
}

TEST(WindowsNetworkTest, ARouteThatIsNoNativeRowIsNotDeleted) {
  EXPECT_FALSE(SystemNetwork().DeleteRoute(RouteRow{}));
}

TEST(WindowsNetworkTest, DeletingRoutesOfATunnelAdapter) {
  GTEST_SKIP() << "needs a WinTUN adapter of the test's own and administrator rights; Wine has neither";
}

// The context is the pointer handed over at registration. The counter is atomic because the system
// may call from a thread other than the test's.
void CountChange(void* context, const Adapter&, InterfaceChangeKind) {
  static_cast<std::atomic<int>*>(context)->fetch_add(1);
}

TEST(WindowsNetworkTest, ARegistrationForInterfaceChangesIsTakenAndCancelled) {
  std::atomic<int> changes{0};
  std::unique_ptr<InterfaceNotification> registration = SystemNetwork().NotifyInterfaceChange(CountChange, &changes);
  ASSERT_NE(registration, nullptr);
  // Cancelled while the counter still exists, because the registration was given a pointer to it.
  registration.reset();
  EXPECT_EQ(changes, 0) << "no initial notification";
}

TEST(WindowsNetworkTest, AnInterfaceChangeIsDelivered) {
  GTEST_SKIP() << "Wine's NotifyIpInterfaceChange registers but never calls back, and no adapter can be added "
                  "without administrator rights";
}

TEST(WindowsNameLookupTest, LocalhostResolvesToLoopback) {
  const std::vector<std::string> addresses = ResolveIpv4("localhost");
  EXPECT_NE(std::find(addresses.begin(), addresses.end(), "127.0.0.1"), addresses.end());
  EXPECT_EQ(ResolveIpv4("127.0.0.9"), (std::vector<std::string>{"127.0.0.9"}));
  // The top-level name "invalid" is reserved and never resolves; a failed lookup shows as an empty
  // list.
  EXPECT_TRUE(ResolveIpv4("no-such-host.invalid").empty());
}

}  // namespace
}  // namespace morvane::host::platform
