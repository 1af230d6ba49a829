#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/signed_in_client.h"
#include "app/servers/location_list_page.h"
#include "app/servers/locations_api.h"
#include "app/servers/select_location_screen.h"
#include "app/servers/server_list_bloc.h"
#include "app/servers/server_repository_impl.h"
#include "app/servers/server_tile.h"
#include "app/shell/locations_route.h"
#include "app/shell/service_locator.h"
#include "host/vpn_plugin/testing/tunnel_checks.h"
#include "host/vpn_plugin/tests/app_and_host.h"
#include "host/vpn_plugin/tests/world_in_namespace.h"
#include "testbed/tunnel_core/testing/adapter_probe.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/animation/frame_clock.h"
#include "toolkit/ui/navigation/navigator_view.h"
#include "toolkit/ui/theme/theme_host.h"
#include "toolkit/testing/process_events.h"

namespace morvane::host::testing {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using nimbrel::testing::AdapterIsUp;

std::string ProxyServer(const std::filesystem::path& coreConfig) {
  std::ifstream file(coreConfig);
  const Json config = Json::parse(std::string(std::istreambuf_iterator<char>(file), {}), nullptr, false);
  if (config.is_discarded()) return "<unreadable>";
  for (const Json& outbound : config.value("outbounds", Json::array())) {
    if (outbound.value("type", "") == "vless") return outbound.value("server", "");
  }
  return "<none>";
}

// The location chooser as its route builds it, over the app's connection
// state machine with the real plug-in and the stand-in core behind it, in a
// network namespace and a home of the test's own. As root only.
class LocationSwitchTest : public WorldInNamespaceTest {
 protected:
  void SetUp() override {
    WorldInNamespaceTest::SetUp();
    if (IsSkipped()) return;
    apiClient_ = signedInApiClient(tokens_, world_->backend());
    ServiceLocator& locator = serviceLocator();
    // The function runs when the repository is first asked for and reads apiClient_ through this,
    // so the locator must be emptied while the fixture is still alive.
    locator.registerLazySingleton<ServerRepository>([this] {
      return std::make_shared<ServerRepositoryImpl>(std::make_shared<LocationsApi>(apiClient_));
    });
    // Each request gets a new list bloc, over the one shared repository.
    locator.registerFactory<ServerListBloc>(
        [&locator] { return std::make_shared<ServerListBloc>(locator.get<ServerRepository>()); });
    // The world owns the state machine; the locator only hands it out.
    locator.registerInstance<ConnectionBloc>(std::shared_ptr<ConnectionBloc>(std::shared_ptr<void>(), &world_->bloc()));

    router_.addRoute(QStringLiteral("/home"), [](toolkit::ui::Route&) { return std::make_unique<QWidget>(); });
    router_.addRoute(QStringLiteral("/locations"),
                     [this](toolkit::ui::Route& route) { return buildLocationsPage(route, router_); });
    auto* layout = new QVBoxLayout(&window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new toolkit::ui::NavigatorView(router_.navigator(), &window_));
    new toolkit::ui::ThemeHost(&window_);
    window_.resize(430, 820);
    // With the clock frozen, page transitions move only when a test advances it.
    clock_.freeze(0ms);
    // Home has to be in place first, as the chooser is pushed on top of it and returns to it.
    toolkit::waitFor(router_.go(QStringLiteral("/home")));
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  void TearDown() override {
    // The clock belongs to the thread and not to the fixture, so a frozen one would carry over
    // into the next test. This comes before the early return so that it also happens without a
    // world.
    clock_.unfreeze();
    if (!world_) return;
    toolkit::waitFor(router_.go(QStringLiteral("/home")));
    // The locator's pointer to the bloc owns nothing and would dangle once the world is gone, so
    // it is dropped first.
    serviceLocator().reset();
    // The test ends with the tunnel still up, so the disconnect takes place here, and the
    // processes are counted only after it and the world's end.
    world_->bloc().add(DisconnectRequested{});
    EXPECT_TRUE(AppAndHost::eventually([&] { return kind() == "VpnDisconnected"; })) << kind();
    world_.reset();
    EXPECT_EQ(CoreChildren(kCore).size(), 0u);
    EXPECT_EQ(elevation_->Refused(), 0) << "starts outside the test's network namespace";
  }

  std::string kind() { return describe(world_->bloc().state()); }
  // Empty in every state but connected, so waiting for an id also waits for the connection to
  // stand, and the old id cannot match the new one during a switch.
  std::optional<QString> connectedNode() {
    const auto* connected = std::get_if<VpnConnected>(&world_->bloc().state());
    return connected ? std::optional(connected->connection.node.id) : std::nullopt;
  }

  // Opens the chooser on top of home and taps the location once the list shows it.
  void tapInChooser(const QString& id) {
    toolkit::waitFor(router_.push(QStringLiteral("/locations")));
    // The push would stay at its first frame under the frozen clock. One step of the full duration
    // brings the chooser into place before the tap.
    clock_.advance(toolkit::ui::NavigatorView::kTransitionDuration);
    auto* screen = qobject_cast<SelectLocationScreen*>(router_.navigator().top()->page());
    ASSERT_NE(screen, nullptr);
    ServerTile* tile = nullptr;
    ASSERT_TRUE(AppAndHost::eventually([&] {
      // The tiles appear once the list has loaded, so they are fetched again at each poll. The
      // match is by id, not by the name shown.
      for (ServerTile* shown : screen->page(LocationTab::all).tiles()) {
        if (shown->inputs().location.id == id) tile = shown;
      }
      return tile != nullptr;
    }));
    QTest::mouseClick(tile, Qt::LeftButton);
  }

  // Sends traffic through the tunnel until `ticks` more statistics with
  // traffic have reached the bloc.
  void TrafficForStatistics(std::size_t ticks) {
    // Counts from what is there already: with 2 statistics received and 3 asked for, the loop runs
    // until there are 5, or for 60 seconds.
    const std::size_t target = world_->statistics().size() + ticks;
    QElapsedTimer clock;
    clock.start();
    while (world_->statistics().size() < target && clock.elapsed() < 60'000) {
      EXPECT_GT(EchoThroughTunnel(600), 0u);
      toolkit::processEventsFor(std::chrono::milliseconds(100));
    }
  }

  // Declared before the client that is made from it, so it is destroyed after that client.
  std::shared_ptr<TokenStore> tokens_ = std::make_shared<TokenStore>(std::make_unique<MemorySecureStorage>());
  std::shared_ptr<ApiClient> apiClient_;
  toolkit::ui::Router router_{[](toolkit::ui::Route&, const toolkit::ui::RouteError&) {
    return std::make_unique<QWidget>();
  }};
  // Declared after the router, so it is destroyed first, and the navigator view inside it goes
  // before the navigator it shows.
  QWidget window_;
  toolkit::ui::FrameClock& clock_ = toolkit::ui::FrameClock::forCurrentThread();
};

TEST_F(LocationSwitchTest, TappingAnotherLocationWhileConnectedSwitchesTheTunnelToItsServer) {
  tapInChooser(QStringLiteral("de-fra-1"));
  EXPECT_EQ(router_.location(), QStringLiteral("/home"));
  ASSERT_TRUE(AppAndHost::eventually([&] { return connectedNode() == QStringLiteral("de-fra-1"); })) << kind();
  EXPECT_EQ(ProxyServer(elevation_->LastCoreConfig()), "127.0.0.1");
  TrafficForStatistics(3);
  const ConnectionStats before = world_->statistics().back();
  // These give the checks after the switch their force: with traffic and two seconds already
  // counted, a byte counter that ran on or an uptime that started again would show.
  ASSERT_GE(before.uptime, 2s);
  ASSERT_GT(before.upload, 0);

  tapInChooser(QStringLiteral("nl-ams-1"));
  // Back home at once, while the switch runs.
  EXPECT_EQ(router_.location(), QStringLiteral("/home"));
  ASSERT_TRUE(AppAndHost::eventually([&] { return connectedNode() == QStringLiteral("nl-ams-1"); })) << kind();
  // Keeps only these two methods from the log. The second tap has to arrive as a switch and not as
  // another connect.
  std::vector<std::string> calls;
  for (const std::string& entry : world_->wire().entries()) {
    if (entry == "call connect" || entry == "call switchServer") calls.push_back(entry);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"call connect", "call switchServer"}));

  // The tunnel now runs to the new server: one core, the adapter up.
  EXPECT_EQ(ProxyServer(elevation_->LastCoreConfig()), "127.0.0.2");
  EXPECT_EQ(CoreChildren(kCore).size(), 1u);
  EXPECT_TRUE(AdapterIsUp(kTunnelAdapter));
  // Its byte counters start again from the switch; the uptime runs on.
  const std::size_t sent = EchoThroughTunnel(600);
  const std::size_t seen = world_->statistics().size();
  // Two more ticks, because the first may have been taken before the echo was fully counted.
  ASSERT_TRUE(AppAndHost::eventually([&] { return world_->statistics().size() >= seen + 2; }));
  EXPECT_EQ(world_->statistics().back().upload, static_cast<std::int64_t>(sent));
  EXPECT_EQ(world_->statistics().back().download, static_cast<std::int64_t>(sent));
  EXPECT_GT(world_->statistics().back().uptime, before.uptime);
  EXPECT_EQ(world_->uncaughtErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace morvane::host::testing
