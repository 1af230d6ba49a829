/*
 * Drives the location chooser through a window with mouse and key events, over a testbed backend,
 * a scripted VPN host and probe targets on the loopback. The fixture's constructor prepares the
 * backend, the services and the routes. A test then opens the chooser with openFromHome() or
 * openLoaded(), which set screen_, and finds its tiles by tab and location id. Effects that need
 * the network, the store or the host are awaited with eventually(), while what must happen within
 * the click or key itself is checked directly. Animations stand still until a test advances the
 * frozen clock. The destructor waits for running work before it takes the services down.
 */
#include "app/servers/select_location_screen.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/signed_in_client.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/connection/channel_vpn_platform_service.h"
#include "app/connection/connection_bloc.h"
#include "app/servers/latency_badge.h"
#include "app/servers/location_figures.h"
#include "app/servers/load_gauge.h"
#include "app/servers/location_list_page.h"
#include "app/servers/locations_api.h"
#include "app/servers/server_list_bloc.h"
#include "app/servers/server_repository_impl.h"
#include "app/servers/server_tile.h"
#include "app/servers/smart_pick_card.h"
#include "app/servers/tcp_latency.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_store.h"
#include "app/shell/locations_route.h"
#include "app/shell/service_locator.h"
#include "contract/testing/fake_vpn_host.h"
#include "testbed/backend/testbed_backend.h"
#include "testbed/latency_targets/latency_targets.h"
#include "toolkit/channels/messenger_hub.h"
#include "toolkit/channels/platform_thread.h"
#include "toolkit/channels/qt_task_runner.h"
#include "toolkit/testing/eventually.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/animation/frame_clock.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/controls/page_view.h"
#include "toolkit/ui/controls/tab_bar.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/navigation/navigator_view.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using testbed::LatencyTargets;
using toolkit::eventually;

// A location the testbed can connect to, probed at `port` of the loopback
// when `port` is set, with no hostname at all otherwise.
Json location(const char* id, const char* country, const char* countryName, const char* city, int connections,
              std::optional<int> port) {
  // With 500 as the maximum, the connections argument sets the load: 400 gives 80 %.
  Json json = {{"id", id},       {"name", std::string(city) + " 1"}, {"country", country},
               {"countryName", countryName}, {"city", city},       {"currentConnections", connections},
               {"maxConnections", 500}};
  // Both keys go in together or not at all. ServerListBloc starts no probe for a location without
  // a hostname, which gives the tests a tile that is settled from the start.
  if (port) {
    json["hostname"] = LatencyTargets::kHost;
    json["port"] = *port;
  }
  return json;
}

// The real probe, counted while it runs.
QCoro::Task<std::optional<int>> countedProbe(int& inFlight, QString host, int port) {
  // The counter is a reference into the fixture, so the fixture has to outlive this coroutine; its
  // destructor waits for zero for that reason. Counting up comes before the first suspension, so a
  // probe that has been started is already counted.
  ++inFlight;
  const std::optional<int> latency = co_await measureTcpLatency(std::move(host), port);
  --inFlight;
  co_return latency;
}

// The chooser as the app's route builds it, over services registered as the
// app registers them: signed in to a running testbed backend, the connection
// over the scripted host plug-in, the locations probed at the test's own
// ports. "/home" is a blank page under it.
class SelectLocationScreenTest : public testing::Test {
 protected:
  SelectLocationScreenTest() {
    useTestbedConfig(backend_);
    // A store instance left by an earlier test would still hold that test's preferences.
    PreferencesStore::resetInstanceForTesting();
    apiClient_ = signedInApiClient(tokens_, backend_);
    host_.emplace(hub_.HostSide());
    // One location for each way a probe can go: answered, refused, dropped and not started. Just
    // Frankfurt can end with a figure.
    backend_.setLocations(Json::array({
        location("de-fra-1", "DE", "Germany", "Frankfurt", 248, targets_.answeringPort()),
        location("nl-ams-1", "NL", "Netherlands", "Amsterdam", 400, targets_.refusingPort()),
        location("us-nyc-1", "US", "United States", "New York", 100, targets_.droppingPort()),
        location("jp-tyo-1", "JP", "Japan", "Tokyo", 10, std::nullopt),
    }));
    registerServices();
    router_.addRoute(QStringLiteral("/home"), [](toolkit::ui::Route&) { return std::make_unique<QWidget>(); });
    router_.addRoute(QStringLiteral("/locations"),
                     [this](toolkit::ui::Route& route) { return buildLocationsPage(route, router_); });
    // The layout and the navigator view are children of window_, which deletes them.
    auto* layout = new QVBoxLayout(&window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new toolkit::ui::NavigatorView(router_.navigator(), &window_));
    new toolkit::ui::ThemeHost(&window_);
    window_.resize(430, 820);
    // From here on a transition moves when a test advances the clock, so no check depends on how
    // fast the machine draws.
    clock_.freeze(0ms);
  }

  // Teardown goes from the users to what they use. Going home closes the chooser, then its
  // leftover work is waited for, then the services are dropped. The scripted host goes before the
  // hub it is attached to stops, and the hub stops before the thread it runs on. This body runs
  // before the members are destroyed, so the callbacks that captured the fixture still find it
  // whole.
  ~SelectLocationScreenTest() override {
    clock_.unfreeze();
    toolkit::waitFor(router_.go(QStringLiteral("/home")));
    // What the chooser started ends first: its probes go on after it closed.
    eventually([this] { return probesInFlight_ == 0; }, "the probes end");
    // This has to come before the locator is reset, because connection() looks the state holder up
    // there.
    eventually([this] { return !connection().isBusy(); }, "the connection's work ends");
    serviceLocator().reset();
    host_.reset();
    hub_.Stop();
    hostThread_.Stop();
    AppConfig::resetForTesting();
    PreferencesStore::resetInstanceForTesting();
  }

  // The factories capture the fixture and read its members when a service is asked for. The server
  // list is registered as a factory and the others as singletons: a reopened chooser starts with a
  // new list state, and what it still knows must come from the store, while the connection carries
  // on across openings.
  void registerServices() {
    ServiceLocator& locator = serviceLocator();
    locator.registerLazySingleton<ApiClient>([this] { return apiClient_; });
    locator.registerLazySingleton<LocationsApi>(
        [&locator] { return std::make_shared<LocationsApi>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<ServerRepository>(
        [&locator] { return std::make_shared<ServerRepositoryImpl>(locator.get<LocationsApi>()); });
    locator.registerFactory<ServerListBloc>([this, &locator] {
      return std::make_shared<ServerListBloc>(locator.get<ServerRepository>(), [this](QString host, int port) {
        return countedProbe(probesInFlight_, std::move(host), port);
      });
    });
    locator.registerLazySingleton<VpnPlatformService>(
        [this] { return std::make_shared<ChannelVpnPlatformService>(hub_.AppSide()); });
    locator.registerLazySingleton<ConnectionBloc>([&locator] {
      return std::make_shared<ConnectionBloc>(locator.get<ApiClient>(), locator.get<VpnPlatformService>(),
                                              [](std::string_view) { return false; });
    });
  }

  // The shared pointer returned by get() is gone after this statement. The reference stays good
  // because the locator holds the singleton until it is reset.
  ConnectionBloc& connection() { return *serviceLocator().get<ConnectionBloc>(); }

  // Home, then the chooser pushed on it as the home screen does.
  void openFromHome() {
    // The home page goes in first, so that closing the chooser has a page to return to.
    toolkit::waitFor(router_.go(QStringLiteral("/home")));
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    window_.activateWindow();
    // Keyboard focus needs an active window: without one QApplication::focusWidget() is null and
    // the key tests have no target. A failed ASSERT here leaves this helper alone, not the test
    // that called it, and screen_ then stays unset.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    reopen();
  }
  // Also used for a second opening in the same test. It replaces screen_, so tiles fetched from
  // the earlier chooser must be looked up again.
  void reopen() {
    toolkit::waitFor(router_.push(QStringLiteral("/locations")));
    // The clock is frozen, so the push transition ends by this step and not by waiting.
    clock_.advance(toolkit::ui::NavigatorView::kTransitionDuration);
    // The cast gives null when the page on top is another widget, which the next check reports.
    screen_ = qobject_cast<SelectLocationScreen*>(router_.navigator().top()->page());
    ASSERT_NE(screen_, nullptr);
  }
  // Returns with the list on screen, while latency probes may still be running; tests that depend
  // on their results wait for probesEnded() as well.
  void openLoaded() {
    openFromHome();
    eventually([this] { return !page(LocationTab::all).tiles().empty(); }, "the list is shown");
  }

  LocationListPage& page(LocationTab tab) { return screen_->page(tab); }
  // Null when the tab does not show the location. The tests use the result unchecked, so the tile
  // must be known to be there, usually by way of openLoaded().
  ServerTile* tile(LocationTab tab, const QString& id) {
    for (ServerTile* shown : page(tab).tiles()) {
      if (shown->inputs().location.id == id) return shown;
    }
    return nullptr;
  }
  // Ids come in the order shown, so comparing the result checks the order along with the content.
  QStringList idsOn(LocationTab tab) {
    QStringList ids;
    for (ServerTile* shown : page(tab).tiles()) ids << shown->inputs().location.id;
    return ids;
  }
  // With no tiles this is true at once, so it says something about the probes just after the list
  // has been shown.
  bool probesEnded() {
    for (ServerTile* shown : page(LocationTab::all).tiles()) {
      if (shown->latencyBadge().isProbing()) return false;
    }
    return true;
  }
  // No value means that nothing was stored under the key, which differs from a stored empty list.
  std::optional<QStringList> stored(std::string_view key) {
    return toolkit::waitFor(PreferencesStore::instance())->getStringList(key);
  }

  // Tests compare the whole vector with one expected body, so a second connect request would fail
  // them too.
  std::vector<std::string> connectBodies() const {
    std::vector<std::string> bodies;
    for (const auto& request : backend_.requestsTo("POST", "/connections/connect")) bodies.push_back(request.body);
    return bodies;
  }

  // Members are destroyed in reverse order, so the sandbox declared first outlives everything that
  // may still use the preferences.
  PreferencesSandbox sandbox_;
  testbed::TestbedBackend backend_;
  LatencyTargets targets_;
  std::shared_ptr<TokenStore> tokens_ = std::make_shared<TokenStore>(std::make_unique<MemorySecureStorage>());
  std::shared_ptr<ApiClient> apiClient_;
  // The thread and the task runner come before the hub, which is built from both.
  toolkit::PlatformThread hostThread_;
  toolkit::QtTaskRunner appRunner_{QCoreApplication::instance()};
  toolkit::MessengerHub hub_{hostThread_, appRunner_};
  // Optional so that the constructor can attach it to the finished hub and the destructor can end
  // it before the hub stops.
  std::optional<contract::FakeVpnHost> host_;
  toolkit::ui::Router router_{[](toolkit::ui::Route&, const toolkit::ui::RouteError&) {
    return std::make_unique<QWidget>();
  }};
  // Declared after router_, so the view inside the window is gone before the navigator it shows.
  QWidget window_;
  toolkit::ui::FrameClock& clock_ = toolkit::ui::FrameClock::forCurrentThread();
  // Set by reopen(); page() and the helpers built on it need it to be set.
  SelectLocationScreen* screen_ = nullptr;
  int probesInFlight_ = 0;
};

TEST_F(SelectLocationScreenTest, WhileLoadingAllAndFavoritesShowProgressAndTheRecentsComeWithTheList) {
  // The recent is written through the repository before the chooser opens, so it is waiting in the
  // store when the list state reads it.
  auto repository = serviceLocator().get<ServerRepository>();
  ServerLocation tokyo;
  tokyo.id = QStringLiteral("jp-tyo-1");
  tokyo.country = QStringLiteral("JP");
  tokyo.countryName = QStringLiteral("Japan");
  ASSERT_TRUE(toolkit::waitFor(repository->addRecent(tokyo)).isSuccess());
  // The list and the best location each ask for it; holding only one would
  // leave which of them waits to chance.
  backend_.holdNextAnswer("GET", "/locations");
  backend_.holdNextAnswer("GET", "/locations");

  openFromHome();
  eventually([this] { return backend_.heldAnswerCount() == 2; }, "both answers are held");
  EXPECT_TRUE(page(LocationTab::all).showsProgress());
  EXPECT_TRUE(page(LocationTab::favourites).showsProgress());
  // Recent is loading as well, but it shows no progress.
  EXPECT_FALSE(page(LocationTab::recent).showsProgress());
  EXPECT_EQ(screen_->tabBar().currentIndex(), 0);

  // The state holder hands the recents over with the list, in one state.
  backend_.releaseHeldAnswers();
  // Since the recents come in the same state as the four locations, the next two checks need no
  // wait of their own.
  eventually([this] { return idsOn(LocationTab::all).size() == 4; }, "the list is shown");
  EXPECT_EQ(idsOn(LocationTab::recent), QStringList{"jp-tyo-1"});
  EXPECT_EQ(page(LocationTab::favourites).shownText(), QStringLiteral("No servers found"));
}

TEST_F(SelectLocationScreenTest, LatencyIsMeasuredAtTheLocationsPortsAndShownInItsColour) {
  openLoaded();
  // Without a hostname there is nothing to wait for.
  EXPECT_FALSE(tile(LocationTab::all, "jp-tyo-1")->latencyBadge().isProbing());
  eventually([this] { return probesEnded(); }, "every probe ends");
  // Shows that a connection really reached the answering port, so the figure below comes from a
  // measurement.
  EXPECT_GE(targets_.answered(), 1);

  const LatencyBadge& answered = tile(LocationTab::all, "de-fra-1")->latencyBadge();
  EXPECT_TRUE(answered.text().endsWith(QStringLiteral(" ms"))) << answered.text().toStdString();
  // The figure's own colour: a loaded machine can make even the loopback slow.
  const int measured = answered.text().chopped(3).toInt();
  EXPECT_EQ(answered.textColour(), latencyColour(measured)) << measured;
  // A refused port, a dropped connection and a missing hostname all end in the same text.
  for (const char* unknown : {"nl-ams-1", "us-nyc-1", "jp-tyo-1"}) {
    EXPECT_EQ(tile(LocationTab::all, unknown)->latencyBadge().text(), LatencyBadge::kUnknown) << unknown;
  }
  // Just the start is compared, because the rest holds the measured latency, which differs from
  // run to run.
  EXPECT_TRUE(tile(LocationTab::all, "de-fra-1")->accessibleName().startsWith(QStringLiteral("Germany, Frankfurt, ")));
  EXPECT_EQ(tile(LocationTab::all, "nl-ams-1")->accessibleName(),
            QStringLiteral("Netherlands, Amsterdam, latency unknown"));

  // Loads: 248 of 500 is 49.6 %, shown as 50 % in green; 400 of 500 red.
  EXPECT_EQ(tile(LocationTab::all, "de-fra-1")->loadGauge().accessibleName(), QStringLiteral("Load 50%"));
  EXPECT_EQ(tile(LocationTab::all, "nl-ams-1")->loadGauge().accessibleName(), QStringLiteral("Load 80%"));
}

TEST_F(SelectLocationScreenTest, ASearchThatMatchesNothingEmptiesOnlyAllAndTheClearButtonBringsItBack) {
  openLoaded();
  // A favourite is needed first, so that Favorites has a tile the search could wrongly take away.
  QTest::mouseClick(&tile(LocationTab::all, "de-fra-1")->starButton(), Qt::LeftButton);
  QTest::keyClicks(screen_->searchField().lineEdit(), QStringLiteral("Atlantis"));
  // Checked without waiting: the query has to reach the tabs while the key events are handled.
  EXPECT_TRUE(page(LocationTab::all).tiles().empty());
  EXPECT_EQ(page(LocationTab::all).shownText(), QStringLiteral("No servers found"));
  EXPECT_EQ(idsOn(LocationTab::favourites), QStringList{"de-fra-1"});
  EXPECT_EQ(page(LocationTab::recent).shownText(), QStringLiteral("No recent connections"));

  // Without this the next keys would be added to the old text and search for "AtlantisYORK".
  screen_->searchField().lineEdit()->clear();
  QTest::keyClicks(screen_->searchField().lineEdit(), QStringLiteral("YORK"));
  // The query is lowered to "york", which is found in the lowered "new york".
  EXPECT_EQ(idsOn(LocationTab::all), QStringList{"us-nyc-1"});
  ASSERT_NE(screen_->searchField().clearButton(), nullptr);
  ASSERT_TRUE(screen_->searchField().clearButton()->isVisible());
  QTest::mouseClick(screen_->searchField().clearButton(), Qt::LeftButton);
  EXPECT_TRUE(screen_->searchField().text().isEmpty());
  EXPECT_EQ(idsOn(LocationTab::all).size(), 4);
}

TEST_F(SelectLocationScreenTest, AStarredLocationMovesIntoFavoritesAndStaysThereWhenReopened) {
  openLoaded();
  ServerTile* germany = tile(LocationTab::all, "de-fra-1");
  EXPECT_FALSE(germany->starButton().isChecked());
  QTest::mouseClick(&germany->starButton(), Qt::LeftButton);
  // No wait here: the star changes the state first, and the stored list is written after it.
  EXPECT_EQ(idsOn(LocationTab::favourites), QStringList{"de-fra-1"});
  // Looked up again, so the check holds whether or not the new state rebuilt the tiles.
  EXPECT_TRUE(tile(LocationTab::all, "de-fra-1")->starButton().isChecked());
  // The chooser must not be closed and reopened before this write is done, since the next opening
  // reads its favourites from the store.
  eventually([this] { return stored(prefs::kVpnFavorites) == QStringList{"de-fra-1"}; }, "the favourite is stored");

  QTest::mouseClick(&screen_->backButton(), Qt::LeftButton);
  EXPECT_EQ(router_.location(), QStringLiteral("/home"));
  // This opening has a new ServerListBloc, so a favourite shown now has come back from the store.
  reopen();
  eventually([this] { return idsOn(LocationTab::favourites) == QStringList{"de-fra-1"}; }, "the favourite is back");
  EXPECT_TRUE(tile(LocationTab::favourites, "de-fra-1")->starButton().isChecked());

  // Unstarred from Favorites itself, it leaves the tab.
  QTest::mouseClick(&tile(LocationTab::favourites, "de-fra-1")->starButton(), Qt::LeftButton);
  EXPECT_EQ(page(LocationTab::favourites).shownText(), QStringLiteral("No servers found"));
  // An empty list has to be stored here; a missing key would compare unequal and the wait would
  // fail.
  eventually([this] { return stored(prefs::kVpnFavorites) == QStringList{}; }, "the favourite is removed");
}

TEST_F(SelectLocationScreenTest, ATapConnectsThereRecordsTheRecentAndIsBackHomeAtOnce) {
  openLoaded();
  QTest::mouseClick(tile(LocationTab::all, "us-nyc-1"), Qt::LeftButton);
  // The screen closes within the click, while connecting goes on after it.
  EXPECT_EQ(router_.location(), QStringLiteral("/home"));
  eventually([this] { return std::holds_alternative<VpnConnected>(connection().state()); }, "connected");
  EXPECT_EQ(std::get<VpnConnected>(connection().state()).connection.node.id, QStringLiteral("us-nyc-1"));
  EXPECT_EQ(connectBodies(), std::vector<std::string>{R"({"preferredNodeId":"us-nyc-1"})"});
  // The recent must be in the store before reopening, because the new list state reads it from
  // there.
  eventually([this] { return stored(prefs::kVpnRecents).value_or(QStringList()).size() == 1; }, "the recent is stored");

  // Connected there, another location switches servers.
  reopen();
  eventually([this] { return idsOn(LocationTab::recent) == QStringList{"us-nyc-1"}; }, "the recent is shown");
  eventually([this] { return !page(LocationTab::all).tiles().empty(); }, "the list is shown");
  QTest::mouseClick(tile(LocationTab::all, "de-fra-1"), Qt::LeftButton);
  EXPECT_EQ(router_.location(), QStringLiteral("/home"));
  // get_if and not get: the connection may pass through other states on the way, and get would
  // throw on those.
  eventually([this] {
    const auto* connected = std::get_if<VpnConnected>(&connection().state());
    return connected && connected->connection.node.id == QStringLiteral("de-fra-1");
  }, "switched");
  // Two taps must give one "connect" and one "switchServer"; a second "connect" would mean that
  // the running connection was not taken into account.
  std::vector<std::string> methods;
  for (const auto& call : host_->calls()) methods.push_back(call.method);
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "switchServer"), 1);
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "connect"), 1);
}

TEST_F(SelectLocationScreenTest, SmartPickShowsTheBestLocationAndConnectsToIt) {
  openLoaded();
  eventually([this] { return screen_->smartPickCard() != nullptr; }, "the Smart Pick card is shown");
  SmartPickCard* pick = screen_->smartPickCard();
  // The card names Frankfurt with 248 connections, not Tokyo with 10, so fewer connections alone
  // do not make a location the best one here.
  EXPECT_EQ(pick->accessibleName(), QStringLiteral("Smart Pick, Germany, Frankfurt"));
  QTest::mouseClick(pick, Qt::LeftButton);
  EXPECT_EQ(router_.location(), QStringLiteral("/home"));
  eventually([this] { return !connectBodies().empty(); }, "a connect");
  // The card sends the same kind of request as a tap on the Frankfurt tile would.
  EXPECT_EQ(connectBodies(), std::vector<std::string>{R"({"preferredNodeId":"de-fra-1"})"});
}

TEST_F(SelectLocationScreenTest, WithoutABestLocationThereIsNoSmartPickCard) {
  // Replaced before the chooser opens, because the list is fetched on opening.
  backend_.setLocations(Json::array());
  openFromHome();
  // The card is missing before the list has loaded too, so the check for null means something just
  // after the empty list is shown.
  eventually([this] { return page(LocationTab::all).shownText() == QStringLiteral("No servers found"); },
             "the empty list");
  EXPECT_EQ(screen_->smartPickCard(), nullptr);
}

