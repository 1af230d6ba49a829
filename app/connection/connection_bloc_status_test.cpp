/*
 * Feeds a connection bloc host statuses, statistics, disconnect requests and watchdog alarms, then
 * checks the states it delivers and the requests it leaves on the test backend. The usual path is
 * to set a starting state with arrange() or connectTo(), empty the record with takeStates(), send
 * an event, let the work end with settle() and read what was recorded. Host events cross from the
 * host's thread, so reading before settle() could miss them. Each table row gets a fresh fixture
 * and shares no bloc or backend with the others.
 */
#include <gtest/gtest.h>

#include "app/connection/connection_bloc_test_support.h"

namespace morvane {
namespace {

using contract::FakeVpnHost;
using toolkit::EncodableValue;
using Strings = std::vector<std::string>;

// Must match the logged text to the character, because logged() compares whole lines; if the
// wording drifted, the checks that the line is absent would still pass.
const std::string kWatchdogLine = "[ConnectionBloc] connect watchdog fired \u2014 resetting stuck state";

enum class Start { disconnected, connecting, connected, error };

// Brings the bloc into `start` and forgets the states on the way. A
// connecting bloc has its server connection but the host never answers.
void arrange(ConnectionBlocTest& test, Start start) {
  switch (start) {
    // The call matters though its result is dropped: settle() dereferences the bloc without making
    // it, so a test that only sends host events needs it to exist first.
    case Start::disconnected:
      test.bloc();
      break;
    case Start::connecting:
      test.host().setReply("connect", EncodableValue());
      test.addAndSettle(ConnectRequested{});
      break;
    case Start::connected:
      test.connectTo();
      break;
    // A refused prepare ends the connect before any POST, so this error state has no server
    // connection behind it.
    case Start::error:
      test.host().setReply("prepare", EncodableValue(false));
      test.addAndSettle(ConnectRequested{});
      break;
  }
  test.takeStates();
}

struct StatusCase {
  const char* name;
  Start start;
  const char* status;
  const char* reason;
  Strings states;               // delivered after the event
  bool deletesServerConnection;
};
void PrintTo(const StatusCase& row, std::ostream* out) { *out << row.name; }

class TunnelStatusTest : public ConnectionBlocTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(TunnelStatusTest, EachHostStatusMovesTheStateAsTheTableSays) {
  const StatusCase& row = GetParam();
  arrange(*this, row.start);
  // Both are read before the event: a row that ends the connection clears the bloc's id, and its
  // DELETE could then no longer be looked up.
  const std::optional<QString> id = bloc().currentConnectionId();
  const std::vector<std::string> serverConnections = backend_.connectionIds();

  host().sendStatus(row.status, row.reason);
  settle();

