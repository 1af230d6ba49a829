/*
 * Checks adapter recognition and route choice on hand-made tables, then the functions that ask the
 * system, in a network namespace with real links and routes. The fixture answers name lookups from
 * a stub, and tests that need a reachable server start one through StartServer. RunningCore brings
 * up the tunnel adapter, while TestTunDevice and RunIp add other adapters and routes around it.
 * CountingNetwork is passed in where a test must also know how often the system was read or
 * changed.
 */
#include "host/vpn_plugin/network_routes.h"

#include <arpa/inet.h>
#include <net/if.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <thread>

#include "host/platform/testing/network_namespace_test.h"
#include "host/platform/testing/test_patience.h"
#include "host/platform/testing/test_tun_device.h"
#include "host/vpn_plugin/config_rewrite/tun_settings.h"
#include "host/vpn_plugin/config_rewrite/tunnel_config.h"
#include "host/vpn_plugin/config_rewrite/utf16_to_utf8.h"
#include "host/vpn_plugin/latency_probe.h"
#include "host/vpn_plugin/testing/counting_network.h"
#include "host/vpn_plugin/testing/dns_stub.h"
#include "host/vpn_plugin/testing/remote_server.h"
#include "host/vpn_plugin/testing/running_core.h"
#include "testbed/tunnel_core/testing/sample_config.h"

namespace morvane::host {
namespace {

using namespace std::chrono_literals;
using platform::Adapter;
using platform::AddressFamily;
using platform::RouteRow;
using testing::RemoteServer;
using testing::RunIp;

using testing::kPatience;
// Taken from the settings' default, which the names spelled out as "MorvaneVPN" in the tests rely
// on.
const std::u16string kTunnelName = TunSettings{}.interfaceName;

// Matches the whole name and its case, unlike IsTunnelAdapter, so a test can pick "morvanevpn1"
// out of several adapters with the same beginning.
std::optional<Adapter> FindAdapter(std::u16string_view name) {
  for (const Adapter& adapter : platform::SystemNetwork().Adapters()) {
    if (adapter.friendlyName == name) return adapter;
  }
  return std::nullopt;
}

// The kernel reports a new link's carrier a moment after it was raised.
bool AwaitOperationallyUp(std::u16string_view name) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    // Read anew in each round, because an Adapter is a copy that keeps the state it was read with.
    const std::optional<Adapter> adapter = FindAdapter(name);
    if (adapter && adapter->operUp) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
}

// An IPv4 address fills only the first four of the 16 bytes. The rest stay zero here, and a row
// has to have zeros there too, as the whole array is compared.
std::vector<RouteRow> RoutesTo(const std::vector<RouteRow>& table, const char* destination, std::uint8_t prefixLength) {
  std::array<std::uint8_t, 16> bytes{};
  inet_pton(AF_INET, destination, bytes.data());
  std::vector<RouteRow> found;
  for (const RouteRow& row : table) {
    if (row.family == AddressFamily::Ipv4 && row.destination == bytes && row.prefixLength == prefixLength) found.push_back(row);
  }
  return found;
}

Adapter MakeAdapter(std::uint32_t index, std::uint32_t type, std::u16string name, bool up) {
  Adapter adapter;
  adapter.index = index;
  // The index sits in the low 32 bits, clear of the type, so adapters with different indexes get
  // different LUIDs.
  adapter.luid = (std::uint64_t{type} << 48) | index;
  adapter.type = type;
  adapter.friendlyName = std::move(name);
  adapter.operUp = up;
  return adapter;
}

// Leaves interfaceLuid unset, which is enough for PhysicalInterfaceFor: it ties routes to adapters
// by index.
RouteRow MakeRoute(const char* destination, std::uint8_t prefixLength, std::uint32_t index, std::uint32_t metric = 0,
                   AddressFamily family = AddressFamily::Ipv4) {
  RouteRow row;
  row.family = family;
  inet_pton(family == AddressFamily::Ipv4 ? AF_INET : AF_INET6, destination, row.destination.data());
  row.prefixLength = prefixLength;
  row.interfaceIndex = index;
  row.metric = metric;
  return row;
}

TEST(IsTunnelAdapterTest, IsTheVirtualTypeWithANameThatBeginsWithTheTunnelsInAnyCase) {
  struct Case {
    std::uint32_t type;
    std::u16string name;
    bool tunnel;
  };
  // Each false row breaks one condition: a name one letter short, the tunnel's name not at the
  // start, an empty name, or the right name on another type. "MORVANEVPN-2" passes because only
  // the beginning is compared.
  const Case cases[] = {
      {platform::kInterfaceTypeVirtual, u"MorvaneVPN", true},
      {platform::kInterfaceTypeVirtual, u"morvanevpn", true},
      {platform::kInterfaceTypeVirtual, u"MORVANEVPN-2", true},
      {platform::kInterfaceTypeVirtual, u"MorvaneVP", false},
      {platform::kInterfaceTypeVirtual, u"xMorvaneVPN", false},
      {platform::kInterfaceTypeVirtual, u"", false},
      {platform::kInterfaceTypeEthernet, u"MorvaneVPN", false},
      {platform::kInterfaceTypeOther, u"MorvaneVPN", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsTunnelAdapter(MakeAdapter(3, c.type, c.name, true), kTunnelName), c.tunnel) << Utf16ToUtf8(c.name);
  }
}

TEST(PhysicalInterfaceForTest, TheLongestMatchThroughAnAdapterThatIsUpAndNotTheTunnelWins) {
  // Adapters 2 and 3 are the ones the rows may choose. Adapter 4 is down, 9 is the tunnel, and
  // index 77, used by one route below, is left out of this list.
  const std::vector<Adapter> adapters = {
      MakeAdapter(1, platform::kInterfaceTypeLoopback, u"lo", true),
      MakeAdapter(2, platform::kInterfaceTypeEthernet, u"eth0", true),
      MakeAdapter(3, platform::kInterfaceTypeEthernet, u"wlan0", true),
      MakeAdapter(4, platform::kInterfaceTypeEthernet, u"eth1", false),
      MakeAdapter(9, platform::kInterfaceTypeVirtual, u"MorvaneVPN", true),
  };
  struct Case {
    const char* name;
    std::vector<RouteRow> routes;
    const char* address;
    std::uint32_t index;
  };
  // Rows that expect 2 have a default route through it beside the route that must be passed over.
  // In the first, the two /1 routes cover every address and are longer than /0, so 2 wins only
  // because the tunnel is left out. The metric row lists the cheaper route second, and the row of
  // equals lists adapter 3 first, so neither position nor index alone explains both. The IPv6
  // route has length 0 and would match anything if its family were not checked.
  const Case cases[] = {
      {"the tunnel's more specific routes are left out",
       {MakeRoute("0.0.0.0", 0, 2), MakeRoute("0.0.0.0", 1, 9), MakeRoute("128.0.0.0", 1, 9)}, "198.51.100.10", 2},
      {"a longer prefix wins", {MakeRoute("0.0.0.0", 0, 2), MakeRoute("198.51.100.0", 24, 3)}, "198.51.100.10", 3},
      {"a prefix that does not match is no candidate", {MakeRoute("0.0.0.0", 0, 2), MakeRoute("198.51.101.0", 24, 3)},
       "198.51.100.10", 2},
      {"bits of a partial byte count", {MakeRoute("0.0.0.0", 0, 2), MakeRoute("198.51.100.0", 28, 3)}, "198.51.100.16", 2},
      {"a lower metric breaks a tie", {MakeRoute("0.0.0.0", 0, 2, 600), MakeRoute("0.0.0.0", 0, 3, 100)}, "203.0.113.1", 3},
      {"the first of equals stays", {MakeRoute("0.0.0.0", 0, 3, 100), MakeRoute("0.0.0.0", 0, 2, 100)}, "203.0.113.1", 3},
      {"an adapter that is down is left out", {MakeRoute("0.0.0.0", 0, 2), MakeRoute("198.51.100.0", 24, 4)}, "198.51.100.10", 2},
      {"a route without an interface is left out", {MakeRoute("0.0.0.0", 0, 2), MakeRoute("198.51.100.0", 24, 0)},
       "198.51.100.10", 2},
      {"an adapter that is gone is left out", {MakeRoute("0.0.0.0", 0, 2), MakeRoute("198.51.100.0", 24, 77)}, "198.51.100.10", 2},
      {"IPv6 routes are left out", {MakeRoute("::", 0, 3, 0, AddressFamily::Ipv6)}, "198.51.100.10", 0},
      {"only the tunnel reaches it", {MakeRoute("0.0.0.0", 0, 9)}, "198.51.100.10", 0},
      {"no route at all", {}, "198.51.100.10", 0},
      {"not an IPv4 address", {MakeRoute("0.0.0.0", 0, 2)}, "198.51.100", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PhysicalInterfaceFor(c.address, c.routes, adapters, kTunnelName), c.index) << c.name;
}

// In a namespace of its own, with lookups answered by a stand-in name server.
class NetworkRoutesTest : public testing::NetworkNamespaceTest {
 protected:
  void SetUp() override {
    NetworkNamespaceTest::SetUp();
    // After a skip in the base the stub is not started, and dns_ stays null.
    if (IsSkipped()) return;
    std::string whyNot;
    // Each entry gives a name, its IPv4 addresses and its IPv6 addresses. The three names cover
    // IPv4 alone, both families and IPv6 alone; "missing.test", used below, has no entry.
    dns_ = testing::DnsStub::Start({{"vpn.test", {RemoteServer::kAddress}, {}},
                                    {"dual.test", {RemoteServer::kAddress}, {"2001:db8::10"}},
                                    {"v6only.test", {}, {"2001:db8::10"}}},
                                   whyNot);
    if (!dns_) GTEST_SKIP() << whyNot;
  }

  // Kept out of SetUp because one test needs a namespace in which nothing leads to the server's
  // address.
  std::unique_ptr<RemoteServer> StartServer(std::string& whyNot) { return RemoteServer::Start(20ms, whyNot); }

 private:
  // Held for the whole test, so that lookups are answered until it ends.
  std::unique_ptr<testing::DnsStub> dns_;
};

TEST_F(NetworkRoutesTest, ResolvesTheServerAndThePhysicalInterfaceThatReachesIt) {
  std::string whyNot;
  const auto server = StartServer(whyNot);
  if (!server) GTEST_SKIP() << whyNot;
  const ResolvedServer expected{RemoteServer::kAddress, server->uplinkIndex(), u"uplink0"};
  EXPECT_EQ(ResolveServer("vpn.test", kTunnelName), expected);
  EXPECT_EQ(ResolveServer("dual.test", kTunnelName), expected);
  // An address given in place of a name comes back as it is, with the same interface.
  EXPECT_EQ(ResolveServer(RemoteServer::kAddress, kTunnelName), expected);
}

TEST_F(NetworkRoutesTest, ANameWithoutAnIpv4AddressGivesNone) {
  // Covers a name with only IPv6, an unknown name, two IPv6 literals and an empty host; none of
  // them may yield a server without an address.
  for (const char* host : {"v6only.test", "missing.test", "2001:db8::10", "::1", ""}) {
    EXPECT_EQ(ResolveServer(host, kTunnelName), std::nullopt) << host;
  }
}

TEST_F(NetworkRoutesTest, WithoutARouteTheAddressComesBackWithoutAnInterface) {
  // No server is started here, so there is no route to its address. The lookup still succeeds, and
  // the result has index 0 and an empty name instead of being none.
  const ResolvedServer expected{RemoteServer::kAddress, 0, u""};
  EXPECT_EQ(ResolveServer("vpn.test", kTunnelName), expected);
}

TEST_F(NetworkRoutesTest, ASwitchWhileTheCoreRunsResolvesToThePhysicalInterface) {
  std::string whyNot;
  const auto server = StartServer(whyNot);
  if (!server) GTEST_SKIP() << whyNot;
  testing::RunningCore core;
  // The routes below name the core's adapter, so it has to be there first.
  ASSERT_TRUE(core.WaitUntilUp(kPatience));
  // What the core's automatic routes do: everything goes into the tunnel.
  ASSERT_TRUE(RunIp({"route", "add", "0.0.0.0/1", "dev", "MorvaneVPN"}));
  ASSERT_TRUE(RunIp({"route", "add", "128.0.0.0/1", "dev", "MorvaneVPN"}));
  // Confirms the premise: the system itself now answers with the tunnel, so ResolveServer has to
  // fall back on the forward table.
  ASSERT_EQ(platform::SystemNetwork().BestInterface(RemoteServer::kAddress), if_nametoindex("MorvaneVPN"));

  const std::optional<ResolvedServer> resolved = ResolveServer("vpn.test", kTunnelName);
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->address, RemoteServer::kAddress);
  EXPECT_EQ(resolved->interfaceIndex, server->uplinkIndex());
  EXPECT_EQ(resolved->interfaceName, u"uplink0");

  // Follows the resolved name into the configuration built for the core, where it must come out as
  // the default interface.
  const std::string configuration = BuildTunnelConfig(nimbrel::testing::SampleCoreConfig().dump(), TunSettings{}, {},
                                                      Utf16ToUtf8(resolved->interfaceName));
  EXPECT_EQ(nlohmann::json::parse(configuration)["route"]["default_interface"], "uplink0");

  // The probe leaves through the physical link and reaches the server;
  // through the tunnel it would only meet the core's echo.
  LatencyProbe probe(ProbeTimings{.connectTimeout = 3000ms, .betweenProbes = 50ms});
  ASSERT_TRUE(probe.Start(resolved->address, server->port(), resolved->interfaceIndex));
  EXPECT_EQ(server->AcceptPeer(kPatience), RemoteServer::kUplinkAddress);
}

TEST_F(NetworkRoutesTest, TheWaitTakesTheFirstTunnelAdapterThatIsUpAndOfTheVirtualType) {
  // This veth is up and its name begins like the tunnel's, so only its type rules it out.
  ASSERT_TRUE(RunIp({"link", "add", "MorvaneVPNeth", "type", "veth", "peer", "name", "mvpeer0"}));
  // A veth end has a carrier only while its peer is up, so both ends are raised.
  ASSERT_TRUE(RunIp({"link", "set", "mvpeer0", "up"}));
  ASSERT_TRUE(RunIp({"link", "set", "MorvaneVPNeth", "up"}));
  // Of the virtual adapters this one is never raised, while the next two both qualify; the test
  // expects "morvanevpn1", which also differs from the tunnel's name in case.
  testing::TestTunDevice down("MorvaneVPN0");
  testing::TestTunDevice first("morvanevpn1");
  testing::TestTunDevice second("MorvaneVPN2");
  ASSERT_TRUE(down.created() && first.created() && second.created());
  ASSERT_TRUE(first.Raise() && second.Raise());
  // If the veth were still down, the wait would pass over it for that reason, and the test would
  // not show that the type matters.
  ASSERT_TRUE(AwaitOperationallyUp(u"MorvaneVPNeth"));

  const std::optional<Adapter> expected = FindAdapter(u"morvanevpn1");
  ASSERT_TRUE(expected);
  EXPECT_EQ(WaitForTunAdapter(kTunnelName, kTunAdapterTimeout), expected->luid);
}

TEST_F(NetworkRoutesTest, AnAdapterThatStaysDownEndsTheWaitWithNoneOnceTheTimeIsUp) {
  testing::TestTunDevice down("MorvaneVPN");
  ASSERT_TRUE(down.created());
  testing::CountingNetwork network;
  const auto timeout = 600ms;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForTunAdapter(kTunnelName, timeout, network), std::nullopt);
  // Only the lower bound is checked; the wait may run past the timeout by about a step, and by
  // more on a busy machine.
  EXPECT_GE(std::chrono::steady_clock::now() - start, timeout);
  // Once at the start, then after every step.
  EXPECT_GE(network.adapterReads, 2);
}

