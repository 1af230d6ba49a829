/*
 * Checks what a connect request does while a tunnel is already up. The fixture connects once,
 * gives that connection non-zero statistics and clears the recorded states, so each test starts
 * from the same live tunnel. A test then scripts a success, a refusal or a host failure, asks for
 * another node and compares the delivered states, the host's calls and the backend's server
 * connections. The outcome of a failed switch turns on whether the previous tunnel survived it.
 */
#include <gtest/gtest.h>

#include "app/connection/connection_bloc_test_support.h"

namespace morvane {
namespace {

using contract::FakeVpnHost;
using contract::error::ConnectFailure;
using Strings = std::vector<std::string>;

// Switches from a tunnel that is up, on a backend that lets an account hold
// two server connections, so the switch's POST succeeds at once.
class SwitchTest : public ConnectionBlocTest {
 protected:
  SwitchTest() {
    backend_.setConnectionLimit(2);
    previous_ = connectTo();
    // The figures must differ from zero, so that a later ConnectionStats{} shows a reset and not
    // statistics that never changed.
    host().sendStats(4096, 8192, 35, 61);
    // The statistics cross from the host's thread. Without this wait, the VpnConnected they cause
    // could turn up in a test's own list of states.
    eventually([this] { return connected().stats.uptime == std::chrono::seconds(61); }, "the statistics arrive");
    takeStates();
  }

  // The server connection the switch's POST made.
  std::string switchConnectionId() const {
    // With a limit of two, at most one id besides the previous one can exist, so the first that
    // differs is the switch's. An empty result means that there is none.
    for (const std::string& id : backend_.connectionIds()) {
      if (id != previous_.id.toStdString()) return id;
    }
    return {};
  }

