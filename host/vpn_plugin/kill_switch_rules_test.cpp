#include "host/vpn_plugin/kill_switch.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <system_error>
#include <thread>

#include "host/platform/firewall.h"
#include "host/platform/testing/scratch_folder.h"
#include "host/vpn_plugin/config_rewrite/proxy_outbound.h"
#include "host/vpn_plugin/config_rewrite/tunnel_config.h"
#include "host/vpn_plugin/core_tun_settings.h"
#include "host/vpn_plugin/testing/app_tunnel_document.h"
#include "host/vpn_plugin/testing/connect_probe.h"
#include "host/vpn_plugin/testing/datagram_probe.h"
#include "host/vpn_plugin/testing/guest_namespace.h"
#include "host/vpn_plugin/testing/namespace_elevation.h"
#include "host/vpn_plugin/testing/peer_namespace.h"
#include "host/vpn_plugin/testing/run_program.h"
#include "host/vpn_plugin/testing/test_network.h"
#include "host/vpn_plugin/testing/tunnel_checks.h"
#include "testbed/tunnel_core/testing/adapter_probe.h"
#include "testbed/tunnel_core/testing/core_child.h"
#include "testbed/tunnel_core/testing/network_namespace.h"
#include "testbed/tunnel_core/testing/sample_config.h"

// The real rules, in network namespaces of the test's own: never in the
// machine's.

namespace morvane::host {
namespace {

using namespace std::chrono_literals;
using testing::ConnectFromChild;
using testing::DatagramSource;
using testing::GuestNamespace;
using testing::kSent;
using testing::SendDatagramFromChild;
using testing::InTestNamespace;
using testing::kConnected;
using testing::kNft;
using testing::NamespaceElevation;
using testing::PeerNamespace;

const std::filesystem::path kCorePath = MORVANE_NIMBREL_PATH;

constexpr std::uint16_t kPort = 18443;
constexpr auto kPatience = 20s;
constexpr char kTable[] = "morvanevpn_kill_switch";

// Ways out of the test's namespace that the armed rules let through for
// everyone: loopback and the tunnel adapter (the core answers what it reads,
// so these connects end at the test's own listeners).
const std::vector<std::string> kLoopbackAndTunnel = {"127.0.0.1", "::1", "172.19.34.2", "fd00:34::2"};

// What a blocked TCP connect gets at once: the rules answer it with a reset.
const std::string kRefused = std::generic_category().message(ECONNREFUSED);
// What the sender of a datagram that the rules drop on its way out gets.
const std::string kDropped = std::generic_category().message(EPERM);

// The link-local address of this end of the link to the peer.
constexpr char kLinkLocal[] = "fe80::201:1";

std::string FromAnotherProcess(const std::string& address) { return ConnectFromChild(address, kPort); }
// The core's own connections: its sockets carry the core's mark.
std::string FromTheCore(const std::string& address) { return ConnectFromChild(address, kPort, platform::kCoreSocketMark); }

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// The network of a test's own: a namespace with loopback, the stand-in
// core's adapter (given an IPv6 address as well) and listeners on every
// address, and a peer beyond a veth pair.
struct TestNetwork {
  // Empty when everything is in place, else what is not.
  std::string Build() {
    if (!testing::RunProgram({"ip", "link", "set", "lo", "up"})) return "cannot bring loopback up";
    std::string whyNot;
    peer = PeerNamespace::Create(kPort, whyNot);
    if (!peer) return whyNot;
    std::ofstream(scratch / "core.json") << nimbrel::testing::SampleCoreConfig().dump();
    core = std::make_unique<nimbrel::testing::CoreChild>(kCorePath, scratch / "core.json");
    if (!core->started() || !nimbrel::testing::WaitForAdapterUp("MorvaneVPN", kPatience)) return "the core's adapter did not come up";
    if (!testing::RunProgram({"ip", "-6", "addr", "add", "fd00:34::1/64", "dev", "MorvaneVPN", "nodad"})) {
      return "cannot give the core's adapter an IPv6 address";
    }
    listeners = std::make_unique<testing::Listeners>(kPort);
    if (!listeners->listening()) return "cannot listen";
    if (!testing::RunProgram({"ip", "-6", "addr", "add", std::string(kLinkLocal) + "/64", "dev", "mvpeer0", "nodad"})) {
      return "cannot give the link a link-local address";
    }
    return AwaitEveryWayOpen();
  }

  // The adapters take a moment to carry traffic after they came up.
  std::string AwaitEveryWayOpen() {
    std::vector<std::string> all = kLoopbackAndTunnel;
    all.insert(all.end(), {PeerNamespace::kFirstIpv4, PeerNamespace::kSecondIpv4, PeerNamespace::kIpv6});
    for (const std::string& address : all) {
      const auto deadline = std::chrono::steady_clock::now() + kPatience;
      std::string outcome;
      while ((outcome = FromAnotherProcess(address)) != kConnected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
      }
      if (outcome != kConnected) return address + " cannot be reached: " + outcome;
    }
    return {};
  }

  host::testing::ScratchFolder scratch;
  std::unique_ptr<nimbrel::testing::NetworkNamespace> home;
  std::unique_ptr<PeerNamespace> peer;
  std::unique_ptr<nimbrel::testing::CoreChild> core;
  std::unique_ptr<testing::Listeners> listeners;
};

class KillSwitchRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root: the rules go into network namespaces of the test's own";
    if (access(kNft, X_OK) != 0) GTEST_SKIP() << kNft << " is missing (bash scripts/setup installs nftables)";
    network_ = std::make_unique<TestNetwork>();
    std::string whyNot;
    network_->home = nimbrel::testing::NetworkNamespace::Enter(whyNot);
    if (!network_->home) GTEST_SKIP() << whyNot;
    const std::string broken = network_->Build();
    ASSERT_TRUE(broken.empty()) << broken;
    ASSERT_TRUE(InTestNamespace(network_->home->name()));
    elevation_ = std::make_unique<NamespaceElevation>(network_->home->name());
    killSwitch_ = std::make_unique<KillSwitch>(TunSettings{}, *elevation_);
  }

  void ExpectEveryWayOpen() {
    for (const std::string& address : kLoopbackAndTunnel) EXPECT_EQ(FromAnotherProcess(address), kConnected) << address;
    for (const std::string address : {PeerNamespace::kFirstIpv4, PeerNamespace::kSecondIpv4, PeerNamespace::kIpv6}) {
      EXPECT_EQ(FromAnotherProcess(address), kConnected) << address;
    }
  }

  // While armed for `server`: it, loopback and the tunnel are open to all;
  // the other addresses only to the core, which finds its neighbours on the
  // link afresh through the rules.
  void ExpectArmedFor(const std::string& server, const std::vector<std::string>& others) {
    ASSERT_TRUE(network_->peer->ForgetNeighbours());
    for (const std::string& address : others) {
      EXPECT_EQ(FromTheCore(address), kConnected) << address;
      EXPECT_EQ(FromAnotherProcess(address), kRefused) << address;
    }
    EXPECT_EQ(FromAnotherProcess(server), kConnected) << server;
    for (const std::string& address : kLoopbackAndTunnel) EXPECT_EQ(FromAnotherProcess(address), kConnected) << address;
  }

  // Our table as nft lists it; none when there is none.
  std::optional<std::string> OurRules() {
    if (!testing::KillSwitchRulesInForce()) return std::nullopt;
    std::string listing;
    if (!testing::RunProgram({kNft, "list", "table", "inet", kTable}, &listing)) return std::nullopt;
    return listing;
  }

  // Removed last, with every rule left in it.
  std::unique_ptr<TestNetwork> network_;
  std::unique_ptr<NamespaceElevation> elevation_;
  // Goes first, while the thread is still in the test's namespace.
  std::unique_ptr<KillSwitch> killSwitch_;
};

TEST_F(KillSwitchRulesTest, ArmedRulesLetTheTunnelThroughAndBlockEveryLeak) {
  ASSERT_TRUE(killSwitch_->Arm(kCorePath, PeerNamespace::kFirstIpv4, kPort));
  EXPECT_TRUE(killSwitch_->active());
  ExpectArmedFor(PeerNamespace::kFirstIpv4, {PeerNamespace::kSecondIpv4, PeerNamespace::kIpv6});

  const std::optional<std::string> rules = OurRules();
  ASSERT_TRUE(rules.has_value());
  for (const char* name : {"MorvaneVPN-KS-allow-lo", "MorvaneVPN-KS-allow-tunnel", "MorvaneVPN-KS-block-all"}) {
    EXPECT_NE(rules->find(std::string("comment \"") + name + "\""), std::string::npos) << name << " in\n" << *rules;
  }

  killSwitch_->Disarm();
  EXPECT_FALSE(killSwitch_->active());
  EXPECT_FALSE(OurRules().has_value());
  ExpectEveryWayOpen();
}