  EXPECT_EQ(takeStates(), row.states);
  if (row.deletesServerConnection) {
    ASSERT_TRUE(id);
    EXPECT_EQ(deleteStatuses(id->toStdString()), std::vector<int>{200});
    EXPECT_TRUE(backend_.connectionIds().empty());
    EXPECT_EQ(bloc().currentConnectionId(), std::nullopt);
  } else {
    EXPECT_EQ(backend_.connectionIds(), serverConnections);
  }
  EXPECT_TRUE(uncaught_.messages.empty());
}

// The same status can act differently by starting state: `connected` moves a connecting bloc,
// which has a pending record, to VpnConnected, but delivers nothing from a disconnected one.
// `failed` with `uac_cancelled` gives VpnError(uac_cancelled), while an empty reason gives the
// fallback text. The lambda's names become part of the test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, TunnelStatusTest,
    testing::Values(
        StatusCase{"IdleEndsTheConnection", Start::connected, "idle", "", {"VpnDisconnected"}, true},
        StatusCase{"PreparingEndsTheConnection", Start::connected, "preparing", "", {"VpnDisconnected"}, true},
        StatusCase{"ConnectingWhileConnected", Start::connected, "connecting", "", {"VpnConnecting"}, false},
        StatusCase{"ConnectedWithARecord", Start::connecting, "connected", "", {"VpnConnected"}, false},
        StatusCase{"ConnectedWithoutARecordIsNotAdopted", Start::disconnected, "connected", "", {}, false},
        StatusCase{"Disconnecting", Start::connected, "disconnecting", "", {"VpnDisconnecting"}, false},
        StatusCase{"FailedCarriesTheReason", Start::connected, "failed", "uac_cancelled", {"VpnError(uac_cancelled)"},
                   true},
        StatusCase{"FailedWithoutAReason", Start::connected, "failed", "", {"VpnError(Tunnel error.)"}, true},
        StatusCase{"ConnectingWithNothingUnderWayWhileDisconnected", Start::disconnected, "connecting", "", {},
                   false},
        StatusCase{"ConnectingWithNothingUnderWayAfterAnError", Start::error, "connecting", "", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectionBlocTest, ConnectedTurnsThePendingRecordIntoTheShownConnection) {
  arrange(*this, Start::connecting);
  const std::optional<ActiveConnection> pending = bloc().currentConnection();
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->status, "connecting");

  host().sendStatus("connected");
  settle();

  ActiveConnection expected = *pending;
  expected.status = QStringLiteral("connected");
  EXPECT_EQ(connected().connection, expected);
  EXPECT_EQ(connected().stats, ConnectionStats{});
}

// The host reconnects by itself after a network change while the app shows
// no connection: the app neither adopts the tunnel nor waits for it.
TEST_F(ConnectionBlocTest, AReconnectTheHostStartsByItselfLeavesTheStateAlone) {
  arrange(*this, Start::disconnected);
  host().sendStatus("connecting");
  host().sendStatus("connected");
  settle();
  EXPECT_TRUE(takeStates().empty());
  EXPECT_EQ(stateName(), "VpnDisconnected");
}

TEST_F(ConnectionBlocTest, StatisticsReplaceTheStatsOfAConnectedState) {
  // Must be a copy: connectTo() returns a reference into the bloc's current state, which the
  // statistics below replace.
  const ActiveConnection connection = connectTo();
  takeStates();
  host().sendStats(1000, 2000, 42, 3661);
  // The repeat yields a state equal to the current one, which is not delivered again: two events,
  // one VpnConnected below.
  host().sendStats(1000, 2000, 42, 3661);
  settle();

  EXPECT_EQ(takeStates(), Strings{"VpnConnected"});
  EXPECT_EQ(connected().connection, connection);
  // 3661 seconds of uptime are one hour (3600) plus 61 seconds.
  EXPECT_EQ(connected().stats, (ConnectionStats{1000, 2000, 42, std::chrono::hours(1) + std::chrono::seconds(61)}));
}

TEST_F(ConnectionBlocTest, StatisticsChangeNothingInOtherStates) {
  arrange(*this, Start::error);
  host().sendStats(1000, 2000, 42, 10);
  settle();
  EXPECT_TRUE(takeStates().empty());
}

TEST_F(ConnectionBlocTest, ADisconnectWithNoConnectionStillStopsTheHost) {
  arrange(*this, Start::error);
  addAndSettle(DisconnectRequested{});
  // The host's `disconnecting` and `idle` arrive before its reply.
  EXPECT_EQ(takeStates(), (Strings{"VpnDisconnecting", "VpnDisconnected"}));
  EXPECT_EQ(hostCalls("disconnect").size(), 1u);
  EXPECT_TRUE(backend_.requests().empty());
}

// The handler deletes the server connection, then the host's `idle` event
// deletes it once more; that second request fails and is ignored.
TEST_F(ConnectionBlocTest, AUsersDisconnectDeletesTheServerConnectionTwice) {
  const ActiveConnection connection = connectTo();
  takeStates();

  addAndSettle(DisconnectRequested{});

  EXPECT_EQ(takeStates(), (Strings{"VpnDisconnecting", "VpnDisconnected"}));
  EXPECT_EQ(deleteStatuses(connection.id.toStdString()), (std::vector<int>{200, 404}));
  EXPECT_EQ(bloc().currentConnectionId(), std::nullopt);
  EXPECT_TRUE(uncaught_.messages.empty());
}

struct DisconnectFailureCase {
  const char* name;
  FakeVpnHost::Reply reply;
  Strings states;
  bool reported;
};
void PrintTo(const DisconnectFailureCase& row, std::ostream* out) { *out << row.name; }

class DisconnectFailureTest : public ConnectionBlocTest, public testing::WithParamInterface<DisconnectFailureCase> {};

TEST_P(DisconnectFailureTest, AFailingHostDisconnect) {
  const ActiveConnection connection = connectTo();
  takeStates();
  // The scripted reply replaces the host's normal disconnect, so no `idle` comes to cause the
  // second DELETE seen after an ordinary one. The single 200 expected in both rows also means that
  // the request does not depend on the host's answer.
  host().setReply("disconnect", GetParam().reply);

  addAndSettle(DisconnectRequested{});

  EXPECT_EQ(takeStates(), GetParam().states);
  EXPECT_EQ(deleteStatuses(connection.id.toStdString()), std::vector<int>{200});
  EXPECT_EQ(uncaught_.messages.size(), GetParam().reported ? 1u : 0u);
}

// With the plug-in missing, the handler goes on to VpnDisconnected without the host. The BOOM
// error ends it early, so the state stays at VpnDisconnecting and one uncaught error is recorded.
INSTANTIATE_TEST_SUITE_P(
    Rows, DisconnectFailureTest,
    testing::Values(DisconnectFailureCase{"PlugInMissingEndsAtOnce", FakeVpnHost::NotImplementedReply{},
                                          {"VpnDisconnecting", "VpnDisconnected"}, false},
                    DisconnectFailureCase{"OtherErrorEndsTheHandler", FakeVpnHost::ErrorReply{"BOOM", "no"},
                                          {"VpnDisconnecting"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectionBlocTest, TheWatchdogResetsAConnectTheHostNeverFinishes) {
  host().setReply("connect", EncodableValue());
  add(ConnectRequested{});
  // fire() runs only the alarms armed so far. Firing before the connect has reached the host could
  // find none, or mix the connect's remaining steps into the states.
  eventually([this] { return hostCalls("connect").size() == 1 && !bloc().isBusy(); }, "the host's connect");
  watchdogAlarms_.fire();
  eventually([this] { return stateName() != "VpnPreparing" && stateName() != "VpnConnecting"; }, "the watchdog");
  settle();

  // The host's disconnect sends `disconnecting` and `idle` on the way.
  EXPECT_EQ(takeStates(), (Strings{"VpnPreparing", "VpnConnecting", "VpnDisconnecting", "VpnDisconnected",
                                   "VpnError(Connection timed out. Tap to try again.)"}));
  EXPECT_TRUE(logged(kWatchdogLine));
  EXPECT_EQ(hostCalls("disconnect").size(), 1u);
}

// Fired by hand once the connect has reached the host, so that nothing of
// the connect is still to come.
TEST_F(ConnectionBlocTest, TheWatchdogStopsTheHostAndForgetsThePendingConnection) {
  arrange(*this, Start::connecting);
  ASSERT_EQ(backend_.connectionIds().size(), 1u);

  addAndSettle(ConnectWatchdogFired{});

  // The first two states come from the host's `disconnecting` and `idle`; the error follows once
  // the watchdog's wait for the host is over, so VpnError is the final state.
  EXPECT_EQ(takeStates(), (Strings{"VpnDisconnecting", "VpnDisconnected",
                                   "VpnError(Connection timed out. Tap to try again.)"}));
  EXPECT_TRUE(logged(kWatchdogLine));
  EXPECT_EQ(hostCalls("disconnect").size(), 1u);
  EXPECT_EQ(bloc().currentConnectionId(), std::nullopt);
  // By the host's `idle`, which came while the watchdog waited for the host.
  EXPECT_TRUE(backend_.connectionIds().empty());
}

class WatchdogElsewhereTest : public ConnectionBlocTest, public testing::WithParamInterface<Start> {};

TEST_P(WatchdogElsewhereTest, TheWatchdogChangesNothingOnceTheConnectEnded) {
  arrange(*this, GetParam());
  const VpnState before = bloc().state();
  const size_t calls = host().calls().size();

  addAndSettle(ConnectWatchdogFired{});

  EXPECT_EQ(bloc().state(), before);
  EXPECT_TRUE(takeStates().empty());
  EXPECT_EQ(host().calls().size(), calls);
  EXPECT_FALSE(logged(kWatchdogLine));
}

// Start::connecting is absent because the watchdog does act there. The default branch names
// Start::disconnected, the one value left.
INSTANTIATE_TEST_SUITE_P(Rows, WatchdogElsewhereTest,
                         testing::Values(Start::connected, Start::error, Start::disconnected),
                         [](const auto& info) {
                           switch (info.param) {
                             case Start::connected: return std::string("Connected");
                             case Start::error: return std::string("Error");
                             default: return std::string("Disconnected");
                           }
                         });

struct WatchdogKeptCase {
  const char* status;
  bool watchdogActs;
};
void PrintTo(const WatchdogKeptCase& row, std::ostream* out) { *out << row.status; }

class WatchdogAfterStatusTest : public ConnectionBlocTest, public testing::WithParamInterface<WatchdogKeptCase> {};

// `preparing` ends the connection but leaves its watchdog running, `idle`
// cancels it. Seen through a second connect held at its prepare: the first
// connect's watchdog then finds the state VpnPreparing.
TEST_P(WatchdogAfterStatusTest, OnlyIdleCancelsTheWatchdog) {
  // The first connect's POST is answered only at the end.
  backend_.holdNextAnswer("POST", "/connections/connect");
  add(ConnectRequested{});
  eventually([this] { return stateName() == "VpnConnecting"; }, "the first connect is under way");
  // Handed straight to the bloc instead of through the host, so the state has moved by the next
  // line. A settle() here would wait for the held POST.
  add(TunnelStatusChanged{VpnStatusEvent{parseVpnStatus(GetParam().status), std::nullopt}});
  ASSERT_EQ(stateName(), "VpnDisconnected");
  // Must come after the first connect has passed its own prepare, which needs the host's thread.
  // From here the second connect's prepare stays queued and holds the state at VpnPreparing.
  gate_.block();
  add(ConnectRequested{});
  ASSERT_EQ(stateName(), "VpnPreparing");

  watchdogAlarms_.fire();
  EXPECT_EQ(logged(kWatchdogLine), GetParam().watchdogActs);
  // Even a watchdog that acted leaves the state here: its call to stop the host is queued behind
  // the gate, so no `disconnecting` can come back yet.
  EXPECT_EQ(stateName(), "VpnPreparing");
  // The fixture's destructor calls settle(), which needs the host's thread free and the bloc's
  // work ended, so both the gate and the POST must be let go. Waiting for a count of one makes
  // sure the answer is there to release.
  gate_.release();
  eventually([this] { return backend_.heldAnswerCount() == 1; }, "the first connect's POST waits");
  backend_.releaseHeldAnswers();
}

INSTANTIATE_TEST_SUITE_P(Rows, WatchdogAfterStatusTest,
                         testing::Values(WatchdogKeptCase{"preparing", true}, WatchdogKeptCase{"idle", false}),
                         [](const auto& info) { return std::string(info.param.status); });

}  // namespace
}  // namespace morvane