  ActiveConnection previous_;
};

TEST_F(SwitchTest, ASuccessfulSwitchSkipsPrepareAndDeletesThePreviousServerConnection) {
  const ActiveConnection next = connectTo(QStringLiteral("nl-ams-1"));

  EXPECT_EQ(takeStates(), (Strings{"VpnConnecting", "VpnConnected"}));
  // The count includes the fixture's connect, so this one prepare belongs to the first connection
  // and the switch added none.
  EXPECT_EQ(hostCalls("prepare").size(), 1u);
  ASSERT_EQ(hostCalls("switchServer").size(), 1u);
  EXPECT_EQ(textArgument(hostCalls("switchServer").at(0), "serverName"), "Amsterdam 1");
  EXPECT_EQ(backend_.requestsTo("POST", "/connections/connect").back().status, 200);
  EXPECT_EQ(deleteStatuses(previous_.id.toStdString()), std::vector<int>{200});
  EXPECT_EQ(backend_.connectionIds(), Strings{next.id.toStdString()});
  EXPECT_EQ(next.node.id, "nl-ams-1");
  EXPECT_TRUE(logged("[ConnectionBloc] calling POST /connections/connect (switch=true)"));
}

struct FailedSwitchCase {
  const char* name;
  std::function<void(ConnectionBlocTest&)> arrange;
};
void PrintTo(const FailedSwitchCase& row, std::ostream* out) { *out << row.name; }

class FailedSwitchTest : public SwitchTest, public testing::WithParamInterface<FailedSwitchCase> {};

TEST_P(FailedSwitchTest, ReturnsToThePreviousConnectionWithZeroStatistics) {
  // Runs after the fixture has connected, so the fault meets the switch's request and not the
  // first connect's.
  GetParam().arrange(*this);
  addAndSettle(ConnectRequested{QStringLiteral("nl-ams-1")});

  EXPECT_EQ(takeStates(), (Strings{"VpnConnecting", "VpnConnected"}));
  EXPECT_EQ(connected().connection, previous_);
  EXPECT_EQ(connected().stats, ConnectionStats{});
  EXPECT_EQ(bloc().currentConnectionId(), previous_.id);
  EXPECT_TRUE(deleteStatuses(previous_.id.toStdString()).empty());
}

// The rows fail at different steps: the 503 answers the POST, while the missing plug-in fails the
// host call that comes after a successful POST.
INSTANTIATE_TEST_SUITE_P(
    Rows, FailedSwitchTest,
    testing::Values(FailedSwitchCase{"BackendRefuses",
                                     [](ConnectionBlocTest& test) {
                                       test.backend_.addFault(connectAnswerFault(
                                           {{"error", {{"message", "Down for maintenance."}}}}, 503));
                                     }},
                    FailedSwitchCase{"PlugInMissing",
                                     [](ConnectionBlocTest& test) {
                                       test.host().setReply("switchServer", FakeVpnHost::NotImplementedReply{});
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

struct HostFailedSwitchCase {
  ConnectFailure failure;
  bool previousTunnelKept;
};
void PrintTo(const HostFailedSwitchCase& row, std::ostream* out) { *out << row.failure.reason; }

class HostFailedSwitchTest : public SwitchTest, public testing::WithParamInterface<HostFailedSwitchCase> {};

// The host answers with the error, then sends `failed`. A failure before the
// new core starts leaves the previous tunnel up: the app stays connected to
// it. A later one leaves no tunnel: the previous server connection goes too.
// The server connection the switch's POST made is not deleted either way.
TEST_P(HostFailedSwitchTest, EndsAsTheHostLeftTheTunnel) {
  const HostFailedSwitchCase& row = GetParam();
  host().failNextConnect(row.failure);
  addAndSettle(ConnectRequested{QStringLiteral("nl-ams-1")});

  const std::string switchId = switchConnectionId();
  ASSERT_FALSE(switchId.empty());
  if (row.previousTunnelKept) {
    // The host's `failed` event still arrives here but adds no third state, because the previous
    // tunnel is up.
    EXPECT_EQ(takeStates(), (Strings{"VpnConnecting", "VpnConnected"}));
    EXPECT_EQ(connected().connection, previous_);
    EXPECT_EQ(bloc().currentConnectionId(), previous_.id);
    EXPECT_TRUE(deleteStatuses(previous_.id.toStdString()).empty());
    EXPECT_EQ(backend_.connectionIds(), (Strings{previous_.id.toStdString(), switchId}));
  } else {
    // Even with the tunnel gone, the app first shows the previous connection again; the VpnError
    // with the host's reason follows it.
    EXPECT_EQ(takeStates(), (Strings{"VpnConnecting", "VpnConnected", "VpnError(" + std::string(row.failure.reason) + ")"}));
    EXPECT_EQ(bloc().currentConnectionId(), std::nullopt);
    EXPECT_EQ(deleteStatuses(previous_.id.toStdString()), std::vector<int>{200});
    EXPECT_EQ(backend_.connectionIds(), Strings{switchId});
  }
  // Counted over the whole test, first connect included, so the failed switch asks the host at
  // most once whichever way it ends.
  EXPECT_EQ(hostCalls("isRunning").size(), 1u);
  EXPECT_TRUE(uncaught_.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, HostFailedSwitchTest,
                         testing::Values(HostFailedSwitchCase{contract::error::kInvalidConfig, true},
                                         HostFailedSwitchCase{contract::error::kDnsFailed, true},
                                         HostFailedSwitchCase{contract::error::kFirewallFailed, true},
                                         HostFailedSwitchCase{contract::error::kUacCancelled, false},
                                         HostFailedSwitchCase{contract::error::kLaunchFailed, false},
                                         HostFailedSwitchCase{contract::error::kExitedImmediately, false},
                                         HostFailedSwitchCase{contract::error::kAdapterTimeout, false}),
                         [](const auto& info) { return std::string(info.param.failure.reason); });

TEST_F(SwitchTest, AFailedEventLongAfterAFailedSwitchIsTheHostsNewFailure) {
  // This failure is among those that keep the previous tunnel, so the switch's own `failed` is
  // passed over and the state is VpnConnected again.
  host().failNextConnect(contract::error::kDnsFailed);
  addAndSettle(ConnectRequested{QStringLiteral("nl-ams-1")});
  ASSERT_EQ(stateName(), "VpnConnected");

  // The host's own reconnect fails later: the tunnel is gone for good.
  host().sendStatus("connecting");
  // The passing over must not outlast the switch: this second `failed` has to end the connection,
  // giving VpnError(adapter_timeout) and one DELETE answered 200.
  host().sendStatus("failed", "adapter_timeout");
  settle();
  EXPECT_EQ(stateName(), "VpnError(adapter_timeout)");
  EXPECT_EQ(deleteStatuses(previous_.id.toStdString()), std::vector<int>{200});
}

}  // namespace
}  // namespace morvane