TEST_F(KillSwitchRulesTest, ArmingForANewServerMovesTheExemptionAndKeepsOneCopy) {
  ASSERT_TRUE(killSwitch_->Arm(kCorePath, PeerNamespace::kFirstIpv4, kPort));
  const std::optional<std::string> first = OurRules();
  ASSERT_TRUE(first.has_value());

  ASSERT_TRUE(killSwitch_->Arm(kCorePath, PeerNamespace::kSecondIpv4, kPort));
  ExpectArmedFor(PeerNamespace::kSecondIpv4, {PeerNamespace::kFirstIpv4, PeerNamespace::kIpv6});
  const std::optional<std::string> second = OurRules();
  ASSERT_TRUE(second.has_value());
  for (const char* name : {"MorvaneVPN-KS-allow-lo", "MorvaneVPN-KS-allow-tunnel", "MorvaneVPN-KS-block-all"}) {
    EXPECT_EQ(Occurrences(*second, name), Occurrences(*first, name)) << name << " in\n" << *second;
  }
  EXPECT_EQ(Occurrences(*second, PeerNamespace::kFirstIpv4), 0u) << *second;
}

TEST_F(KillSwitchRulesTest, DisarmWithoutRulesIsHarmless) {
  killSwitch_->Disarm();
  EXPECT_FALSE(killSwitch_->active());
  EXPECT_FALSE(OurRules().has_value());
  ExpectEveryWayOpen();
  killSwitch_->Disarm();
  EXPECT_FALSE(killSwitch_->active());
}

TEST_F(KillSwitchRulesTest, TheCoresOwnDirectConnectionPassesWhereAnotherProcessIsBlocked) {
  ASSERT_TRUE(killSwitch_->Arm(kCorePath, PeerNamespace::kFirstIpv4, kPort));
  ASSERT_TRUE(network_->peer->ForgetNeighbours());
  // A second core on the configuration the host gives it: its socket mark
  // comes from the rewrite, not from the test.
  const std::string document = testing::AppTunnelDocument(
      {.testMode = {{"adapterNever", true},
                    {"directConnection", {{"address", PeerNamespace::kSecondIpv4}, {"port", kPort}}}}});
  std::ofstream(network_->scratch / "direct.json")
      << BuildTunnelConfig(ReplaceServerAddress(document, PeerNamespace::kFirstIpv4), CoreTunSettings(), {}, "");
  nimbrel::testing::CoreChild core(kCorePath, network_->scratch / "direct.json");
  ASSERT_TRUE(core.started());
  EXPECT_TRUE(core.WaitForOutput(std::string("direct connection to ") + PeerNamespace::kSecondIpv4 + ":" +
                                     std::to_string(kPort) + ": connected\n",
                                 kPatience));
  EXPECT_EQ(FromAnotherProcess(PeerNamespace::kSecondIpv4), kRefused);
}

TEST_F(KillSwitchRulesTest, ADeclinedPromptArmsNothingAndLeavesActiveAsItWas) {
  elevation_->SetAnswer(kNft, NamespaceElevation::Answer::Decline);
  EXPECT_FALSE(killSwitch_->Arm(kCorePath, PeerNamespace::kFirstIpv4, kPort));
  EXPECT_FALSE(killSwitch_->active());
  EXPECT_FALSE(OurRules().has_value());
  EXPECT_EQ(FromAnotherProcess(PeerNamespace::kSecondIpv4), kConnected);

  elevation_->SetAnswer(kNft, NamespaceElevation::Answer::Run);
  ASSERT_TRUE(killSwitch_->Arm(kCorePath, PeerNamespace::kFirstIpv4, kPort));
  elevation_->SetAnswer(kNft, NamespaceElevation::Answer::Decline);
  EXPECT_FALSE(killSwitch_->Arm(kCorePath, PeerNamespace::kSecondIpv4, kPort));
  EXPECT_TRUE(killSwitch_->active());
  ExpectArmedFor(PeerNamespace::kFirstIpv4, {PeerNamespace::kSecondIpv4});

  // Declined for the disarm, the rules stay although the switch is off.
  killSwitch_->Disarm();
  EXPECT_FALSE(killSwitch_->active());
  EXPECT_EQ(FromAnotherProcess(PeerNamespace::kSecondIpv4), kRefused);
}

