#include <gtest/gtest.h>

#include <QScrollArea>
#include <QTest>
#include <memory>

#include "app/account/account_api.h"
#include "app/account/account_repository.h"
#include "app/backend/testing/memory_secure_storage.h"
#include "app/components/components_test_fixture.h"
#include "app/settings/settings_bloc.h"
#include "app/settings/settings_card.h"
#include "app/settings/settings_screen.h"
#include "app/settings/settings_tiles.h"
#include "app/theme/theme_bloc.h"
#include "host/vpn_plugin/testing/namespace_elevation.h"
#include "host/vpn_plugin/testing/patient_waits.h"
#include "host/vpn_plugin/testing/test_network.h"
#include "host/vpn_plugin/testing/tunnel_checks.h"
#include "host/vpn_plugin/tests/app_and_host.h"
#include "host/vpn_plugin/tests/scratch_home.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane::host::testing {
namespace {

const std::filesystem::path kCore = MORVANE_NIMBREL_PATH;

// The settings screen's kill switch, then a connect of the app's connection
// state machine over the real plug-in, core and firewall, in a network
// namespace and a home of the test's own. As root only.
class SettingsKillSwitchTest : public ::testing::Test, public ThemedTestWindow {
 protected:
  void SetUp() override {
    std::string whyNot;
    network_ = TestNetwork::Enter(whyNot);
    if (!network_) GTEST_SKIP() << whyNot;
    home_ = std::make_unique<ScratchHome>();
    elevation_ = std::make_unique<NamespaceElevation>(network_->name());
    world_ = std::make_unique<AppAndHost>(VpnPluginParts{.corePath = kCore,
                                                         .elevation = elevation_.get(),
                                                         .network = nullptr,
                                                         .tunDriver = {},
                                                         .coreWaits = kPatientCoreWaits,
                                                         .adapterTimeout = kPatientAdapterTimeout});
    // Only the stored settings are asked for: no backend call is made.
    auto tokens = std::make_shared<TokenStore>(std::make_unique<MemorySecureStorage>());
    auto account = std::make_shared<AccountRepository>(
        std::make_shared<AccountApi>(std::make_shared<ApiClient>(*tokens), ThisDeviceSources{}));
    bloc_ = std::make_shared<SettingsBloc>(account, nullptr, std::make_shared<ThemeBloc>());
    SettingsScreenParts parts;
    parts.isFeatureEnabled = [](std::string_view) { return true; };
    screen_ = new SettingsScreen(bloc_, router_, std::move(parts), &window);
    screen_->resize(window.size());
    show();
  }

  void TearDown() override {
    if (bloc_) bloc_->close();
    world_.reset();
    if (network_) {
      EXPECT_FALSE(KillSwitchRulesInForce());
      EXPECT_EQ(elevation_->Refused(), 0) << "starts outside the test's network namespace";
    }
  }

  void setKillSwitch(bool on) {
    SettingsToggleTile* tile = screen_->killSwitchTile();
    screen_->list()->ensureWidgetVisible(tile);
    QTest::mouseClick(tile->toggle(), Qt::LeftButton, {}, tile->toggle()->rect().center());
    ASSERT_TRUE(AppAndHost::eventually([&] { return tile->value() == on; }));
  }

  bool holds(const std::string& kind) { return describe(world_->bloc().state()) == kind; }

  void connect() {
    world_->bloc().add(ConnectRequested{});
    ASSERT_TRUE(AppAndHost::eventually([&] { return holds("VpnConnected"); })) << describe(world_->bloc().state());
  }
  void disconnect() {
    world_->bloc().add(DisconnectRequested{});
    ASSERT_TRUE(AppAndHost::eventually([&] { return holds("VpnDisconnected"); }))
        << describe(world_->bloc().state());
  }

  std::unique_ptr<TestNetwork> network_;
  std::unique_ptr<ScratchHome> home_;
  std::unique_ptr<NamespaceElevation> elevation_;
  std::unique_ptr<AppAndHost> world_;
  toolkit::ui::Router router_{[](toolkit::ui::Route&, const toolkit::ui::RouteError&) {
    return std::make_unique<QWidget>();
  }};
  std::shared_ptr<SettingsBloc> bloc_;
  SettingsScreen* screen_ = nullptr;
};

TEST_F(SettingsKillSwitchTest, TheSwitchOnArmsTheRulesAtTheNextConnectAndOffLeavesNone) {
  setKillSwitch(true);
  connect();
  EXPECT_TRUE(KillSwitchRulesInForce());
  disconnect();
  EXPECT_FALSE(KillSwitchRulesInForce());

  setKillSwitch(false);
  connect();
  EXPECT_FALSE(KillSwitchRulesInForce());
  disconnect();
  EXPECT_EQ(world_->uncaughtErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace morvane::host::testing