TEST_F(NetworkRoutesTest, TheWaitFindsTheCoresAdapterWhenItComesUpLate) {
  // The delay is longer than one poll step of 250 ms, so the wait has to go on looking after it
  // first finds nothing.
  testing::RunningCore core(std::map<std::string, std::string>{{"NIMBREL_ADAPTER_DELAY_MS", "300"}});
  const std::optional<std::uint64_t> luid = WaitForTunAdapter(kTunnelName, kPatience);
  ASSERT_TRUE(luid);
  // Looked up separately by its exact name, so that the LUID is compared with a second reading.
  const std::optional<Adapter> adapter = FindAdapter(u"MorvaneVPN");
  ASSERT_TRUE(adapter);
  EXPECT_EQ(*luid, adapter->luid);
}

TEST_F(NetworkRoutesTest, TheAdapterIsUpWhileTheCoreRuns) {
  testing::RunningCore core;
  const std::optional<std::uint64_t> luid = WaitForTunAdapter(kTunnelName, kPatience);
  ASSERT_TRUE(luid);
  EXPECT_TRUE(IsTunAdapterUp(*luid));
  ASSERT_TRUE(core.Stop(kPatience));
  // The LUID outlives the core that it was read from: a stale one must read as down, and so must
  // 0.
  EXPECT_FALSE(IsTunAdapterUp(*luid));
  EXPECT_FALSE(IsTunAdapterUp(0));

  // This adapter exists but was never raised, which is the other way to be down: there is an
  // adapter to read, and it is not operational.
  testing::TestTunDevice down("MorvaneVPN9");
  ASSERT_TRUE(down.created());
  const std::optional<Adapter> adapter = FindAdapter(u"MorvaneVPN9");
  ASSERT_TRUE(adapter);
  EXPECT_FALSE(IsTunAdapterUp(adapter->luid));
}

