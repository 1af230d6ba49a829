/*
 * Drives the app's connection bloc over the real plug-in and checks both ends of the path: the
 * calls, events and replies on the wire, the states the bloc took, the configuration files on
 * disk, and the core process, adapter and routes. A test adds a request to the bloc, waits for the
 * state it should lead to, and then for the method's reply before it compares the wire. The
 * fixture destroys the world first at the end, so that what is counted afterwards is what the
 * plug-in's own tear-down left.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/connection/tunnel_config_document.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "host/vpn_plugin/testing/tunnel_checks.h"
#include "host/vpn_plugin/tests/app_and_host.h"
#include "host/vpn_plugin/tests/world_in_namespace.h"
#include "testbed/tunnel_core/testing/adapter_probe.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/testing/process_events.h"

namespace morvane::host::testing {
namespace {

using Json = nlohmann::ordered_json;
using nimbrel::testing::AdapterExists;
using nimbrel::testing::AdapterIsUp;

// A file that cannot be opened gives nullopt and an empty one gives an empty string, so a test can
// tell the two apart. Binary mode keeps the bytes as they are for the exact comparisons below.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

bool OnlyTheUserMayRead(const std::filesystem::path& path) {
  struct stat info {};
  // The mask drops the file type and keeps the nine permission bits: a regular file's mode 0100600
  // compares as 0600, while 0640 fails. A path that stat cannot reach counts as false.
  return stat(path.c_str(), &info) == 0 && (info.st_mode & 0777) == 0600;
}

// The configuration's first outbound of a proxy type.
Json ProxyOutbound(const Json& config) {
  // A configuration without "outbounds" makes at() throw, which fails the test.
  for (const Json& outbound : config.at("outbounds")) {
    if (outbound.value("type", "") == "vless") return outbound;
  }
  // On a JSON null the callers' value() throws, so a configuration without such an outbound fails
  // the test instead of being compared through defaults.
  return nullptr;
}

bool HasTunInbound(const Json& config) {
  // A missing "inbounds" reads as an empty array, so the answer is then false.
  for (const Json& inbound : config.value("inbounds", Json::array())) {
    if (inbound.value("type", "") == "tun" && inbound.value("interface_name", "") == kTunnelAdapter) return true;
  }
  return false;
}

Json AnswerWith(const char* key, Json value) {
  Json answer = connectAnswer();
  // Assigning to a key that is already there replaces its value and leaves the other fields of the
  // answer as they were.
  answer[key] = std::move(value);
  return answer;
}


// The app, the real plug-in and the stand-in core, in a network namespace
// and a home of the test's own. As root only.
class AppToHostTest : public WorldInNamespaceTest {
 protected:
  // The world goes before the checks, since they look at what remains once the plug-in is gone.
  // Without a network namespace there is nothing to inspect, and the checks are left out.
  void TearDown() override {
    world_.reset();
    // The plug-in's tear-down leaves nothing running either.
    if (network_) {
      EXPECT_EQ(CoreChildren(kCore).size(), 0u);
      EXPECT_FALSE(AdapterExists(kTunnelAdapter));
      EXPECT_EQ(elevation_->Refused(), 0) << "starts outside the test's network namespace";
    }
  }

  AppAndHost& world() { return *world_; }
  // Compares the whole description, including what an error carries: "VpnError(dns_failed)" is
  // another kind than a VpnError with a general message.
  bool holds(const auto& kind) { return describe(world().bloc().state()) == kind; }
  // Until the call's reply has come back.
  bool replied(const std::string& method) {
    return AppAndHost::eventually([&] {
      // Reads the log again at each poll. The prefix stops at the colon, so "reply connect: null"
      // and "reply connect: error DNS_FAILED" both count: a true result means answered, not
      // succeeded.
      for (const std::string& entry : world().wire().after("call " + method)) {
        if (entry.starts_with("reply " + method + ":")) return true;
      }
      return false;
    });
  }

  // Sends traffic through the tunnel until `ticks` statistics with traffic
  // have reached the bloc; the bytes sent each way.
  std::size_t TrafficUntilStatistics(std::size_t ticks) {
    // The number of ticks is a total, not an addition: statistics that came in earlier count
    // towards it.
    std::size_t sent = 0;
    QElapsedTimer clock;
    clock.start();
    // The loop gives up after 60 seconds, so the caller has to check how many statistics there
    // are.
    while (world().statistics().size() < ticks && clock.elapsed() < 60'000) {
      const std::size_t echoed = EchoThroughTunnel(600);
      EXPECT_GT(echoed, 0u) << "the core answers what crosses the adapter";
      sent += echoed;
      // Runs the event loop for 100 ms between bursts, so that statistics can arrive and end the
      // loop.
      toolkit::processEventsFor(std::chrono::milliseconds(100));
    }
    return sent;
  }
};

TEST_F(AppToHostTest, ATapBringsUpARealTunnelWithGrowingStatisticsAndDisconnectLeavesNothingBehind) {
  world().bloc().add(ConnectRequested{});
  ASSERT_TRUE(AppAndHost::eventually([&] { return holds("VpnConnected"); })) << describe(world().bloc().state());
  // The connected event comes before the reply on the wire, so the state alone does not mean that
  // the log compared next is complete.
  ASSERT_TRUE(replied("connect"));
  EXPECT_EQ(world().wire().after("call connect"),
            (std::vector<std::string>{"event connecting", "event connected", "reply connect: null"}));
  EXPECT_EQ(world().stateKinds(), (std::vector<std::string>{"VpnPreparing", "VpnConnecting", "VpnConnected"}));

  // The tunnel runs: one core, its adapter up with its route.
  EXPECT_EQ(CoreChildren(kCore).size(), 1u);
  EXPECT_TRUE(AdapterIsUp(kTunnelAdapter));
  EXPECT_FALSE(RoutesThrough(kTunnelAdapter).empty());

  // The core runs from the rewritten configuration, in a file that only its
  // user, root, may read.
  const std::optional<std::string> coreText = ReadFile(elevation_->LastCoreConfig());
  ASSERT_TRUE(coreText);
  EXPECT_TRUE(OnlyTheUserMayRead(elevation_->LastCoreConfig()));
  const Json coreConfig = Json::parse(*coreText);
  EXPECT_TRUE(HasTunInbound(coreConfig));
  EXPECT_EQ(ProxyOutbound(coreConfig).value("server", ""), "127.0.0.1");

  // The last configuration is the text exactly as the app sent it.
  const std::optional<std::string> sent = world().wire().lastConnectConfig();
  ASSERT_TRUE(sent);
  const std::optional<std::string> lastText = ReadFile(home_->lastConfig());
  ASSERT_TRUE(lastText);
  EXPECT_TRUE(OnlyTheUserMayRead(home_->lastConfig()));
  const Json last = Json::parse(*lastText);
  // Json is the ordered kind, whose objects compare as sequences, so "config" has to come before
  // "serverName" here.
  EXPECT_EQ(last, (Json{{"config", *sent}, {"serverName", "Frankfurt 1"}}));
  // dump() without an indent adds no whitespace and the keys keep the order they were read in, so
  // the round trip gives the same bytes only for a compact file.
  EXPECT_EQ(last.dump(), *lastText) << "written compactly";
  const Json outbound = ProxyOutbound(Json::parse(*sent));
  EXPECT_EQ(outbound.value("server", ""), "127.0.0.1");
  EXPECT_EQ(outbound.value("server_port", 0), 443);
  // The backend's credentials, which the host passed on to the core.
  EXPECT_FALSE(outbound.value("uuid", "").empty());
  // Two missing ids would both read as an empty string and compare equal, which is why the check
  // for a non-empty one comes first.
  EXPECT_EQ(ProxyOutbound(coreConfig).value("uuid", ""), outbound.value("uuid", ""));

  // Statistics reach the bloc with the real counts of the adapter.
  const std::size_t traffic = TrafficUntilStatistics(4);
  const std::vector<ConnectionStats> ticks = world().statistics();
  ASSERT_GE(ticks.size(), 4u);
  // Starts at 1 because each tick is compared with the one before it; the four asserted above give
  // at least three pairs. The counts are running totals, so they must grow strictly while traffic
  // flows.
  for (std::size_t tick = 1; tick < ticks.size(); ++tick) {
    EXPECT_GT(ticks[tick].upload, ticks[tick - 1].upload) << tick;
    EXPECT_GT(ticks[tick].download, ticks[tick - 1].download) << tick;
    EXPECT_GT(ticks[tick].uptime, ticks[tick - 1].uptime) << tick;
  }
  // Once the traffic has stopped, the next tick but one counts all of it,
  // each way, from the connect on.
  const std::size_t seen = world().statistics().size();
  // With 5 statistics seen, this waits for 7. The first new one may have been taken before the
  // last burst was fully counted.
  ASSERT_TRUE(AppAndHost::eventually([&] { return world().statistics().size() >= seen + 2; }));
  EXPECT_EQ(world().statistics().back().upload, static_cast<std::int64_t>(traffic));
  EXPECT_EQ(world().statistics().back().download, static_cast<std::int64_t>(traffic));

  world().bloc().add(DisconnectRequested{});
  ASSERT_TRUE(AppAndHost::eventually([&] { return holds("VpnDisconnected"); }))
      << describe(world().bloc().state());
  ASSERT_TRUE(replied("disconnect"));
  EXPECT_EQ(world().wire().after("call disconnect"),
            (std::vector<std::string>{"event disconnecting", "event idle", "reply disconnect: null"}));
  const std::vector<std::string> kinds = world().stateKinds();
  // The list still begins with the states of the connect, so only its last three are compared. It
  // held three entries before the disconnect, so end() - 3 stays inside it.
  EXPECT_EQ(std::vector<std::string>(kinds.end() - 3, kinds.end()),
            (std::vector<std::string>{"VpnConnected", "VpnDisconnecting", "VpnDisconnected"}));

  // Nothing of the tunnel is left; the last configuration stays for the
  // next automatic connect.
  EXPECT_EQ(CoreChildren(kCore).size(), 0u);
  EXPECT_FALSE(AdapterExists(kTunnelAdapter));
  EXPECT_EQ(RoutesThrough(kTunnelAdapter), std::vector<std::string>{});
  EXPECT_FALSE(std::filesystem::exists(elevation_->LastCoreConfig()));
  // Both sides are optionals: a removed file would read as nullopt and differ from the text read
  // while connected.
  EXPECT_EQ(ReadFile(home_->lastConfig()), lastText);
  EXPECT_TRUE(world().settle());
  EXPECT_EQ(world().backend().connectionIds(), std::vector<std::string>{});
  EXPECT_EQ(world().uncaughtErrors(), std::vector<std::string>{});
}

TEST_F(AppToHostTest, TheHostKeepsTheDocumentTheAppBuiltFromTheBackendsAnswer) {
  const Json answer = connectAnswer();
  // Fixes the backend's answer, so that the expected document can be built from the very same
  // JSON.
  world().backend().addFault(connectAnswerFault(answer));
  world().bloc().add(ConnectRequested{});
  ASSERT_TRUE(AppAndHost::eventually([&] { return holds("VpnConnected"); })) << describe(world().bloc().state());
  ASSERT_TRUE(replied("connect"));

  // The expected text comes from the app's own builder. The comparisons therefore show that the
  // document passes unchanged over the wire and into the host's file, not that its content is
  // right.
  const std::string expected = buildTunnelConfigJson(answer, true);
  EXPECT_EQ(world().wire().lastConnectConfig(), expected);
  const std::optional<std::string> lastText = ReadFile(home_->lastConfig());
  ASSERT_TRUE(lastText);
  // The document is kept as a string inside the outer object, not as nested JSON, so its own text
  // survives exactly. The server name follows the answer set above.
  EXPECT_EQ(Json::parse(*lastText), (Json{{"config", expected}, {"serverName", "Amsterdam 1"}}));

  world().bloc().add(DisconnectRequested{});
  ASSERT_TRUE(AppAndHost::eventually([&] { return holds("VpnDisconnected"); }));
  EXPECT_FALSE(std::filesystem::exists(elevation_->LastCoreConfig()));
}

TEST_F(AppToHostTest, WithSplitTunnellingOnTheExcludedProgramReachesTheCoresProcessRule) {
  // Drops a store that an earlier test in the same process may have made, so that this test works
  // on a new instance.
  PreferencesStore::resetInstanceForTesting();
  const std::shared_ptr<PreferencesStore> store = toolkit::waitFor(PreferencesStore::instance());
  ASSERT_TRUE(toolkit::waitFor(store->setBool(prefs::kSplitTunneling, true)));
  // The path has a space and a letter outside ASCII, so a step that split it or changed its
  // encoding would show in the rule compared below. Both settings are stored before the connect
  // that depends on them.
  ASSERT_TRUE(toolkit::waitFor(store->setStringList(prefs::kSplitTunnelApps, {QStringLiteral("/opt/Zoë Tools/zoom")})));

  world().backend().addFault(connectAnswerFault(connectAnswer()));
  world().bloc().add(ConnectRequested{});
  ASSERT_TRUE(AppAndHost::eventually([&] { return holds("VpnConnected"); })) << describe(world().bloc().state());
  ASSERT_TRUE(replied("connect"));
  const std::optional<std::string> coreText = ReadFile(elevation_->LastCoreConfig());
  ASSERT_TRUE(coreText);
  const Json rules = Json::parse(*coreText).at("route").at("rules");
  // Indexing a const array past its end is undefined, so the size is asserted before the third
  // rule is read.
  ASSERT_GE(rules.size(), 3u);
  // The inner braces make "process_path" an array with one entry.
  EXPECT_EQ(rules[2], (Json{{"outbound", "direct"}, {"process_path", {"/opt/Zoë Tools/zoom"}}}));

  world().bloc().add(DisconnectRequested{});
  ASSERT_TRUE(AppAndHost::eventually([&] { return holds("VpnDisconnected"); }));
  // Keeps this test's store, with split tunnelling on, from being handed to the next test.
  PreferencesStore::resetInstanceForTesting();
}

TEST_F(AppToHostTest, AServerNameThatDoesNotResolveEndsInTheHostsReasonWithNothingLeft) {
  // The top-level domain "invalid" is reserved and never resolves, so the lookup fails on any
  // machine.
  world().backend().addFault(connectAnswerFault(AnswerWith("serverAddress", "no-such-host.invalid")));
  world().bloc().add(ConnectRequested{});
  // Waits for the reason by name. The error reply first puts the bloc into a VpnError with a
  // general message, and a wait for just any error could end there, before the event arrives.
  ASSERT_TRUE(AppAndHost::eventually([&] { return holds("VpnError(dns_failed)"); }))
      << describe(world().bloc().state());
  ASSERT_TRUE(replied("connect"));
  ASSERT_TRUE(world().settle());

  // The error reply first, then the failure's event with its reason.
  EXPECT_EQ(world().wire().after("call connect"),
            (std::vector<std::string>{"event connecting", "reply connect: error DNS_FAILED", "event failed: dns_failed"}));
  EXPECT_EQ(world().stateKinds(),
            (std::vector<std::string>{"VpnPreparing", "VpnConnecting", "VpnError(Connection failed. Please try again.)",
                                      "VpnError(dns_failed)"}));
  EXPECT_EQ(CoreChildren(kCore).size(), 0u);
  EXPECT_FALSE(AdapterExists(kTunnelAdapter));
  EXPECT_EQ(RoutesThrough(kTunnelAdapter), std::vector<std::string>{});
  EXPECT_FALSE(std::filesystem::exists(elevation_->LastCoreConfig()));
  // Unlike a tunnel that came up and was disconnected, a first connect that fails leaves no last
  // configuration.
  EXPECT_FALSE(std::filesystem::exists(home_->lastConfig()));
  EXPECT_EQ(world().uncaughtErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace morvane::host::testing
