/*
 * Checks how a restore reconciles two sources: whether the host says a tunnel is running, and
 * which connection the backend calls active. When both agree the connection is shown as connected;
 * when one is missing the other is ended and the state becomes disconnected. Failed lookups count
 * as missing, but an answer object with a malformed member ends the handler before it changes
 * anything.
 */
#include <gtest/gtest.h>

#include "app/connection/connection_bloc_test_support.h"

namespace morvane {
namespace {

using contract::FakeVpnHost;
using toolkit::EncodableValue;
using Json = nlohmann::ordered_json;

// Scripts the backend's reply to the lookup of the active connection that a restore makes.
testbed::FaultRule activeAnswer(int status, std::optional<Json> body) {
  testbed::FaultRule fault;
  fault.method = "GET";
  fault.path = "/connections/active";
  fault.status = status;
  fault.body = std::move(body);
  return fault;
}

class RestoreTest : public ConnectionBlocTest {
 public:
  // Public because the rows' lambdas, which are not members of the fixture, call it.
  void tunnelRunning(bool running) { host().setReply("isRunning", EncodableValue(running)); }
};

TEST_F(RestoreTest, ARunningTunnelWithItsBackendConnectionIsShownAsConnected) {
  // Exists on the backend alone; the holder has not connected, so what it shows afterwards comes
  // from the restore.
  const std::string id = openServerConnection();
  tunnelRunning(true);

  addAndSettle(RestoreConnectionRequested{});

  const ActiveConnection& restored = connected().connection;
  EXPECT_EQ(restored.id.toStdString(), id);
  EXPECT_EQ(restored.status, "connected");
  EXPECT_EQ(restored.protocol, "vless_reality");
  EXPECT_EQ(restored.node.id, "de-fra-1");
  EXPECT_EQ(restored.node.name, "Frankfurt 1");
  EXPECT_EQ(restored.node.country, "DE");
  // The active answer supplies the full country name, unlike a connect, which shows the code.
  EXPECT_EQ(restored.node.countryName, "Germany");
  ASSERT_TRUE(restored.startedAt);
  EXPECT_EQ(restored.startedAt->timeSpec(), Qt::UTC);
  EXPECT_LE(restored.startedAt->secsTo(QDateTime::currentDateTimeUtc()), 60);
  EXPECT_EQ(connected().stats, ConnectionStats{});
  EXPECT_EQ(bloc().currentConnectionId(), restored.id);
  EXPECT_TRUE(hostCalls("disconnect").empty());
  EXPECT_EQ(backend_.connectionIds(), std::vector<std::string>{id});
}

// A status of "connecting" also counts as active, and is shown as "connected" because the tunnel
// runs. Missing node details get fixed defaults, while a missing start time stays empty and is not
// replaced by the current time.
TEST_F(RestoreTest, AConnectingBackendConnectionWithoutDetailsTakesTheDefaults) {
  backend_.addFault(activeAnswer(200, Json{{"id", "c-restored"}, {"status", "connecting"}}));
  tunnelRunning(true);

  addAndSettle(RestoreConnectionRequested{});

  const ActiveConnection& restored = connected().connection;
  EXPECT_EQ(restored.id, "c-restored");
  EXPECT_EQ(restored.status, "connected");
  EXPECT_EQ(restored.node.id, "");
  EXPECT_EQ(restored.node.name, "VPN Server");
  EXPECT_EQ(restored.node.country, "US");
  EXPECT_EQ(restored.node.countryName, "United States");
  EXPECT_EQ(restored.protocol, "vless_reality");
  EXPECT_EQ(restored.node.protocol, "vless_reality");
  EXPECT_EQ(restored.startedAt, std::nullopt);
}

// Ids come from the backend: one encoded path segment, whatever they hold.
TEST_F(RestoreTest, TheBackendsIdIsDeletedAsOneEncodedSegment) {
  backend_.addFault(activeAnswer(200, Json{{"id", "../../users/me?all=1"}, {"status", "connected"}}));
  // With no tunnel running the restore deletes the backend's connection, which is what puts this
  // id into a request path.
  tunnelRunning(false);

  addAndSettle(RestoreConnectionRequested{});

  std::vector<std::string> deletes;
  for (const auto& request : backend_.requests()) {
    // The target is compared in its encoded form: each slash must appear as %2F and the question
    // mark as %3F, or the id would reach into another path or start a query.
    if (request.method == "DELETE") deletes.push_back(request.target);
  }
  EXPECT_EQ(deletes, std::vector<std::string>{"/api/v1/connections/..%2F..%2Fusers%2Fme%3Fall%3D1"});
}

// One row: the setup, whether a server connection is opened for it, and whether the restore must
// stop the tunnel.
struct DisconnectedCase {
  const char* name;
  std::function<void(RestoreTest&)> arrange;
  bool serverConnection;  // a real one exists, and is deleted
  bool stopsTunnel;
};
void PrintTo(const DisconnectedCase& row, std::ostream* out) { *out << row.name; }

class RestoreDisconnectedTest : public RestoreTest, public testing::WithParamInterface<DisconnectedCase> {};

TEST_P(RestoreDisconnectedTest, EndsDisconnectedAfterTidyingUp) {
  // Shown as connected before, so that the end is a new state.
  connectTo();
  // Sent straight to the holder, as if the host had reported it. It leaves an error state and no
  // server connection, so the row starts from a known point.
  addAndSettle(TunnelStatusChanged{VpnStatusEvent{VpnTunnelStatus::failed, QStringLiteral("dns_failed")}});
  backend_.clearRequests();
  // The setup may have called disconnect too, so only the difference is compared later.
  const size_t disconnectsBefore = hostCalls("disconnect").size();
  const std::string id = GetParam().serverConnection ? openServerConnection() : std::string();
  GetParam().arrange(*this);
  // Discards the states of the setup, leaving those of the restore to be compared.
  takeStates();

  addAndSettle(RestoreConnectionRequested{});

  // Stopping the tunnel passes through the host's `disconnecting` and `idle`.
  const std::vector<std::string> stopped = {"VpnDisconnecting", "VpnDisconnected"};
  EXPECT_EQ(takeStates(), GetParam().stopsTunnel ? stopped : std::vector<std::string>{"VpnDisconnected"});
  EXPECT_EQ(bloc().currentConnectionId(), std::nullopt);
  EXPECT_EQ(hostCalls("disconnect").size() - disconnectsBefore, GetParam().stopsTunnel ? 1u : 0u);
  if (GetParam().serverConnection) {
    EXPECT_EQ(deleteStatuses(id), std::vector<int>{200});
  }
  EXPECT_TRUE(backend_.connectionIds().empty());
  EXPECT_TRUE(uncaught_.messages.empty());
}

// The rows cover a tunnel or a server connection on its own, and neither. A backend connection
// with status "disconnected" counts as none, so a running tunnel is stopped.
INSTANTIATE_TEST_SUITE_P(
    Rows, RestoreDisconnectedTest,
    testing::Values(
        DisconnectedCase{"BackendConnectionWithoutTunnelIsDeleted", [](RestoreTest& test) { test.tunnelRunning(false); },
                         true, false},
        DisconnectedCase{"TunnelWithoutBackendConnectionIsStopped", [](RestoreTest& test) { test.tunnelRunning(true); },
                         false, true},
        DisconnectedCase{"InactiveBackendConnectionCountsAsNone",
                         [](RestoreTest& test) {
                           test.tunnelRunning(true);
                           test.backend_.addFault(activeAnswer(200, Json{{"id", "c-old"}, {"status", "disconnected"}}));
                         },
                         false, true},
        DisconnectedCase{"Neither", [](RestoreTest& test) { test.tunnelRunning(false); }, false, false},
        DisconnectedCase{"FailuresCountAsNeither",
                         [](RestoreTest& test) {
                           // Both lookups fail here, and neither error may surface: the result is
                           // plain VpnDisconnected with nothing stopped.
                           test.host().setReply("isRunning", FakeVpnHost::ErrorReply{"BOOM", "no"});
                           test.backend_.addFault(activeAnswer(500, std::nullopt));
                         },
                         false, false},
        DisconnectedCase{"AnAnswerThatIsNoObjectCountsAsNone",
                         [](RestoreTest& test) {
                           test.tunnelRunning(true);
                           // An array is treated as no connection, not as malformed; an object
                           // with a wrong member is handled differently, as the next suite shows.
                           test.backend_.addFault(activeAnswer(200, Json::array({"connected"})));
                         },
                         false, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct MalformedCase {
  const char* name;
  bool running;
  Json body;
};
void PrintTo(const MalformedCase& row, std::ostream* out) { *out << row.name; }

class RestoreMalformedTest : public RestoreTest, public testing::WithParamInterface<MalformedCase> {};

// Starts from a live connection, so that a partial change would show: the state, the id and the
// tunnel must stay as they were, and exactly one error is reported.
TEST_P(RestoreMalformedTest, EndsTheHandlerAndLeavesEverythingAsItWas) {
  const ActiveConnection connection = connectTo();
  takeStates();
  tunnelRunning(GetParam().running);
  backend_.addFault(activeAnswer(200, GetParam().body));

  addAndSettle(RestoreConnectionRequested{});

  EXPECT_TRUE(takeStates().empty());
  EXPECT_EQ(connected().connection, connection);
  EXPECT_EQ(bloc().currentConnectionId(), connection.id);
  EXPECT_EQ(uncaught_.messages.size(), 1u);
  EXPECT_TRUE(hostCalls("disconnect").empty());
}

// Wrong types are not replaced by the defaults that absent node details get. The row without a
// tunnel fails on its numeric id, which a DELETE would need; "last tuesday" shows that an
// unreadable start time is an error and not an empty one.
INSTANTIATE_TEST_SUITE_P(
    Rows, RestoreMalformedTest,
    testing::Values(
        MalformedCase{"StatusNotAText", true, Json{{"id", "c-1"}, {"status", 1}}},
        MalformedCase{"IdMissing", true, Json{{"status", "connected"}}},
        MalformedCase{"IdNotATextWithoutTunnel", false, Json{{"id", 7}, {"status", "connected"}}},
        MalformedCase{"NodeNotAnObject", true, Json{{"id", "c-1"}, {"status", "connected"}, {"node", "Amsterdam"}}},
        MalformedCase{"NodeNameNotAText", true,
                      Json{{"id", "c-1"}, {"status", "connected"}, {"node", {{"name", 5}}}}},
        MalformedCase{"ProtocolNotAText", true, Json{{"id", "c-1"}, {"status", "connected"}, {"protocol", 5}}},
        MalformedCase{"StartedAtNoDateTime", true,
                      Json{{"id", "c-1"}, {"status", "connected"}, {"startedAt", "last tuesday"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane
