/*
 * Drives the TV location screen by keys and pointer, from the route down to the backend's requests
 * and the preferences file. The fixture wires the blocs and services through the service locator,
 * with scripted ends such as the backend, the VPN host, the device info and the latency probe.
 * Each test calls open() first, as tile() and tileOf() read the screen it stores. Animation time
 * stands still until open() moves it on, and the destructor clears the process-wide state that the
 * constructor set.
 */
#include "app/servers/tv/tv_select_location_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/signed_in_client.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/components/focusable_card.h"
#include "app/components/tv_colours.h"
#include "app/connection/channel_vpn_platform_service.h"
#include "app/connection/connection_bloc.h"
#include "app/servers/locations_api.h"
#include "app/servers/server_list_bloc.h"
#include "app/servers/server_repository_impl.h"
#include "app/servers/tv/tv_location_tile.h"
#include "app/servers/tv/tv_tab_bar.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_store.h"
#include "app/settings/preferences_test_support.h"
#include "app/shell/locations_route.h"
#include "app/shell/service_locator.h"
#include "app/shell/tv_device.h"
#include "contract/testing/fake_vpn_host.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/channels/messenger_hub.h"
#include "toolkit/channels/platform_thread.h"
#include "toolkit/channels/qt_task_runner.h"
#include "toolkit/plugins/device_info.h"
#include "toolkit/testing/eventually.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/animation/frame_clock.h"
#include "toolkit/ui/navigation/navigator_view.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using toolkit::eventually;

// Makes detectTvDevice() take the machine for a TV, so that the route builds the TV layout.
class TvDeviceInfo final : public toolkit::DeviceInfo {
 public:
  QCoro::Task<std::vector<std::string>> systemFeatures() override {
    co_return std::vector<std::string>{"android.software.leanback"};
  }
};

// With 1000 connections at most, the load in percent is connections / 10: 599 gives 59.9.
Json location(const char* id, const char* country, const char* countryName, int connections) {
  return {{"id", id},           {"name", std::string(countryName) + " 1"}, {"country", country},
          {"countryName", countryName}, {"currentConnections", connections}, {"maxConnections", 1000}};
}