TEST_F(KillSwitchRulesTest, TheDestructorRemovesTheRules) {
  ASSERT_TRUE(killSwitch_->Arm(kCorePath, PeerNamespace::kFirstIpv4, kPort));
  ASSERT_EQ(FromAnotherProcess(PeerNamespace::kSecondIpv4), kRefused);
  killSwitch_.reset();
  EXPECT_FALSE(OurRules().has_value());
  ExpectEveryWayOpen();
}

// One datagram of the cases below, from another process than the core.
struct DatagramCase {
  const char* name;
  std::string address;
  std::uint16_t port;
  DatagramSource source;
  bool passesArmed;
};

// The link's own exchanges that renew the address lease pass; nothing else
// that is not TCP, not even to the server's address and port.
std::vector<DatagramCase> DatagramCases() {
  const std::string zone = std::string("%") + "mvpeer0";
  return {
      {"a DHCPv4 renewal", PeerNamespace::kSecondIpv4, 67, {"", 68, ""}, true},
      {"a DHCPv4 broadcast", "255.255.255.255", 67, {"0.0.0.0", 68, "mvpeer0"}, true},
      {"a DHCPv6 message to the servers of the link", "ff02::1:2" + zone, 547, {kLinkLocal + zone, 546, ""}, true},
      {"UDP to the server's address and port", PeerNamespace::kFirstIpv4, kPort, {}, false},
      {"UDP from the DHCPv4 client's port elsewhere", PeerNamespace::kSecondIpv4, 53, {"", 68, ""}, false},
      {"UDP to the DHCPv4 server's port from another", PeerNamespace::kSecondIpv4, 67, {"", 1068, ""}, false},
      {"the DHCPv6 ports from a global address", PeerNamespace::kIpv6, 547, {"fd00:201::1", 546, ""}, false},
  };
}

TEST_F(KillSwitchRulesTest, ArmedRulesLetTheLeaseExchangesThroughAndNoOtherDatagram) {
  for (const DatagramCase& c : DatagramCases()) {
    EXPECT_EQ(SendDatagramFromChild(c.address, c.port, c.source), kSent) << c.name << ", before arming";
  }
  ASSERT_TRUE(killSwitch_->Arm(kCorePath, PeerNamespace::kFirstIpv4, kPort));
  for (const DatagramCase& c : DatagramCases()) {
    EXPECT_EQ(SendDatagramFromChild(c.address, c.port, c.source), c.passesArmed ? kSent : kDropped) << c.name;
  }
  killSwitch_->Disarm();
  for (const DatagramCase& c : DatagramCases()) {
    EXPECT_EQ(SendDatagramFromChild(c.address, c.port, c.source), kSent) << c.name << ", disarmed";
  }
}

TEST_F(KillSwitchRulesTest, ArmedRulesForwardNothingForGuestsOutsideTheTunnel) {
  std::string whyNot;
  const std::unique_ptr<GuestNamespace> guest = GuestNamespace::Create(network_->peer->name(), whyNot);
  ASSERT_TRUE(guest) << whyNot;
  const auto fromTheGuest = [&](const std::string& address) {
    std::string outcome = "the guest cannot be entered";
    guest->RunInside([&] { outcome = ConnectFromChild(address, kPort); });
    return outcome;
  };
  for (const std::string address : {PeerNamespace::kFirstIpv4, PeerNamespace::kSecondIpv4}) {
    ASSERT_EQ(fromTheGuest(address), kConnected) << address << ", before arming";
  }

  ASSERT_TRUE(killSwitch_->Arm(kCorePath, PeerNamespace::kFirstIpv4, kPort));
  // Not even to the server: that way is the core's alone. Nothing answers
  // the guest, as nothing may leave towards it but through the tunnel.
  for (const std::string address : {PeerNamespace::kFirstIpv4, PeerNamespace::kSecondIpv4}) {
    EXPECT_EQ(fromTheGuest(address), "no answer") << address;
  }
  EXPECT_EQ(FromAnotherProcess(PeerNamespace::kFirstIpv4), kConnected);

  killSwitch_->Disarm();
  EXPECT_EQ(fromTheGuest(PeerNamespace::kSecondIpv4), kConnected);
}

}  // namespace
}  // namespace morvane::host
