#include "app/connection/home/home_auto_connect.h"

#include <optional>

#include "app/connection/connection_bloc_test_support.h"
#include "app/connection/home/home_test_support.h"
#include "app/settings/preference_keys.h"
#include "toolkit/plugins/network_manager_connectivity.h"
#include "toolkit/plugins/testing/network_manager_stand_in.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using toolkit::ConnectivityKind;
using toolkit::ConnectivityKinds;

// Over the real connection bloc, signed in to the testbed and driving the
// scripted host: a connect shows as a POST to /connections/connect.
class HomeAutoConnectTest : public ConnectionBlocTest {
 protected:
  // Called for its effect alone, ahead of autoConnect(), which passes on the bloc_ member
  // directly.
  HomeAutoConnectTest() { bloc(); }

  // Built on first use, so a test can set flags and preferences beforehand; later calls return the
  // same object until autoConnect_ is reset. It takes screen.get(), so the screen must still exist
  // at the first call.
  HomeAutoConnect& autoConnect() {
    if (!autoConnect_) {
      // The lambda reads the fixture's fields at the time of the call, so a flag is looked up as
      // it stands then.
      autoConnect_.emplace(screen.get(), bloc_, [this](std::string_view name) { return flags(name); },
                           sleeps.sleep());
    }
    return *autoConnect_;
  }

  // Two names can be switched by a test; any other flag reads as on.
  bool flags(std::string_view name) const {
    if (name == "smartAutoConnect") return smartAutoConnect;
    if (name == "autoConnectOnNetworkChange") return onNetworkChange;
    return true;
  }

  // Counts every connect the host received, also those a test makes itself through
  // enterConnecting() or connectTo().
  std::size_t connects() const { return connectBodies().size(); }

  // Runs `task` until it waits or ends.
  void begin(QCoro::Task<> task) {
    // Kept in a member so that finish() can wait for the end later. Each begin() needs its
    // finish() before the next one.
    running_ = std::move(task);
    // A task with nothing to do becomes ready without ever sleeping, so either outcome must end
    // the wait.
    eventually([this] { return sleeps.waiting() || running_->isReady(); }, "the step waits or ends");
  }
  void finish() {
    // The release has to come before waitFor(), which would otherwise wait for a task still held
    // in its sleep. A task that returned early holds none.
    if (sleeps.waiting()) sleeps.release();
    toolkit::waitFor(std::move(*running_));
    running_.reset();
    // Lets what the task set going be worked off before the test counts connects or reads the
    // state.
    settle();
  }

  // A connect the host takes and never answers with a status: the state
  // stays VpnConnecting.
  void enterConnecting() {
    // Set before the event is added, as the bloc may call the host as soon as it takes the event.
    host().setReply("connect", toolkit::EncodableValue());
    add(ConnectRequested{});
    // The state name alone is not enough: the event may still be in work when VpnConnecting
    // appears.
    eventually([this] { return stateName() == "VpnConnecting" && !bloc().isBusy(); }, "connecting");
  }

  // The host's status event, until the bloc has taken it.
  void enterState(std::string_view status, const std::string& state) {
    host().sendStatus(status);
    eventually([&] { return stateName() == state; }, state);
  }

  // Stands in for the screen; resetting it is how a test closes the screen. Declared before
  // autoConnect_, and so destroyed after it.
  std::unique_ptr<QObject> screen = std::make_unique<QObject>();
  HeldSleeps sleeps;
  bool smartAutoConnect = true;
  bool onNetworkChange = true;
  std::optional<HomeAutoConnect> autoConnect_;
  std::optional<QCoro::Task<>> running_;
};

// Opening asks for no sleep, unlike a network change: the connect goes out straight away, with an
// empty JSON object as its body.
TEST_F(HomeAutoConnectTest, OpeningConnectsOnceWhenAsked) {
  storeBool(prefs::kAutoConnect, true);
  begin(autoConnect().connectAfterOpening());
  EXPECT_TRUE(sleeps.asked.empty());
  finish();
  EXPECT_EQ(connects(), 1u);
  EXPECT_EQ(connectBodies().front(), "{}");
  EXPECT_EQ(stateName(), "VpnConnected");
}

// Run twice, with the preference first not stored by the test and then stored as false; both must
// count as off.
TEST_F(HomeAutoConnectTest, OpeningWithoutThePreferenceDoesNothing) {
  begin(autoConnect().connectAfterOpening());
  finish();
  storeBool(prefs::kAutoConnect, false);
  begin(autoConnect().connectAfterOpening());
  finish();
  EXPECT_EQ(connects(), 0u);
  EXPECT_EQ(stateName(), "VpnDisconnected");
}

// The one connect counted is the test's own from enterConnecting(); opening must not add a second.
TEST_F(HomeAutoConnectTest, OpeningLeavesAConnectionUnderWayAlone) {
  storeBool(prefs::kAutoConnect, true);
  enterConnecting();
  begin(autoConnect().connectAfterOpening());
  finish();
  EXPECT_EQ(connects(), 1u);
  EXPECT_EQ(stateName(), "VpnConnecting");
}

TEST_F(HomeAutoConnectTest, OpeningLeavesARunningConnectionAlone) {
  storeBool(prefs::kAutoConnect, true);
  connectTo();
  begin(autoConnect().connectAfterOpening());
  finish();
  EXPECT_EQ(connects(), 1u);
}

// autoConnect() is called while the screen still exists. Built after the reset, it would be given
// a null pointer instead of a screen that has closed.
TEST_F(HomeAutoConnectTest, OpeningDoesNothingOnceTheScreenClosed) {
  storeBool(prefs::kAutoConnect, true);
  autoConnect();
  screen.reset();
  begin(autoConnect().connectAfterOpening());
  finish();
  EXPECT_EQ(connects(), 0u);
}

// One network change and what must follow. `always` is stored as kAutoConnect, the other two as
// the preferences for their kind.
struct NetworkRow {
  const char* name;
  ConnectivityKinds kinds;
  bool onWifi, onMobile, always;
  bool connects;
};

// Ethernet goes by the Wi-Fi preference, the Wi-Fi and mobile preferences do not answer for each
// other, and a change that brings no usable kind does not connect even with all three on.
TEST_F(HomeAutoConnectTest, NetworkChangesConnectByKindAndPreference) {
  const NetworkRow rows[] = {
      {"ethernet, Wi-Fi preference", {ConnectivityKind::Ethernet}, true, false, false, true},
      {"Wi-Fi, Wi-Fi preference", {ConnectivityKind::Wifi}, true, false, false, true},
      {"mobile, Wi-Fi preference", {ConnectivityKind::Mobile}, true, false, false, false},
      {"mobile, mobile preference", {ConnectivityKind::Mobile}, false, true, false, true},
      {"Wi-Fi, mobile preference", {ConnectivityKind::Wifi}, false, true, false, false},
      {"Wi-Fi, always", {ConnectivityKind::Wifi}, false, false, true, true},
      {"none, always", {}, true, true, true, false},
      {"other only, always", {ConnectivityKind::Other}, true, true, true, false},
      {"Wi-Fi, nothing asked", {ConnectivityKind::Wifi}, false, false, false, false},
  };
  for (const NetworkRow& row : rows) {
    SCOPED_TRACE(row.name);
    storeBool(prefs::kAutoConnectOnWifi, row.onWifi);
    storeBool(prefs::kAutoConnectOnMobile, row.onMobile);
    storeBool(prefs::kAutoConnect, row.always);
    // The host's count runs on over the rows, so a row is judged by the difference: going from 1
    // to 2 still yields 1.
    const std::size_t before = connects();
    // Without this a row would also see the 2000 ms asked for by an earlier one.
    sleeps.asked.clear();
    begin(autoConnect().onConnectivityChanged(row.kinds));
    // Checked while the task is still held, which shows that kind and preference are weighed
    // before the wait: a refused change asks for no sleep at all.
    EXPECT_EQ(sleeps.asked, row.connects ? std::vector{2000ms} : std::vector<std::chrono::milliseconds>{});
    finish();
    EXPECT_EQ(connects() - before, row.connects ? 1u : 0u);
    // The rows share one bloc, and a change while connected does nothing, so the next row needs a
    // disconnected start.
    if (std::holds_alternative<VpnConnected>(bloc().state())) addAndSettle(DisconnectRequested{});
  }
}