// "/locations" as the app's route builds it on a TV, pushed on a blank
// "/home", over the testbed backend and the scripted host. Keys only.
class TvSelectLocationScreenTest : public testing::Test {
 protected:
  TvSelectLocationScreenTest() {
    toolkit::setDeviceInfo(std::make_shared<TvDeviceInfo>());
    // Runs after setDeviceInfo(), since detection has to find the device info in place.
    toolkit::waitFor(detectTvDevice());
    useTestbedConfig(backend_);
    PreferencesStore::resetInstanceForTesting();
    apiClient_ = signedInApiClient(tokens_, backend_);
    host_.emplace(hub_.HostSide());
    // Loads of 59.9, 60 and 85 percent lie at the colour steps, and the location without a country
    // has no flag. open() waits for exactly these five.
    backend_.setLocations(Json::array({
        location("de-fra-1", "de", "Germany", 599),
        location("nl-ams-1", "NL", "Netherlands", 600),
        location("us-nyc-1", "US", "United States", 850),
        location("xx-1", "", "Nowhere", 10),
        location("jp-tyo-1", "JP", "Japan", 100),
    }));
    ServiceLocator& locator = serviceLocator();
    locator.registerLazySingleton<ApiClient>([this] { return apiClient_; });
    locator.registerLazySingleton<LocationsApi>(
        [&locator] { return std::make_shared<LocationsApi>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<ServerRepository>(
        [&locator] { return std::make_shared<ServerRepositoryImpl>(locator.get<LocationsApi>()); });
    // The probe answers 0 ms at once, so no socket is opened to these made-up locations.
    locator.registerFactory<ServerListBloc>([&locator] {
      return std::make_shared<ServerListBloc>(locator.get<ServerRepository>(),
                                              [](QString, int) -> QCoro::Task<std::optional<int>> { co_return 0; });
    });
    locator.registerLazySingleton<VpnPlatformService>(
        [this] { return std::make_shared<ChannelVpnPlatformService>(hub_.AppSide()); });
    locator.registerLazySingleton<ConnectionBloc>([&locator] {
      return std::make_shared<ConnectionBloc>(locator.get<ApiClient>(), locator.get<VpnPlatformService>(),
                                              [](std::string_view) { return false; });
    });
    router_.addRoute(QStringLiteral("/home"), [](toolkit::ui::Route&) { return std::make_unique<QWidget>(); });
    router_.addRoute(QStringLiteral("/locations"),
                     [this](toolkit::ui::Route& route) { return buildLocationsPage(route, router_); });
    auto* layout = new QVBoxLayout(&window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new toolkit::ui::NavigatorView(router_.navigator(), &window_));
    window_.resize(1280, 720);
    // From here on a transition ends only when a test advances the clock.
    clock_.freeze(0ms);
  }

  // Going to "/home" takes the screen away while its blocs are still registered. connection()
  // needs the locator, so the wait for its work comes before reset(). The host goes before the hub
  // it talks through, and the hub before its thread. The last four calls clear process-wide state
  // that the next test would otherwise inherit.
  ~TvSelectLocationScreenTest() override {
    clock_.unfreeze();
    toolkit::waitFor(router_.go(QStringLiteral("/home")));
    eventually([this] { return !connection().isBusy(); }, "the connection's work ends");
    serviceLocator().reset();
    host_.reset();
    hub_.Stop();
    hostThread_.Stop();
    AppConfig::resetForTesting();
    PreferencesStore::resetInstanceForTesting();
    toolkit::setDeviceInfo(nullptr);
    resetTvDeviceForTesting();
  }

  ConnectionBloc& connection() { return *serviceLocator().get<ConnectionBloc>(); }

  // Starts from "/home", pushes the screen and returns it once the grid stands. The frozen clock
  // is moved by a whole transition so that the push can end. screen_ is good only until the screen
  // closes.
  TvSelectLocationScreen& open() {
    toolkit::waitFor(router_.go(QStringLiteral("/home")));
    window_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
    window_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    toolkit::waitFor(router_.push(QStringLiteral("/locations")));
    clock_.advance(toolkit::ui::NavigatorView::kTransitionDuration);
    screen_ = qobject_cast<TvSelectLocationScreen*>(router_.navigator().top()->page());
    EXPECT_NE(screen_, nullptr) << "a TV shows the TV layout";
    eventually([this] { return screen_->tiles().size() == 5; }, "the grid is shown");
    return *screen_;
  }

  TvLocationTile* tile(std::size_t index) { return static_cast<TvLocationTile*>(screen_->tiles()[index]->child()); }
  // Null when no shown tile has the id. A new state may replace the grid, so look a tile up again
  // after one instead of keeping the pointer.
  TvLocationTile* tileOf(const QString& id) {
    for (FocusableCard* card : screen_->tiles()) {
      auto* shown = static_cast<TvLocationTile*>(card->child());
      if (shown->location().id == id) return shown;
    }
    return nullptr;
  }

  // The window's focus: the offscreen window need not be the active one.
  QWidget* focused() { return window_.focusWidget(); }
  // The key goes to whatever has the focus now, and events it posted are handled before the next
  // check.
  void press(Qt::Key key) {
    QTest::keyClick(focused(), key);
    QCoreApplication::processEvents();
  }

  // Built before the other members and destroyed after them, so the sandbox covers their whole
  // lifetime.
  PreferencesSandbox sandbox_;
  testbed::TestbedBackend backend_;
  std::shared_ptr<TokenStore> tokens_ = std::make_shared<TokenStore>(std::make_unique<MemorySecureStorage>());
  std::shared_ptr<ApiClient> apiClient_;
  toolkit::PlatformThread hostThread_;
  toolkit::QtTaskRunner appRunner_{QCoreApplication::instance()};
  // Built from the thread and the runner, so it has to stay below them.
  toolkit::MessengerHub hub_{hostThread_, appRunner_};
  std::optional<contract::FakeVpnHost> host_;
  toolkit::ui::Router router_{[](toolkit::ui::Route&, const toolkit::ui::RouteError&) {
    return std::make_unique<QWidget>();
  }};
  // Stands below router_, so that the NavigatorView inside goes before the navigator it shows.
  QWidget window_;
  toolkit::ui::FrameClock& clock_ = toolkit::ui::FrameClock::forCurrentThread();
  TvSelectLocationScreen* screen_ = nullptr;
};

// Five tiles in three columns give rows of three and two. After Down the walk checks rows rather
// than exact tiles, which leaves the column open.
TEST_F(TvSelectLocationScreenTest, TheFirstTileHasTheFocusAndTheArrowsWalkTheGridAndTheTabs) {
  TvSelectLocationScreen& screen = open();
  const std::vector<FocusableCard*>& tiles = screen.tiles();
  EXPECT_EQ(focused(), tiles[0]);
  press(Qt::Key_Right);
  EXPECT_EQ(focused(), tiles[1]);
  press(Qt::Key_Down);
  // Index 4 is in row 4 / 3 = 1; -1 means that the focus is on no tile.
  const auto row = [&] {
    const auto at = std::find(tiles.begin(), tiles.end(), focused());
    return at == tiles.end() ? -1 : int(at - tiles.begin()) / TvSelectLocationScreen::kColumns;
  };
  EXPECT_EQ(row(), 1) << "Down reaches the second row";
  press(Qt::Key_Up);
  EXPECT_EQ(row(), 0);
  press(Qt::Key_Right);
  EXPECT_EQ(row(), 0);
  press(Qt::Key_Up);
  const std::vector<FocusableCard*>& pills = screen.tabBar()->pills();
  ASSERT_TRUE(std::find(pills.begin(), pills.end(), focused()) != pills.end())
      << "Up from the last column reaches the tabs above it";
  // Which pill Up lands on is left open, so this walks to Favorites from either side. The limit of
  // four steps keeps a lost focus from looping for ever.
  for (int step = 0; step < 4 && focused() != pills[1]; ++step) {
    const bool rightOfFavorites = focused() == pills[2];
    press(rightOfFavorites ? Qt::Key_Left : Qt::Key_Right);
  }
  press(Qt::Key_Return);
  EXPECT_EQ(screen.tab(), TvLocationTab::Favorites);
  EXPECT_EQ(screen.tabBar()->selected(), 1);
  // No favourite was set, so the tab is empty, while the tiles of All are kept behind the text.
  EXPECT_TRUE(screen.emptyText()->isVisibleTo(&window_));
  EXPECT_EQ(screen.emptyText()->text(), "No servers available");
  press(Qt::Key_Right);
  EXPECT_EQ(focused(), pills[2]);
  press(Qt::Key_Return);
  EXPECT_EQ(screen.tab(), TvLocationTab::Recent);
  EXPECT_TRUE(screen.emptyText()->isVisibleTo(&window_));
  press(Qt::Key_Left);
  press(Qt::Key_Left);
  press(Qt::Key_Return);
  EXPECT_EQ(screen.tab(), TvLocationTab::All);
  EXPECT_FALSE(screen.emptyText()->isVisibleTo(&window_));
}

TEST_F(TvSelectLocationScreenTest, EnterOnATileConnectsToItAndClosesTheScreen) {
  open();
  press(Qt::Key_Right);
  // Read off the tile, so that the test does not depend on the order of the list, and before
  // Return closes the screen.
  const QString chosen = tile(1)->location().id;
  press(Qt::Key_Return);
  eventually([this] { return router_.location() == "/home"; }, "the screen closes");
  eventually([this] { return !backend_.requestsTo("POST", "/connections/connect").empty(); }, "the connect");
  EXPECT_EQ(Json::parse(backend_.requestsTo("POST", "/connections/connect")[0].body).value("preferredNodeId", ""),
            chosen.toStdString());
  // Searches the entry for the id, which leaves the entry's format open.
  eventually([&] {
    const auto recents = toolkit::waitFor(PreferencesStore::instance())->getStringList(prefs::kVpnRecents);
    return recents && recents->size() == 1 && recents->front().contains(chosen);
  }, "the location is the newest recent");
}

TEST_F(TvSelectLocationScreenTest, TilesShowFlagLoadAndDotAndTheHeartTakesOnlyAPointer) {
  open();
  EXPECT_EQ(tileOf("de-fra-1")->flag(), QString::fromUtf8("\U0001F1E9\U0001F1EA"));
  EXPECT_TRUE(tileOf("xx-1")->flag().isEmpty());
  EXPECT_EQ(tileOf("de-fra-1")->loadText(), "59% load");
  EXPECT_EQ(tileOf("de-fra-1")->loadColour(), tv_colours::kGreen);
  EXPECT_EQ(tileOf("nl-ams-1")->loadColour(), tv_colours::kAmber);
  EXPECT_EQ(tileOf("us-nyc-1")->loadColour(), tv_colours::kRed);
  EXPECT_EQ(tileOf("de-fra-1")->focusPolicy(), Qt::NoFocus);

  TvLocationTile* heartOf = tileOf("jp-tyo-1");
  // The point is in the tile's own coordinates, the same that mouseReleaseEvent() tests against
  // heartRect().
  QTest::mouseClick(heartOf, Qt::LeftButton, {}, heartOf->heartRect().center());
  // A tile's heart is fixed when it is built, so each try looks the tile up anew: the one that was
  // clicked never turns into a favourite.
  eventually([this] { return tileOf("jp-tyo-1") && tileOf("jp-tyo-1")->isFavourite(); }, "a favourite");
  // In the file, so that no save is still running when the test ends.
  eventually([] { return readFileBytes(preferencesFilePath()).contains("jp-tyo-1"); }, "the favourite is stored");
  EXPECT_EQ(router_.location(), "/locations") << "the heart does not choose";
  // With no connect request, the click ran the heart's callback and not the tile's.
  EXPECT_TRUE(backend_.requestsTo("POST", "/connections/connect").empty());
}

}  // namespace
}  // namespace morvane