TEST_F(SelectLocationScreenTest, TheKeyboardReachesTabsSearchTilesAndStars) {
  openLoaded();
  // The card is a stop between the search field and the first tile, so it must be there before the
  // focus starts to move.
  eventually([this] { return screen_->smartPickCard() != nullptr; }, "the Smart Pick card is shown");
  // With the probes ended, no late result changes the tiles while the focus walks through them.
  eventually([this] { return probesEnded(); }, "every probe ends");
  screen_->backButton().setFocus(Qt::TabFocusReason);
  // Sends Tab to the widget that has the focus and returns the one that has it afterwards, so each
  // call moves one stop further.
  const auto next = [] {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget();
  };
  EXPECT_EQ(next(), &screen_->tabBar());
  EXPECT_EQ(next(), screen_->searchField().lineEdit());
  EXPECT_EQ(screen_->searchField().lineEdit()->accessibleName(), QStringLiteral("Search countries or cities..."));
  EXPECT_EQ(next(), screen_->smartPickCard());
  ServerTile* first = page(LocationTab::all).tiles().front();
  EXPECT_EQ(next(), first);
  // The star is a stop of its own after its tile, so a favourite can be set without choosing the
  // location.
  EXPECT_EQ(next(), &first->starButton());
  EXPECT_EQ(first->starButton().accessibleName(), QStringLiteral("Favorite"));

  // Space on the star stars it; the tabs' arrows show Favorites.
  QTest::keyClick(&first->starButton(), Qt::Key_Space);
  EXPECT_EQ(idsOn(LocationTab::favourites), QStringList{first->inputs().location.id});
  screen_->tabBar().setFocus(Qt::TabFocusReason);
  QTest::keyClick(&screen_->tabBar(), Qt::Key_Right);
  EXPECT_EQ(screen_->tabBar().currentIndex(), 1);
  // The tab bar's index changes with the key, but the pages slide there on the frozen clock and
  // need this second to arrive.
  clock_.advance(1s);
  EXPECT_EQ(screen_->pages().currentIndex(), 1);

  // Enter on a tile chooses it.
  ServerTile* favourite = page(LocationTab::favourites).tiles().front();
  // Focus is set directly, since the order of the stops has been checked above.
  favourite->setFocus(Qt::TabFocusReason);
  QTest::keyClick(favourite, Qt::Key_Return);
  EXPECT_EQ(router_.location(), QStringLiteral("/home"));
  eventually([this] { return !connectBodies().empty(); }, "a connect");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(favourite)->role(), QAccessible::Button);
}

}  // namespace
}  // namespace morvane
