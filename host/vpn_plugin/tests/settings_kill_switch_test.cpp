/*
 * Sets the kill switch by a click on the real settings screen and checks the firewall rules during
 * and after a connect. The settings bloc is given no link to the connection bloc, so the choice
 * reaches the connect through the stored settings. One test runs a round with the switch on and
 * then one with it off in the same world, so rules left over from the first would show in the
 * second.
 */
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
#include "host/vpn_plugin/testing/tunnel_checks.h"
#include "host/vpn_plugin/tests/app_and_host.h"
#include "host/vpn_plugin/tests/world_in_namespace.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane::host::testing {
namespace {

// The settings screen's kill switch, then a connect of the app's connection
// state machine over the real plug-in, core and firewall, in a network
// namespace and a home of the test's own. As root only.
class SettingsKillSwitchTest : public ThemedTestWindow, public WorldInNamespaceTest {
 protected:
  void SetUp() override {
    WorldInNamespaceTest::SetUp();
    if (IsSkipped()) return;
    // Only the stored settings are asked for: no backend call is made.
    auto tokens = std::make_shared<TokenStore>(std::make_unique<MemorySecureStorage>());
    auto account = std::make_shared<AccountRepository>(
        std::make_shared<AccountApi>(std::make_shared<ApiClient>(*tokens), ThisDeviceSources{}));
    bloc_ = std::make_shared<SettingsBloc>(account, nullptr, std::make_shared<ThemeBloc>());
    SettingsScreenParts parts;
    // Every feature counts as enabled, so no flag can hide the kill switch's tile.
    parts.isFeatureEnabled = [](std::string_view) { return true; };
    // The window is the parent and owns the screen, so screen_ is a plain pointer that is not
    // deleted here.
    screen_ = new SettingsScreen(bloc_, router_, std::move(parts), &window);
    screen_->resize(window.size());
    show();
  }

  void TearDown() override {
    // The bloc is null when SetUp was skipped.
    if (bloc_) bloc_->close();
    world_.reset();
    if (network_) {
      EXPECT_FALSE(KillSwitchRulesInForce());
      EXPECT_EQ(elevation_->Refused(), 0) << "starts outside the test's network namespace";
    }
  }

  void setKillSwitch(bool on) {
    SettingsToggleTile* tile = screen_->killSwitchTile();
    // The tile may lie outside the visible part of the list, where a click would not reach it.
    screen_->list()->ensureWidgetVisible(tile);
    // A click flips the switch and does not set it, so the value asked for must differ from the
    // current one; otherwise the wait below fails.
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

  toolkit::ui::Router router_{[](toolkit::ui::Route&, const toolkit::ui::RouteError&) {
    return std::make_unique<QWidget>();
  }};
  std::shared_ptr<SettingsBloc> bloc_;
  SettingsScreen* screen_ = nullptr;
};

TEST_F(SettingsKillSwitchTest, TheSwitchOnArmsTheRulesAtTheNextConnectAndOffLeavesNone) {
  setKillSwitch(true);
  connect();
  // The rules belong to the connection: they are there while it stands, and gone after the
  // disconnect even though the switch is still on.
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