TEST_F(NetworkRoutesTest, DeletesEveryRouteOfTheTunnelAdapterAndNoOther) {
  testing::RunningCore core;
  const std::optional<std::uint64_t> luid = WaitForTunAdapter(kTunnelName, kPatience);
  ASSERT_TRUE(luid);
  testing::TestTunDevice other("mvother0");
  ASSERT_TRUE(other.created() && other.Raise("10.61.0.1/24"));
  ASSERT_TRUE(RunIp({"route", "add", "10.60.0.0/16", "dev", "MorvaneVPN"}));
  // An IPv6 route, because the cleanup goes by the adapter and not by the address family.
  ASSERT_TRUE(RunIp({"-6", "route", "add", "2001:db8:5::/64", "dev", "MorvaneVPN"}));
  ASSERT_TRUE(RunIp({"route", "add", "10.62.0.0/16", "dev", "mvother0"}));
  // A blackhole route leaves through no adapter at all, so it has to survive as well.
  ASSERT_TRUE(RunIp({"route", "add", "blackhole", "10.66.0.0/16"}));

  testing::CountingNetwork network;
  DeleteTunRoutes(*luid, network);
  // Two routes were added to the tunnel by hand, and at least one more is expected from the
  // adapter's own setup; the exact number is left open.
  EXPECT_GE(network.deletions, 3);

  const std::optional<std::vector<RouteRow>> table = platform::SystemNetwork().ForwardTable();
  ASSERT_TRUE(table);
  // Looks at rows of both families, so a leftover IPv6 route would be found too.
  EXPECT_TRUE(std::none_of(table->begin(), table->end(), [&](const RouteRow& row) { return row.interfaceLuid == *luid; }));
  EXPECT_EQ(RoutesTo(*table, "10.62.0.0", 16).size(), 1u);
  EXPECT_EQ(RoutesTo(*table, "10.61.0.0", 24).size(), 1u);
  EXPECT_EQ(RoutesTo(*table, "10.66.0.0", 16).size(), 1u);
}

TEST_F(NetworkRoutesTest, WithoutAnAdapterNothingIsReadOrDeleted) {
  // Blackhole and unreachable routes belong to no adapter, which makes them the ones at risk if 0
  // were compared like any other LUID.
  ASSERT_TRUE(RunIp({"route", "add", "blackhole", "10.66.0.0/16"}));
  ASSERT_TRUE(RunIp({"route", "add", "unreachable", "10.67.0.0/16"}));
  testing::CountingNetwork network;
  DeleteTunRoutes(0, network);
  // Not even the table is read, because the return for LUID 0 comes before it.
  EXPECT_EQ(network.tableReads, 0);
  EXPECT_EQ(network.deletions, 0);
  // Read from the system itself, so the check rests on the actual routes and not only on the
  // counters.
  const std::optional<std::vector<RouteRow>> table = platform::SystemNetwork().ForwardTable();
  ASSERT_TRUE(table);
  EXPECT_EQ(RoutesTo(*table, "10.66.0.0", 16).size(), 1u);
  EXPECT_EQ(RoutesTo(*table, "10.67.0.0", 16).size(), 1u);
}

}  // namespace
}  // namespace morvane::host
