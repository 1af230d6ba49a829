/*
 * Checks the network queries and route changes against a real kernel, using TUN devices, veth
 * pairs and routes the tests make themselves. Each test sets up interfaces with the device helper
 * or the ip command, asks the shared network object about them and compares the answers with what
 * was set up. The helpers at the top find adapters and routes in the results and push counted
 * packets through a device. The resolver tests at the end need no such setup.
 */
#include "host/platform/network.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "host/platform/testing/network_namespace_test.h"
#include "host/platform/testing/quiet_ipv6.h"
#include "host/platform/testing/test_tun_device.h"
#include "testbed/tunnel_core/packet_echo.h"

namespace morvane::host::platform {
namespace {

using testing::RunIp;
using testing::TestTunDevice;

constexpr int kPatienceMs = 20000;

// Gives a copy, so callers may pass the temporary list that Adapters() returns.
std::optional<Adapter> FindAdapter(const std::vector<Adapter>& adapters, std::u16string_view name) {
  const auto found = std::find_if(adapters.begin(), adapters.end(), [&](const Adapter& a) { return a.friendlyName == name; });
  if (found == adapters.end()) return std::nullopt;
  return *found;
}

std::array<std::uint8_t, 16> Ipv4Destination(const char* text) {
  std::array<std::uint8_t, 16> bytes{};
  inet_pton(AF_INET, text, bytes.data());
  return bytes;
}

std::array<std::uint8_t, 16> Ipv6Destination(const char* text) {
  std::array<std::uint8_t, 16> bytes{};
  inet_pton(AF_INET6, text, bytes.data());
  return bytes;
}

// Gives all matches and not just the first, so a test can tell a single route from a duplicate and
// a deleted one from a route still there.
std::vector<RouteRow> RoutesTo(const std::vector<RouteRow>& table, AddressFamily family,
                               const std::array<std::uint8_t, 16>& destination, std::uint8_t prefixLength) {
  std::vector<RouteRow> found;
  for (const RouteRow& row : table) {
    if (row.family == family && row.destination == destination && row.prefixLength == prefixLength) found.push_back(row);
  }
  return found;
}

// Sends one datagram out through `device` and hands it back turned around,
// as a peer's answer would come in; the size of each of the two packets.
std::optional<std::size_t> EchoOnce(TestTunDevice& device, const char* local, const char* peer) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  sockaddr_in from{};
  from.sin_family = AF_INET;
  inet_pton(AF_INET, local, &from.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  // Nothing has to listen on this port: the datagram is read from the device, not by a peer.
  to.sin_port = htons(9);
  inet_pton(AF_INET, peer, &to.sin_addr);
  // `sizeof` counts the closing NUL, so 8 bytes are sent; with 8 bytes of UDP header and 20 of
  // IPv4 header the packet is 36 bytes.
  const char payload[] = "counted";
  // Binding to the local address fixes the packet's source, which becomes the destination once the
  // packet is turned around.
  const bool sent = bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0 &&
                    sendto(fd, payload, sizeof payload, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) >= 0;
  // The socket may go before the answer comes in, because the callers look at the interface's
  // counters and not at what is delivered.
  close(fd);
  if (!sent) return std::nullopt;
  pollfd readable{device.fd(), POLLIN, 0};
  // A timeout gives 0 and a failure gives -1; both mean that no packet came.
  if (poll(&readable, 1, kPatienceMs) != 1) return std::nullopt;
  std::array<std::uint8_t, 2048> packet{};
  const ssize_t got = read(device.fd(), packet.data(), packet.size());
  if (got <= 0) return std::nullopt;
  const std::span<std::uint8_t> whole(packet.data(), static_cast<std::size_t>(got));
  // The packet is turned around in place and must be written whole, as the one size returned
  // stands for both directions.
  if (!nimbrel::TurnAround(whole) || write(device.fd(), whole.data(), whole.size()) != got) return std::nullopt;
  return static_cast<std::size_t>(got);
}

class NetworkTest : public testing::NetworkNamespaceTest {
 protected:
  // The one static instance serves all tests; it has no fields, so nothing carries over from one
  // test to the next.
  Network& network = SystemNetwork();
};

TEST_F(NetworkTest, ListsEachAdapterWithItsIndexTypeNameAndState) {
  TestTunDevice down("mvdown0");
  TestTunDevice up("mvup0");
  ASSERT_TRUE(down.created() && up.created());
  ASSERT_TRUE(up.Raise());
  // Neither end of the pair is ever brought up, which is why mveth0 is expected not to be
  // operational below.
  ASSERT_TRUE(RunIp({"link", "add", "mveth0", "type", "veth", "peer", "name", "mveth1"}));

  const std::vector<Adapter> adapters = network.Adapters();
  const auto loopback = FindAdapter(adapters, u"lo");
  const auto tunDown = FindAdapter(adapters, u"mvdown0");
  const auto tunUp = FindAdapter(adapters, u"mvup0");
  const auto ethernet = FindAdapter(adapters, u"mveth0");
  ASSERT_TRUE(loopback && tunDown && tunUp && ethernet);

  EXPECT_EQ(loopback->type, kInterfaceTypeLoopback);
  EXPECT_TRUE(loopback->operUp);
  EXPECT_EQ(tunDown->type, kInterfaceTypeVirtual);
  EXPECT_FALSE(tunDown->operUp);
  EXPECT_EQ(tunUp->type, kInterfaceTypeVirtual);
  EXPECT_TRUE(tunUp->operUp);
  EXPECT_EQ(ethernet->type, kInterfaceTypeEthernet);
  EXPECT_FALSE(ethernet->operUp);

  EXPECT_EQ(tunDown->index, down.index());
  EXPECT_EQ(tunUp->index, up.index());
  // A set drops duplicates, so equal sizes at the end prove that no two adapters share an
  // identifier.
  std::set<std::uint64_t> luids;
  for (const Adapter& adapter : adapters) {
    EXPECT_NE(adapter.luid, 0u) << adapter.index;
    luids.insert(adapter.luid);
  }
  EXPECT_EQ(luids.size(), adapters.size());
}

TEST_F(NetworkTest, AnUpTunDeviceWithoutItsReaderIsNotOperational) {
  // Unlike the helper's device, this one is made by a command that exits, so no program holds it
  // open. Being set up is then not enough: without a reader it has no carrier.
  ASSERT_TRUE(RunIp({"tuntap", "add", "mode", "tun", "name", "mvorphan"}));
  ASSERT_TRUE(RunIp({"link", "set", "mvorphan", "up"}));
  const auto orphan = FindAdapter(network.Adapters(), u"mvorphan");
  ASSERT_TRUE(orphan);
  EXPECT_EQ(orphan->type, kInterfaceTypeVirtual);
  EXPECT_FALSE(orphan->operUp);
}

TEST_F(NetworkTest, TheInterfaceRowCountsEveryOctetBothWays) {
  // With IPv6 on, the kernel would send packets of its own through the new device and upset the
  // exact byte counts. This has to come before the device is made, since it works on new
  // interfaces only.
  ASSERT_TRUE(testing::TurnOffIpv6ForNewInterfaces());
  TestTunDevice device("mvcount0");
  ASSERT_TRUE(device.created());
  ASSERT_TRUE(device.Raise("10.9.0.1/30"));
  const auto adapter = FindAdapter(network.Adapters(), u"mvcount0");
  ASSERT_TRUE(adapter);

  // The counters run on from the device's creation, so only the difference between two readings is
  // compared.
  const std::optional<InterfaceRow> before = network.ReadInterfaceRow(adapter->luid);
  ASSERT_TRUE(before);
  EXPECT_TRUE(before->operUp);
  const std::optional<std::size_t> first = EchoOnce(device, "10.9.0.1", "10.9.0.2");
  const std::optional<std::size_t> second = EchoOnce(device, "10.9.0.1", "10.9.0.2");
  ASSERT_TRUE(first && second);
  const std::optional<InterfaceRow> after = network.ReadInterfaceRow(adapter->luid);
  ASSERT_TRUE(after);
  // Each echo goes out and comes back at the same size, so both directions grow by the same sum:
  // two packets of 36 bytes would add 72 to each.
  EXPECT_EQ(after->outOctets - before->outOctets, *first + *second);
  EXPECT_EQ(after->inOctets - before->inOctets, *first + *second);
}

TEST_F(NetworkTest, AnInterfaceRowIsReadOnlyForAnIdentifierThatStillNamesTheInterface) {
  // Kept outside the inner block so that the identifier outlives the device it named.
  std::uint64_t luid = 0;
  {
    TestTunDevice device("mvgone0");
    ASSERT_TRUE(device.created());
    const auto adapter = FindAdapter(network.Adapters(), u"mvgone0");
    ASSERT_TRUE(adapter);
    luid = adapter->luid;
    const std::optional<InterfaceRow> row = network.ReadInterfaceRow(luid);
    ASSERT_TRUE(row);
    // The device was never raised, yet it has a row: being down is a state, not a failure to read.
    EXPECT_FALSE(row->operUp);
    // The same index with another type's identifier names nothing.
    EXPECT_FALSE(network.ReadInterfaceRow(luid ^ (std::uint64_t{kInterfaceTypeVirtual ^ kInterfaceTypeEthernet} << 48)));
  }
  // The device went with the block above, so its once valid identifier must now give nothing.
  EXPECT_FALSE(network.ReadInterfaceRow(luid));
  EXPECT_FALSE(network.ReadInterfaceRow(0));
}

TEST_F(NetworkTest, TheBestInterfaceIsTheOneTheRoutesChoose) {
  TestTunDevice device("mvbest0");
  ASSERT_TRUE(device.created());
  ASSERT_TRUE(device.Raise("10.9.1.1/30"));
  ASSERT_TRUE(RunIp({"route", "add", "198.51.100.0/24", "dev", "mvbest0"}));

  EXPECT_EQ(network.BestInterface("198.51.100.7"), device.index());
  EXPECT_EQ(network.BestInterface("10.9.1.2"), device.index());
  EXPECT_EQ(network.BestInterface("127.0.0.1"), if_nametoindex("lo"));
  // No default route here.
  EXPECT_EQ(network.BestInterface("192.0.2.1"), std::nullopt);
  // An IPv6 address gets the same answer as plain nonsense, since only IPv4 text is taken.
  EXPECT_EQ(network.BestInterface("::1"), std::nullopt);
  EXPECT_EQ(network.BestInterface("not an address"), std::nullopt);
}

TEST_F(NetworkTest, TheForwardTableHoldsTheRoutesOfBothFamiliesAndDeletesThem) {
  TestTunDevice device("mvroute0");
  ASSERT_TRUE(device.created());
  ASSERT_TRUE(device.Raise("10.9.2.1/30"));
  ASSERT_TRUE(RunIp({"route", "add", "10.50.0.0/16", "dev", "mvroute0", "metric", "7"}));
  ASSERT_TRUE(RunIp({"-6", "route", "add", "2001:db8:1::/64", "dev", "mvroute0", "metric", "9"}));
  // A blackhole route drops its packets and has no device, so its row shows how a route without an
  // interface is reported.
  ASSERT_TRUE(RunIp({"route", "add", "blackhole", "10.66.0.0/16"}));
  const auto adapter = FindAdapter(network.Adapters(), u"mvroute0");
  ASSERT_TRUE(adapter);

  const std::optional<std::vector<RouteRow>> table = network.ForwardTable();
  ASSERT_TRUE(table);
  const auto v4 = RoutesTo(*table, AddressFamily::Ipv4, Ipv4Destination("10.50.0.0"), 16);
  const auto v6 = RoutesTo(*table, AddressFamily::Ipv6, Ipv6Destination("2001:db8:1::"), 64);
  const auto blackhole = RoutesTo(*table, AddressFamily::Ipv4, Ipv4Destination("10.66.0.0"), 16);
  // Exactly one match each also shows that no route is listed twice.
  ASSERT_EQ(v4.size(), 1u);
  ASSERT_EQ(v6.size(), 1u);
  ASSERT_EQ(blackhole.size(), 1u);
  EXPECT_EQ(v4[0].metric, 7u);
  EXPECT_EQ(v4[0].interfaceIndex, device.index());
  EXPECT_EQ(v4[0].interfaceLuid, adapter->luid);
  EXPECT_EQ(v6[0].metric, 9u);
  EXPECT_EQ(v6[0].interfaceLuid, adapter->luid);
  EXPECT_EQ(blackhole[0].interfaceIndex, 0u);
  EXPECT_EQ(blackhole[0].interfaceLuid, 0u);

  EXPECT_TRUE(network.DeleteRoute(v4[0]));
  EXPECT_TRUE(network.DeleteRoute(v6[0]));
  // The row still holds the old message, but the kernel no longer has such a route and refuses.
  EXPECT_FALSE(network.DeleteRoute(v4[0]));
  const std::optional<std::vector<RouteRow>> afterwards = network.ForwardTable();
  ASSERT_TRUE(afterwards);
  EXPECT_TRUE(RoutesTo(*afterwards, AddressFamily::Ipv4, Ipv4Destination("10.50.0.0"), 16).empty());
  EXPECT_TRUE(RoutesTo(*afterwards, AddressFamily::Ipv6, Ipv6Destination("2001:db8:1::"), 64).empty());
  // The device's own network and the blackhole must survive, which shows that only the routes
  // named were deleted.
  EXPECT_EQ(RoutesTo(*afterwards, AddressFamily::Ipv4, Ipv4Destination("10.9.2.0"), 30).size(), 1u);
  EXPECT_EQ(RoutesTo(*afterwards, AddressFamily::Ipv4, Ipv4Destination("10.66.0.0"), 16).size(), 1u);
}

TEST_F(NetworkTest, ARowThatIsNotARouteIsNotSentToTheKernel) {
  // A fresh row holds no message bytes, so the size check turns it away.
  RouteRow row;
  EXPECT_FALSE(network.DeleteRoute(row));
  // 64 bytes are more than the 28 needed, so this row gets past the size check; its length field
  // reads 0, not 64, and that stops it.
  row.native.assign(64, 0);
  EXPECT_FALSE(network.DeleteRoute(row));
}

TEST(ResolveIpv4Test, GivesIpv4AddressesOnly) {
  // Comparing the whole list also proves that the address is given once.
  EXPECT_EQ(ResolveIpv4("localhost"), std::vector<std::string>{"127.0.0.1"});
  EXPECT_EQ(ResolveIpv4("198.51.100.7"), std::vector<std::string>{"198.51.100.7"});
  EXPECT_TRUE(ResolveIpv4("::1").empty());
  EXPECT_TRUE(ResolveIpv4("2001:db8::5").empty());
  EXPECT_TRUE(ResolveIpv4("").empty());
  // The length must be given: 9 letters, the NUL and 5 more characters make 15. Without it the
  // view would end at the NUL and hold plain "localhost".
  EXPECT_TRUE(ResolveIpv4(std::string_view("localhost\0.evil", 15)).empty());
}

}  // namespace
}  // namespace morvane::host::platform
