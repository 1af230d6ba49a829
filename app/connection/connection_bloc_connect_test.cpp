/*
 * Runs connects against a scripted backend and a fake VPN host, then compares three records: the
 * states shown, the calls the host received and the requests the backend received. A test first
 * arranges faults, host replies or stored preferences, then adds the event and lets it settle,
 * because a connect reads these while it runs. States are compared as text, so an error state is
 * matched together with its message. The tests go from a plain connect through refusals at each
 * stage to the retry after a stale server connection.
 */
#include <gtest/gtest.h>

#include "app/connection/connection_bloc_test_support.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "app/settings/preferences_test_support.h"

namespace morvane {
namespace {

using contract::FakeVpnHost;
using contract::error::ConnectFailure;
using testbed::FaultRule;
using toolkit::EncodableList;
using toolkit::EncodableValue;
using Json = nlohmann::ordered_json;
using Strings = std::vector<std::string>;

// Expected when the host has no plug-in or does not implement a call. The text below stands for
// other failures whose details are not shown to the user, such as a malformed connect answer.
const std::string kUnavailable = "VpnError(VPN is not available on this platform yet.)";
const std::string kConnectFailed = "VpnError(Connection failed. Please try again.)";

// The reference run for the other tests. Both option calls reach the host before connect although
// no preference was stored, and the one server connection left on the backend is the one the state
// shows.
TEST_F(ConnectionBlocTest, ANewConnectionPreparesThenConnectsThroughTheHostsEvents) {
  const ActiveConnection connection = connectTo();

  EXPECT_EQ(takeStates(), (Strings{"VpnPreparing", "VpnConnecting", "VpnConnected"}));
  EXPECT_EQ(hostMethods(), (Strings{"prepare", "setKillSwitch", "setSplitTunneling", "connect"}));
  EXPECT_EQ(backend_.connectionIds(), Strings{connection.id.toStdString()});
  EXPECT_EQ(connection.node.id, "de-fra-1");
  EXPECT_EQ(connection.node.name, "Frankfurt 1");
  EXPECT_EQ(connection.node.country, "DE");
  // A connect fills the country name with the country code. A restore of the same node shows
  // "Germany" instead, so the two paths differ here on purpose of the expectation.
  EXPECT_EQ(connection.node.countryName, "DE");
  EXPECT_EQ(connection.protocol, "vless_reality");
  EXPECT_EQ(connection.status, "connected");
  // Stops the test here when the time is absent, since the next line dereferences it.
  ASSERT_TRUE(connection.startedAt);
  EXPECT_LE(connection.startedAt->secsTo(QDateTime::currentDateTime()), 60);
  EXPECT_EQ(connected().stats, ConnectionStats{});
  EXPECT_EQ(textArgument(hostCalls("connect").at(0), "serverName"), "Frankfurt 1");
  EXPECT_EQ(bloc().currentConnectionId(), connection.id);
  EXPECT_TRUE(uncaught_.messages.empty());
}

// One row: the location asked for, the exact JSON text the POST must carry and the node the
// backend then picks. The body is compared as text, so an extra member, even a null one, fails the
// row.
struct BodyCase {
  const char* name;
  std::optional<QString> preferredNodeId;
  std::string body;
  std::string nodeId;
};
// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// in its messages. Without it a failing row would be shown as raw bytes.
void PrintTo(const BodyCase& row, std::ostream* out) { *out << row.name; }

class ConnectBodyTest : public ConnectionBlocTest, public testing::WithParamInterface<BodyCase> {};

// With no location the member is left out altogether and the body is "{}"; the backend then
// chooses de-fra-1 itself.
TEST_P(ConnectBodyTest, ThePostCarriesOnlyTheChosenLocation) {
  addAndSettle(ConnectRequested{GetParam().preferredNodeId});
  const ActiveConnection connection = connected().connection;
  EXPECT_EQ(connectBodies(), Strings{GetParam().body});
  EXPECT_EQ(connection.node.id.toStdString(), GetParam().nodeId);
}

// The last argument turns the row's name into the end of the test name, such as ".../NoLocation".
// GoogleTest accepts only letters, digits and underscores there, and the names must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Rows, ConnectBodyTest,
                         testing::Values(BodyCase{"NoLocation", std::nullopt, "{}", "de-fra-1"},
                                         BodyCase{"ChosenLocation", QStringLiteral("nl-ams-1"),
                                                  R"({"preferredNodeId":"nl-ams-1"})", "nl-ams-1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One row: the host's answer to prepare, the complete list of states and whether the error escapes
// the handler.
struct PrepareCase {
  const char* name;
  FakeVpnHost::Reply reply;
  Strings states;
  bool reported;  // an unhandled handler error
};
void PrintTo(const PrepareCase& row, std::ostream* out) { *out << row.name; }

class PrepareTest : public ConnectionBlocTest, public testing::WithParamInterface<PrepareCase> {};

// The empty list of POST bodies is the point: prepare is settled before the backend is asked, so a
// refusal leaves no server connection to clean up.
TEST_P(PrepareTest, APlatformThatCannotConnectStopsBeforeTheBackend) {
  host().setReply("prepare", GetParam().reply);
  addAndSettle(ConnectRequested{});
  EXPECT_EQ(takeStates(), GetParam().states);
  EXPECT_TRUE(connectBodies().empty());
  EXPECT_EQ(uncaught_.messages.size(), GetParam().reported ? 1u : 0u);
}

// False and null both end as a denied permission, and an unimplemented call ends as unavailable.
// Another host error is not turned into a state: it leaves the handler, is reported once, and
// VpnPreparing stays the last state.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrepareTest,
    testing::Values(PrepareCase{"Denied", EncodableValue(false), {"VpnPreparing", "VpnError(VPN permission denied.)"}, false},
                    PrepareCase{"NullCountsAsDenied", EncodableValue(), {"VpnPreparing", "VpnError(VPN permission denied.)"},
                                false},
                    PrepareCase{"NoPlugin", FakeVpnHost::NotImplementedReply{}, {"VpnPreparing", kUnavailable}, false},
                    PrepareCase{"OtherErrorLeavesPreparing", FakeVpnHost::ErrorReply{"BOOM", "no"}, {"VpnPreparing"},
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

class NoHostConnectionBlocTest : public ConnectionBlocTest {
 protected:
  NoHostConnectionBlocTest() : ConnectionBlocTest(false) {}
};

// Has the same outcome as a plug-in that does not implement prepare: the unavailable error, no
// POST and nothing reported as unhandled.
TEST_F(NoHostConnectionBlocTest, WithoutAnyHostPlugInAConnectEndsUnavailable) {
  addAndSettle(ConnectRequested{});
  EXPECT_EQ(takeStates(), (Strings{"VpnPreparing", kUnavailable}));
  EXPECT_TRUE(connectBodies().empty());
  EXPECT_TRUE(uncaught_.messages.empty());
}

// One row: a function that sets up the failure on the running fixture, and the states that follow
// the two common ones. For a backend failure the full list is VpnPreparing, VpnConnecting and one
// VpnError.
struct FailureCase {
  const char* name;
  std::function<void(ConnectionBlocTest&)> arrange;
  Strings statesAfterConnecting;
  // True where the POST succeeded and the host failed afterwards. Where a fault replaces the
  // POST's answer, the backend records no connection, so the count is 0.
  bool serverConnectionLeft;  // the one the POST made
};
void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }

class ConnectFailureTest : public ConnectionBlocTest, public testing::WithParamInterface<FailureCase> {};

// VpnConnecting is expected even when the POST itself fails, so that state comes before the
// backend's answer. Whatever the cause, no connection id may remain and no error may escape the
// handler.
TEST_P(ConnectFailureTest, AFailedNewConnectEndsInAnErrorWithNothingPending) {
  GetParam().arrange(*this);
  addAndSettle(ConnectRequested{});

  Strings expected{"VpnPreparing", "VpnConnecting"};
  expected.insert(expected.end(), GetParam().statesAfterConnecting.begin(), GetParam().statesAfterConnecting.end());
  EXPECT_EQ(takeStates(), expected);
  EXPECT_EQ(bloc().currentConnectionId(), std::nullopt);
  EXPECT_EQ(backend_.connectionIds().size(), GetParam().serverConnectionLeft ? 1u : 0u);
  EXPECT_TRUE(uncaught_.messages.empty());
}

// Takes the usual connect answer and replaces one member. Passing nullptr keeps the key with a
// JSON null; it does not remove it.
Json withMember(const char* key, Json value) {
  Json answer = connectAnswer();
  answer[key] = std::move(value);
  return answer;
}

// A host that fails the connect yields two errors in a row: first the generic text for the failed
// call, then the reason "dns_failed" from the host's failed status. The order matters, as the last
// state is the one that stays visible.
INSTANTIATE_TEST_SUITE_P(
    Rows, ConnectFailureTest,
    testing::Values(
        FailureCase{"BackendFailureShowsItsMessage",
                    [](ConnectionBlocTest& test) {
                      // The text nested under error.message is shown as it stands, in place of the
                      // generic one.
                      test.backend_.addFault(connectAnswerFault(
                          {{"error", {{"message", "No server has room right now."}}}}, 503));
                    },
                    {"VpnError(No server has room right now.)"}, false},
        FailureCase{"HostFailureIsGenericThenTheHostsReason",
                    [](ConnectionBlocTest& test) { test.host().failNextConnect(contract::error::kDnsFailed); },
                    {kConnectFailed, "VpnError(dns_failed)"}, true},
        FailureCase{"HostWithoutPlugInAtConnect",
                    [](ConnectionBlocTest& test) { test.host().setReply("connect", FakeVpnHost::NotImplementedReply{}); },
                    {kUnavailable}, true},
        FailureCase{"PortGivenAsText",
                    [](ConnectionBlocTest& test) {
                      // A port in quotes is rejected, not converted: "443" fails although 443
                      // would pass.
                      test.backend_.addFault(connectAnswerFault(withMember("serverPort", "443")));
                    },
                    {kConnectFailed}, false},
        FailureCase{"NodeNameMissing",
                    [](ConnectionBlocTest& test) {
                      // A null name is malformed and fails the connect, whereas an empty name is
                      // accepted and handled in the next test.
                      test.backend_.addFault(connectAnswerFault(withMember("nodeName", nullptr)));
                    },
                    {kConnectFailed}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The fallback applies to what the host is sent; the connection in the state keeps its empty name.
TEST_F(ConnectionBlocTest, AnEmptyNodeNameSendsTheCountryAsTheServerName) {
  backend_.addFault(connectAnswerFault(withMember("nodeName", "")));
  connectTo();
  EXPECT_EQ(textArgument(hostCalls("connect").at(0), "serverName"), "NL");
  EXPECT_EQ(connected().connection.node.name, "");
}

TEST_F(ConnectionBlocTest, AdBlockingAddsTheBlockRuleToTheConfiguration) {
  // Parses the configuration sent with the given connect call, counted from 0, and returns its
  // number of route rules.
  const auto ruleCount = [this](size_t call) {
    const Json config = Json::parse(textArgument(hostCalls("connect").at(call), "config"));
    return config.at("route").at("rules").size();
  };
  connectTo();
  // Without this the second connect would be a switch, which reaches the host as switchServer, and
  // there would be no second connect call to read.
  addAndSettle(DisconnectRequested{});
  // Changed after the holder was made, yet the next configuration drops from 2 rules to 1, so the
  // flag has to be read anew for a connect.
  adBlocking_ = false;
  connectTo();
  EXPECT_EQ(ruleCount(0), 2u);
  EXPECT_EQ(ruleCount(1), 1u);
}

// One row: the preferences written beforehand, then the kill switch value and the app list the
// host must receive.
struct OptionsCase {
  const char* name;
  std::vector<std::pair<std::string_view, PreferenceValue>> stored;
  bool killSwitch;
  EncodableList apps;
};
void PrintTo(const OptionsCase& row, std::ostream* out) { *out << row.name; }

class TunnelOptionsTest : public ConnectionBlocTest, public testing::WithParamInterface<OptionsCase> {};

TEST_P(TunnelOptionsTest, TheStoredOptionsGoToTheHostBeforeTheConnect) {
  // The preferences have to be written before the connect starts, because it reads them on its way
  // to the host. A failed write ends the test instead of letting it run on defaults.
  const auto store = toolkit::waitFor(PreferencesStore::instance());
  for (const auto& [key, value] : GetParam().stored) {
    ASSERT_TRUE(toolkit::waitFor(writeValue(*store, key, value)));
  }
  connectTo();
  EXPECT_EQ(hostCalls("setKillSwitch").at(0).arguments,
            EncodableValue(toolkit::EncodableMap{{"enabled", GetParam().killSwitch}}));
  EXPECT_EQ(hostCalls("setSplitTunneling").at(0).arguments, EncodableValue(toolkit::EncodableMap{{"apps", GetParam().apps}}));
}

const QStringList kApps = {QStringLiteral("C:\\a.exe"), QStringLiteral("C:\\b.exe")};

// Stored apps are sent only while split tunnelling is on; otherwise an empty list goes out, which
// replaces rather than skips the call. A value of the wrong type reads as absent: the text "yes"
// does not turn the kill switch on, and a single path in place of a list gives no apps.
INSTANTIATE_TEST_SUITE_P(
    Rows, TunnelOptionsTest,
    testing::Values(OptionsCase{"NothingStored", {}, false, {}},
                    OptionsCase{"BothOn",
                                {{prefs::kKillSwitch, true}, {prefs::kSplitTunneling, true}, {prefs::kSplitTunnelApps, kApps}},
                                true,
                                {EncodableValue("C:\\a.exe"), EncodableValue("C:\\b.exe")}},
                    OptionsCase{"SplitOffSendsNoApps", {{prefs::kSplitTunneling, false}, {prefs::kSplitTunnelApps, kApps}},
                                false, {}},
                    OptionsCase{"WrongTypesReadAsAbsent",
                                {{prefs::kKillSwitch, QStringLiteral("yes")}, {prefs::kSplitTunneling, true},
                                 {prefs::kSplitTunnelApps, QStringLiteral("C:\\a.exe")}},
                                false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The kill switch is sent first, so its failure leaves setSplitTunneling out of the calls, while
// connect still follows.
TEST_F(ConnectionBlocTest, AFailedKillSwitchSkipsTheSplitListButNotTheConnect) {
  host().setReply("setKillSwitch", FakeVpnHost::ErrorReply{"FIREWALL", "no"});
  connectTo();
  EXPECT_EQ(hostMethods(), (Strings{"prepare", "setKillSwitch", "connect"}));
}

TEST_F(ConnectionBlocTest, AStaleServerConnectionIsDeletedAndTheConnectRetriedOnce) {
  // Made directly on the backend, so the holder knows nothing of it and learns its id from the
  // refusal.
  const std::string stale = openServerConnection();
  // Drops the setup's own requests, so that the first POST recorded below is the refused one.
  backend_.clearRequests();

  const ActiveConnection connection = connectTo();

  EXPECT_EQ(connectBodies(), (Strings{"{}", "{}"}));
  EXPECT_EQ(backend_.requestsTo("POST", "/connections/connect").at(0).status, 400);
  EXPECT_EQ(deleteStatuses(stale), std::vector<int>{200});
  EXPECT_TRUE(logged("[ConnectionBloc] clearing stale connection " + stale + " and retrying"));
  // A new connection also stops whatever tunnel the stale one may have had.
  EXPECT_EQ(hostMethods(), (Strings{"prepare", "disconnect", "setKillSwitch", "setSplitTunneling", "connect"}));
  EXPECT_EQ(backend_.connectionIds(), Strings{connection.id.toStdString()});
  // The tunnel is stopped when VpnConnecting is already shown, so the states go through
  // VpnDisconnecting and VpnDisconnected and then back to VpnConnecting.
  EXPECT_EQ(takeStates(), (Strings{"VpnPreparing", "VpnConnecting", "VpnDisconnecting", "VpnDisconnected",
                                   "VpnConnecting", "VpnConnected"}));
}

TEST_F(ConnectionBlocTest, ASwitchRefusedForItsOwnConnectionRetriesWithoutStoppingTheTunnel) {
  const ActiveConnection first = connectTo();
  // Marks where the calls of the first connect end; the slice below holds those of the switch
  // alone.
  const size_t callsBefore = host().calls().size();

  const ActiveConnection second = connectTo(QStringLiteral("jp-tyo-1"));

  const Strings methods = hostMethods();
  const Strings later(methods.begin() + static_cast<long>(callsBefore), methods.end());
  EXPECT_EQ(later, (Strings{"setKillSwitch", "setSplitTunneling", "switchServer"}));
  // One POST for the first connect, one refused because that connection still exists, and one
  // retry.
  EXPECT_EQ(connectBodies().size(), 3u);
  // Deleted as stale, then once more after the switch; that failure is ignored.
  EXPECT_EQ(deleteStatuses(first.id.toStdString()), (std::vector<int>{200, 404}));
  EXPECT_EQ(backend_.connectionIds(), Strings{second.id.toStdString()});
  EXPECT_EQ(second.node.id, "jp-tyo-1");
  EXPECT_TRUE(uncaught_.messages.empty());
}

// One row: the refusal's body, how many POSTs it answers, and the POSTs and DELETE statuses that
// must result.
struct StaleFailureCase {
  const char* name;
  Json refusal;
  int times;
  size_t posts;
  std::vector<int> deletes;
};
void PrintTo(const StaleFailureCase& row, std::ostream* out) { *out << row.name; }

class StaleFailureTest : public ConnectionBlocTest, public testing::WithParamInterface<StaleFailureCase> {};

TEST_P(StaleFailureTest, EndsInTheErrorStateWithTheMappedMessage) {
  backend_.addFault(connectAnswerFault(GetParam().refusal, 400, GetParam().times));
  addAndSettle(ConnectRequested{});
  EXPECT_EQ(stateName(), "VpnError(An unexpected error occurred.)");
  EXPECT_EQ(connectBodies().size(), GetParam().posts);
  // The id is the one written in the refusal's text. The backend has no such connection, so a
  // DELETE for it answers 404.
  EXPECT_EQ(deleteStatuses("12345678-dead-beef"), GetParam().deletes);
  EXPECT_TRUE(logged("[ConnectionBloc] HTTP client failure: badResponse 400 bad response"));
  EXPECT_TRUE(logged("[ConnectionBloc] response body: " + GetParam().refusal.dump()));
}

// In the first row the POST is refused, the DELETE answers 404, the POST is repeated regardless
// and refused again, and the error is shown: 2 POSTs, 1 DELETE. The second row also names an id
// but lacks the "Already connected" wording, so it ends after 1 POST without a DELETE.
INSTANTIATE_TEST_SUITE_P(
    Rows, StaleFailureTest,
    testing::Values(StaleFailureCase{"SecondRefusalIsNotRetried",
                                     {{"message", "Already connected: connection 12345678-dead-beef"}}, 2, 2, {404}},
                    StaleFailureCase{"RefusalWithoutTheWordsIsNotRetried",
                                     {{"message", "Invalid node: connection 12345678-dead-beef"}}, 1, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane
