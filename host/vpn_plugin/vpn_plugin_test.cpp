/*
 * Drives the plug-in as the app would and compares what the client logged, in order, with what
 * each outcome should give. A test notes the log's size as a mark before an action, then looks
 * only at entries from that mark on, so earlier replies and statuses cannot satisfy a later check.
 * Replies and statuses are compared as text lines, while statistics events arrive between them at
 * their own pace and are read through CountsOf and WaitForCounts. The success paths and switches
 * start from a plug-in that is already running; the failure table starts one per case with its own
 * core path and waits.
 */
#include "host/vpn_plugin/vpn_plugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/vpn_plugin/testing/plugin_fixture.h"
#include "host/vpn_plugin/testing/remote_server.h"

// The tunnel's whole way through the plug-in, from the app's side of the
// channels: connect, statistics, disconnect, and each failure of a connect
// with what it leaves behind.

namespace morvane::host {
namespace {

using nimbrel::testing::AdapterExists;
using testing::CallReply;
using testing::kTunnelAdapter;
using testing::RemoteServer;
using testing::RunningCores;
using toolkit::EncodableValue;
using Json = nlohmann::json;

// On success both statuses come before the reply. A failed connect has the other order: the error
// reply first, then "status:failed".
const std::vector<std::string> kConnected = {"status:connecting", "status:connected", "reply:null"};

// The first inbound or outbound of `type` in the core's configuration.
Json Member(const Json& configuration, const char* list, const char* type) {
  // A missing list counts as empty. The value is a copy that the loop keeps alive until it ends.
  for (const Json& element : configuration.value(list, Json::array())) {
    if (element.value("type", "") == type) return element;
  }
  // This becomes a JSON null, on which value() throws, so a test that looks up a missing entry
  // fails there instead of comparing a default.
  return nullptr;
}

// What a statistics event counts.
struct Counts {
  // Both byte counts start again at a switch of server.
  std::int64_t upload = 0;
  std::int64_t download = 0;
  // Unlike the bytes, this goes on through a switch while a core runs, and starts again only with
  // a connect after a disconnect.
  std::int64_t uptimeSec = 0;
};

// None for another kind of entry, or one whose counts lack their codec types.
std::optional<Counts> CountsOf(const testing::Received& entry) {
  // Replies and statuses share the log with the statistics, so callers can pass each entry without
  // sorting them first.
  if (entry.kind != testing::Received::Kind::Stats) return std::nullopt;
  const auto* upload = testing::StatsMember<std::int64_t>(entry.value, "upload");
  const auto* download = testing::StatsMember<std::int64_t>(entry.value, "download");
  const auto* uptime = testing::StatsMember<std::int64_t>(entry.value, "uptimeSec");
  // Latency is left out here, since it has another type (32 bits) and no caller of this function
  // needs it.
  if (!upload || !download || !uptime) return std::nullopt;
  return Counts{*upload, *download, *uptime};
}

// Waits for a statistics event from `from` on that `holds` is true of; it, or
// none once the patience is over.
std::optional<Counts> WaitForCounts(const testing::ChannelClient& client, std::size_t from,
                                    const std::function<bool(const Counts&)>& holds) {
  // Whether the wait succeeded is read from this variable, so the result of WaitUntil can be
  // dropped.
  std::optional<Counts> found;
  client.WaitUntil([&](const std::vector<testing::Received>& log) {
    // Every evaluation scans again from `from`, so events logged before the wait began count too,
    // and the earliest match wins.
    for (std::size_t at = from; at < log.size(); ++at) {
      if (const std::optional<Counts> counts = CountsOf(log[at]); counts && holds(*counts)) {
        found = counts;
        return true;
      }
    }
    return false;
  });
  return found;
}

// The base fixture has the plug-in running before the test body, so these tests connect without
// calling StartPlugin.
class VpnPluginConnectTest : public testing::VpnPluginTest {};

TEST_F(VpnPluginConnectTest, ConnectsReportsTrafficAndDisconnectsLeavingNothingBehind) {
  const std::string document = Document();
  EXPECT_FALSE(IsRunning());
  // Taken after the IsRunning above, because that call goes over the channel as well and leaves a
  // reply line in the log.
  std::size_t mark = client().Size();
  ASSERT_EQ(Connect(document, "Zürich 2").line, "reply:null");
  EXPECT_EQ(client().Lines(mark), kConnected);
  EXPECT_TRUE(IsRunning());
  ASSERT_EQ(RunningCores().size(), 1u);
  ASSERT_TRUE(AdapterExists(kTunnelAdapter));
  EXPECT_FALSE(testing::RoutesThrough(kTunnelAdapter).empty());

  // The core runs on the rewritten configuration: the resolved address in
  // place of the name, and the adapter's inbound.
  const std::string coreText = testing::ReadText(CoreConfigPath());
  // With exceptions off, malformed text gives a discarded value that is not an object, so the next
  // line fails and prints the text.
  const Json core = Json::parse(coreText, nullptr, false);
  ASSERT_TRUE(core.is_object()) << coreText;
  EXPECT_EQ(Member(core, "outbounds", "vless").value("server", ""), RemoteServer::kAddress);
  const Json tun = Member(core, "inbounds", "tun");
  EXPECT_EQ(tun.value("interface_name", ""), "MorvaneVPN");
  EXPECT_EQ(tun.value("address", Json()), Json::array({"172.19.34.1/30"}));
  EXPECT_EQ(core.value("route", Json::object()).value("default_interface", ""), RemoteServer::kUplinkName);
  // Readable and writable by the owner alone, since the file holds the user's credentials.
  EXPECT_EQ(testing::ModeOf(CoreConfigPath()), 0600u);

  // The configuration as the app sent it, for the automatic connects.
  EXPECT_EQ(testing::ReadText(LastConfigPath()),
            R"({"config":)" + Json(document).dump() + R"(,"serverName":"Zürich 2"})");
  EXPECT_EQ(testing::ModeOf(LastConfigPath()), 0600u);

  // Statistics: about once a second, counting what went through the adapter
  // since the connect, with the probe's latency and the uptime.
  const std::size_t sent = testing::EchoThroughTunnel(100) + testing::EchoThroughTunnel(1200);
  // With 0 bytes the wait below would be met by the first event of an idle tunnel and prove
  // nothing.
  ASSERT_GT(sent, 0u);
  // The echo sends back what it receives, so both directions must reach the same number. The match
  // is exact: any other traffic through the adapter would make the wait run out.
  const auto counted = [](std::size_t bytes) {
    return [bytes](const Counts& counts) {
      return counts.upload == static_cast<std::int64_t>(bytes) && counts.download == static_cast<std::int64_t>(bytes);
    };
  };
  EXPECT_TRUE(WaitForCounts(client(), 0, counted(sent)));
  const std::size_t more = testing::EchoThroughTunnel(500);
  // The counts add up over the connection: this event must show the first two echoes and the third
  // together, not the third alone.
  EXPECT_TRUE(WaitForCounts(client(), 0, counted(sent + more)));
  // A positive latency and an uptime of at least a second must appear in the same event, not
  // merely somewhere in the log.
  EXPECT_TRUE(client().WaitUntil([](const std::vector<testing::Received>& log) {
    for (const testing::Received& entry : log) {
      const auto* latency = testing::StatsMember<std::int32_t>(entry.value, "latency");
      const auto* uptime = testing::StatsMember<std::int64_t>(entry.value, "uptimeSec");
      if (entry.kind == testing::Received::Kind::Stats && latency && *latency > 0 && uptime && *uptime >= 1) return true;
    }
    return false;
  }));
  // Starting from 0 also rules out a negative first value. Equal neighbours are allowed, because
  // two events can fall within the same whole second.
  std::int64_t lastUptime = 0;
  for (const EncodableValue& event : client().Stats()) {
    ASSERT_TRUE(event.Is<toolkit::EncodableMap>());
    // The size catches a fifth member; the lookups below make sure that the four are the expected
    // ones, each with its exact integer type.
    EXPECT_EQ(event.If<toolkit::EncodableMap>()->size(), 4u);
    ASSERT_NE(testing::StatsMember<std::int64_t>(event, "upload"), nullptr);
    ASSERT_NE(testing::StatsMember<std::int64_t>(event, "download"), nullptr);
    ASSERT_NE(testing::StatsMember<std::int32_t>(event, "latency"), nullptr);
    const auto* uptime = testing::StatsMember<std::int64_t>(event, "uptimeSec");
    ASSERT_NE(uptime, nullptr);
    EXPECT_GE(*uptime, lastUptime);
    lastUptime = *uptime;
  }

  mark = client().Size();
  ASSERT_EQ(Disconnect().line, "reply:null");
  EXPECT_TRUE(RunningCores().empty());
  // The adapter may vanish a moment after the core has ended, so this polls instead of looking
  // once.
  EXPECT_TRUE(testing::Eventually([] { return !AdapterExists(kTunnelAdapter); }));
  EXPECT_EQ(testing::RoutesThrough(kTunnelAdapter), std::vector<std::string>{});
  EXPECT_FALSE(std::filesystem::exists(CoreConfigPath()));
  EXPECT_FALSE(IsRunning());
  // The last line is the answer to the IsRunning just above. Another channel call added before
  // this comparison would add its own line here.
  EXPECT_EQ(client().Lines(mark),
            (std::vector<std::string>{"status:disconnecting", "status:idle", "reply:null", "reply:false"}));
  // The statistics stopped before "idle".
  const std::vector<testing::Received> log = client().Log();
  // The search starts at the mark so that it finds the "idle" of this disconnect.
  const auto idle = std::find_if(log.begin() + static_cast<std::ptrdiff_t>(mark), log.end(),
                                 [](const testing::Received& entry) { return entry.line == "status:idle"; });
  // If "idle" were missing, the range would be empty and this would pass; the comparison of lines
  // above is what reports that.
  EXPECT_TRUE(std::none_of(idle, log.end(), [](const testing::Received& entry) {
    return entry.kind == testing::Received::Kind::Stats;
  }));
}

// One row of the failure table. The defaults describe an attempt in which nothing goes wrong, so a
// row names only what it changes and what it expects.
struct FailureCase {
  std::string name;
  std::string code;
  std::string message;
  std::string reason;
  bool killSwitch = false;
  testing::AppTunnelDocumentParts document = {};
  std::filesystem::path corePath = MORVANE_NIMBREL_PATH;
  // The host's waits for what this attempt is to end in.
  CoreWaits coreWaits = testing::kPatientCoreWaits;
  // The patient default keeps a slow machine from turning another failure into an adapter timeout.
  std::chrono::milliseconds adapterTimeout = testing::kPatientAdapterTimeout;
  // What the elevation makes of the core's start and the firewall runs.
  testing::NamespaceElevation::Answer coreStart = testing::NamespaceElevation::Answer::Run;
  // This answer holds for each firewall run of the attempt, so with Fail the arm itself fails and
  // no disarm follows.
  testing::NamespaceElevation::Answer firewallRun = testing::NamespaceElevation::Answer::Run;
  // The elevation was asked to start the core.
  bool coreAsked = false;
  // Firewall runs the attempt makes: an arm, and a disarm after it.
  int firewallRuns = 0;
};

// GoogleTest finds this by argument-dependent lookup and shows the name of a failing case;
// otherwise it would print the struct's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// Built on the fixture that does not start the plug-in, because each case needs its own core path
// and waits at the start.
class VpnPluginFailureTest : public testing::PluginTest, public ::testing::WithParamInterface<FailureCase> {};

// Every case must end in the same state: no core, no adapter, no rules and no configuration file,
// whichever step failed.
TEST_P(VpnPluginFailureTest, RepliesTheErrorThenReportsItAndLeavesNoTunnel) {
  const FailureCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(
      StartPlugin({.corePath = c.corePath, .coreWaits = c.coreWaits, .adapterTimeout = c.adapterTimeout}));
  // The core's path is also the key under which the elevation looks up its answer and counts its
  // starts, so a case with another path needs the same path in both places.
  elevation().SetAnswer(c.corePath, c.coreStart);
  elevation().SetAnswer(testing::kNft, c.firewallRun);
  if (c.killSwitch) SetKillSwitch(true);

  const std::size_t mark = client().Size();
  const CallReply reply = Connect(Document(c.document));
  EXPECT_EQ(reply.kind, CallReply::Kind::Error);
  EXPECT_EQ(reply.code, c.code);
  EXPECT_EQ(reply.message, c.message);
  EXPECT_TRUE(reply.value.IsNull());
  // Connect returns at the reply, and the failed status follows it, so the log must be waited for
  // before its lines are compared.
  ASSERT_TRUE(client().WaitForLine("status:failed " + c.reason, mark));
  EXPECT_EQ(client().Lines(mark), (std::vector<std::string>{"status:connecting", reply.line, "status:failed " + c.reason}));

  EXPECT_FALSE(IsRunning());
  EXPECT_TRUE(RunningCores().empty());
  // Only whether the core was asked for matters here, while the firewall runs below are compared
  // by number.
  EXPECT_EQ(elevation().Starts(c.corePath) > 0, c.coreAsked);
  // 0 means that the attempt ended before the arm or had the kill switch off, 1 that the arm
  // failed, and 2 that a successful arm was undone.
  EXPECT_EQ(elevation().Starts(testing::kNft), c.firewallRuns);
  EXPECT_FALSE(testing::KillSwitchRulesInForce());
  EXPECT_FALSE(AdapterExists(kTunnelAdapter));
  // A configuration that never connected must not be kept for the automatic connects.
  EXPECT_FALSE(std::filesystem::exists(LastConfigPath()));
  EXPECT_TRUE(client().Stats(mark).empty());
  // The core's private copy of the credentials is gone, whatever went wrong.
  EXPECT_FALSE(std::filesystem::exists(CoreConfigPath()));
}

using Answer = testing::NamespaceElevation::Answer;

// The expected counts pin down the order of a connect: configuration, name lookup, firewall, core,
// adapter. The first two rows have the kill switch on and still expect 0 firewall runs, so they
// must fail before the arm. "firewall_run_fails" expects no request for the core, so the arm comes
// before the launch. "core_missing" expects 2 runs without such a request: the rules were armed
// and removed although no start was asked for. The designated initializers must keep the order in
// which the fields are declared.
INSTANTIATE_TEST_SUITE_P(
    ConnectFailures, VpnPluginFailureTest,
    ::testing::Values(
        FailureCase{.name = "no_proxy_outbound",
                    .code = "INVALID_CONFIG",
                    .message = "No proxy outbound found in config",
                    .reason = "invalid_config",
                    .killSwitch = true,
                    .document = {.proxyOutbound = false}},
        FailureCase{.name = "unknown_server_name",
                    .code = "DNS_FAILED",
                    .message = "Could not resolve server address",
                    .reason = "dns_failed",
                    .killSwitch = true,
                    .document = {.server = testing::kUnknownName}},
        FailureCase{.name = "firewall_run_fails",
                    .code = "FIREWALL_FAILED",
                    .message = "Could not arm kill switch",
                    .reason = "firewall_failed",
                    .killSwitch = true,
                    .firewallRun = Answer::Fail,
                    .firewallRuns = 1},
        FailureCase{.name = "prompt_declined",
                    .code = "UAC_CANCELLED",
                    .message = "Could not start the tunnel process",
                    .reason = "uac_cancelled",
                    .coreStart = Answer::Decline,
                    .coreAsked = true},
        FailureCase{.name = "prompt_declined_with_the_kill_switch",
                    .code = "UAC_CANCELLED",
                    .message = "Could not start the tunnel process",
                    .reason = "uac_cancelled",
                    .killSwitch = true,
                    .coreStart = Answer::Decline,
                    .coreAsked = true,
                    .firewallRuns = 2},
        FailureCase{.name = "core_missing",
                    .code = "START_FAILED",
                    .message = "Could not start the tunnel process",
                    .reason = "launch_failed",
                    .killSwitch = true,
                    .corePath = "/nonexistent/nimbrel",
                    .firewallRuns = 2},
        FailureCase{.name = "core_exits_at_once",
                    .code = "START_FAILED",
                    .message = "Could not start the tunnel process",
                    .reason = "exited_immediately",
                    .document = {.testMode = {{"exitAtOnce", true}}},
                    .coreWaits = testing::kEarlyEndCoreWaits,
                    .coreAsked = true},
        FailureCase{.name = "adapter_never_comes_up",
                    .code = "ADAPTER_TIMEOUT",
                    .message = "WinTUN adapter did not come up",
                    .reason = "adapter_timeout",
                    .killSwitch = true,
                    .document = {.testMode = {{"adapterNever", true}}},
                    // It runs out whatever its length: the host's own.
                    .adapterTimeout = kTunAdapterTimeout,
                    .coreAsked = true,
                    .firewallRuns = 2}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// The new name is resolved before anything of the old tunnel is touched, so this failure costs the
// user nothing.
TEST_F(VpnPluginConnectTest, ASwitchThatFailsToResolveKeepsTheOldTunnelRunning) {
  ASSERT_EQ(Connect(Document()).line, "reply:null");
  const std::vector<pid_t> cores = RunningCores();
  ASSERT_EQ(cores.size(), 1u);

  const std::size_t mark = client().Size();
  const CallReply reply = SwitchServer(Document({.server = testing::kUnknownName}), "Nowhere");
  EXPECT_EQ(reply.line, "reply:error DNS_FAILED Could not resolve server address");
  ASSERT_TRUE(client().WaitForLine("status:failed dns_failed", mark));
  EXPECT_EQ(client().Lines(mark),
            (std::vector<std::string>{"status:connecting", reply.line, "status:failed dns_failed"}));
  // The statistics of the old tunnel go on.
  EXPECT_TRUE(client().WaitForStats(2, client().Size()));
  EXPECT_TRUE(IsRunning());
  // The same process ids show that the old core kept running and was not stopped and started
  // again.
  EXPECT_EQ(RunningCores(), cores);
  EXPECT_TRUE(AdapterExists(kTunnelAdapter));
}

TEST_F(VpnPluginConnectTest, ASwitchRestartsTheByteCountsButNotTheUptime) {
  ASSERT_EQ(Connect(Document(), "Oslo").line, "reply:null");
  const std::int64_t sent = static_cast<std::int64_t>(testing::EchoThroughTunnel(1000));
  ASSERT_GT(sent, 0);
  // Waiting for 2 seconds of uptime makes a wrong restart visible: an event soon after the switch
  // would then show a smaller value than this one.
  const std::optional<Counts> before = WaitForCounts(client(), 0, [&](const Counts& counts) {
    return counts.upload == sent && counts.download == sent && counts.uptimeSec >= 2;
  });
  ASSERT_TRUE(before);
  const std::vector<pid_t> oldCore = RunningCores();

  std::size_t mark = client().Size();
  const std::string next = Document({.server = testing::kOtherServerName});
  ASSERT_EQ(SwitchServer(next, "Bergen").line, "reply:null");
  EXPECT_EQ(client().Lines(mark), kConnected);
  const std::vector<pid_t> newCore = RunningCores();
  EXPECT_EQ(newCore.size(), 1u);
  // A different process id shows that the switch started a new core instead of keeping the old
  // one.
  EXPECT_NE(newCore, oldCore);
  // The document is stored as a JSON string inside the outer object, so dump() adds the quotes and
  // escapes those within. The switch has replaced what the first connect stored.
  EXPECT_EQ(testing::ReadText(LastConfigPath()), R"({"config":)" + Json(next).dump() + R"(,"serverName":"Bergen"})");

  // Every statistics event from here on is the new core's.
  mark = client().Size();
  // The predicate takes any event, so this is the first one after the mark.
  const std::optional<Counts> after = WaitForCounts(client(), mark, [](const Counts&) { return true; });
  ASSERT_TRUE(after);
  // Nothing has been sent through the new tunnel, so anything but 0 would be bytes carried over
  // from the old one.
  EXPECT_EQ(after->upload, 0);
  EXPECT_EQ(after->download, 0);
  EXPECT_GE(after->uptimeSec, before->uptimeSec);
}

TEST_F(VpnPluginConnectTest, ASwitchWithoutACoreIsAConnectAndItsUptimeStartsAgain) {
  ASSERT_EQ(Connect(Document()).line, "reply:null");
  // By now an uptime wrongly carried over the disconnect would be 2 or more, which the bound at
  // the end can tell from a fresh one.
  ASSERT_TRUE(WaitForCounts(client(), 0, [](const Counts& counts) { return counts.uptimeSec >= 2; }));
  ASSERT_EQ(Disconnect().line, "reply:null");

  std::size_t mark = client().Size();
  // Taken before the switch begins, so the time since then is an upper bound for the new
  // connection's uptime.
  const auto switchStarted = std::chrono::steady_clock::now();
  ASSERT_EQ(SwitchServer(Document({.server = testing::kOtherServerName})).line, "reply:null");
  EXPECT_EQ(client().Lines(mark), kConnected);
  EXPECT_TRUE(IsRunning());
  mark = client().Size();
  const std::optional<Counts> first = WaitForCounts(client(), mark, [](const Counts&) { return true; });
  ASSERT_TRUE(first);
  // Counted from this connect: no longer than the test has seen it run.
  EXPECT_LE(first->uptimeSec,
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - switchStarted).count());
}

// The same refusal is met twice with opposite results: with a core running at the start the rules
// stay and keep traffic blocked, without one they go.
TEST_F(VpnPluginConnectTest, ASwitchWhoseCoreFailsToStartKeepsTheRulesUnlessNoCoreRan) {
  SetKillSwitch(true);
  ASSERT_EQ(Connect(Document()).line, "reply:null");
  ASSERT_TRUE(testing::KillSwitchRulesInForce());
  // The answer stays in place for both switches below.
  elevation().SetAnswer(MORVANE_NIMBREL_PATH, testing::NamespaceElevation::Answer::Decline);

  // The old tunnel is gone by the time the new core fails; the rules stay.
  std::size_t mark = client().Size();
  const std::string declined = "reply:error UAC_CANCELLED Could not start the tunnel process";
  EXPECT_EQ(SwitchServer(Document({.server = testing::kOtherServerName})).line, declined);
  ASSERT_TRUE(client().WaitForLine("status:failed uac_cancelled", mark));
  EXPECT_EQ(client().Lines(mark), (std::vector<std::string>{"status:connecting", declined, "status:failed uac_cancelled"}));
  EXPECT_TRUE(RunningCores().empty());
  EXPECT_FALSE(IsRunning());
  EXPECT_TRUE(testing::KillSwitchRulesInForce());

  // Without a core the next switch is a connect, whose failure removes them.
  mark = client().Size();
  EXPECT_EQ(SwitchServer(Document()).line, declined);
  // The rules are looked at only after the failed status, the last thing this attempt reports.
  ASSERT_TRUE(client().WaitForLine("status:failed uac_cancelled", mark));
  EXPECT_FALSE(testing::KillSwitchRulesInForce());
}

TEST_F(VpnPluginConnectTest, AConnectOverARunningTunnelStopsItsStatisticsBeforeTheCoreGoes) {
  ASSERT_EQ(Connect(Document()).line, "reply:null");
  const std::int64_t sent = static_cast<std::int64_t>(testing::EchoThroughTunnel(1000));
  ASSERT_GT(sent, 0);
  // The old tunnel now reports a known count above 0, which sets its events apart from those of a
  // new connection that starts at 0.
  ASSERT_TRUE(WaitForCounts(client(), 0, [&](const Counts& counts) { return counts.upload == sent; }));

  const std::size_t mark = client().Size();
  ASSERT_EQ(Connect(Document()).line, "reply:null");
  EXPECT_EQ(client().Lines(mark), kConnected);
  // Until the new connection's counts are in place, whatever is reported is
  // the old adapter's: never a tick read from an adapter that is gone, nor
  // from the new one against the old base.
  const std::vector<testing::Received> log = client().Log();
  // Searching from the mark skips the "connected" of the first connect.
  const auto connected = std::find_if(log.begin() + static_cast<std::ptrdiff_t>(mark), log.end(),
                                      [](const testing::Received& entry) { return entry.line == "status:connected"; });
  // There may be no statistics event in this stretch at all, which is fine; one that is there must
  // still carry the old total.
  for (auto entry = log.begin() + static_cast<std::ptrdiff_t>(mark); entry != connected; ++entry) {
    if (const std::optional<Counts> counts = CountsOf(*entry)) {
      EXPECT_EQ(counts->upload, sent);
    }
  }
}

}  // namespace
}  // namespace morvane::host