// The running connection is noticed before the wait, hence no sleep asked for.
TEST_F(HomeAutoConnectTest, ANetworkChangeWhileConnectedDoesNothing) {
  storeBool(prefs::kAutoConnect, true);
  connectTo();
  begin(autoConnect().onConnectivityChanged({ConnectivityKind::Wifi}));
  EXPECT_TRUE(sleeps.asked.empty());
  finish();
  EXPECT_EQ(connects(), 1u);
}

TEST_F(HomeAutoConnectTest, AStateChangeDuringTheWaitCancelsTheConnect) {
  storeBool(prefs::kAutoConnectOnWifi, true);
  begin(autoConnect().onConnectivityChanged({ConnectivityKind::Wifi}));
  // Makes sure the state change below falls within the wait; a task that had ended early would
  // pass the last checks too.
  ASSERT_TRUE(sleeps.waiting());
  enterConnecting();
  finish();
  // This one is from enterConnecting(); the released task finds the state changed and adds none.
  EXPECT_EQ(connects(), 1u);
  EXPECT_EQ(stateName(), "VpnConnecting");
}

TEST_F(HomeAutoConnectTest, AScreenClosedDuringTheWaitDoesNotConnect) {
  storeBool(prefs::kAutoConnectOnWifi, true);
  begin(autoConnect().onConnectivityChanged({ConnectivityKind::Wifi}));
  // The task is held in its sleep here and must notice on waking that the screen is gone.
  screen.reset();
  finish();
  EXPECT_EQ(connects(), 0u);
}

// `opened` counts calls of the factory: with both flags off the platform watcher is not even
// created.
TEST_F(HomeAutoConnectTest, NoListenerWhenBothFlagsAreOff) {
  smartAutoConnect = false;
  onNetworkChange = false;
  int opened = 0;
  autoConnect().watchConnectivity([&opened] {
    ++opened;
    return toolkit::watchPlatformConnectivity();
  });
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(autoConnect().connectivity(), nullptr);
}

TEST_F(HomeAutoConnectTest, EitherFlagListens) {
  for (const auto& [smart, onChange] : {std::pair{true, false}, std::pair{false, true}}) {
    smartAutoConnect = smart;
    onNetworkChange = onChange;
    // Dropped and rebuilt, so that the second pass cannot pass on the watcher of the first.
    autoConnect_.reset();
    autoConnect().watchConnectivity(toolkit::watchPlatformConnectivity);
    EXPECT_NE(autoConnect().connectivity(), nullptr);
  }
}

// The whole way, from NetworkManager's signal on the (stand-in) system bus.
TEST_F(HomeAutoConnectTest, NetworkManagersChangeConnectsAfterTheWait) {
  toolkit::NetworkManagerStandIn manager;
  ASSERT_TRUE(manager.isServing()) << manager.errors().toStdString();
  const QByteArray saved = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", manager.address().toUtf8());
  storeBool(prefs::kAutoConnectOnWifi, true);
  autoConnect().watchConnectivity(toolkit::watchPlatformConnectivity);
  auto* watcher = dynamic_cast<toolkit::NetworkManagerConnectivity*>(autoConnect().connectivity());
  ASSERT_NE(watcher, nullptr);
  // The connections change only after the first read is in, so that Ethernet arrives as a change
  // and not as the starting state.
  eventually([watcher] { return watcher->hasBaseline(); }, "the first read");

  ASSERT_TRUE(manager.setActiveConnections({"802-3-ethernet"}));
  eventually([this] { return sleeps.waiting(); }, "the wait after the change");
  EXPECT_EQ(sleeps.asked, std::vector{2000ms});
  sleeps.release();
  eventually([this] { return connects() == 1; }, "the connect");
  // The count rises once the host has the request; the state follows later.
  settle();
  EXPECT_EQ(stateName(), "VpnConnected");
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", saved);
}

}  // namespace
}  // namespace morvane
