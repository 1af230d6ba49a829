/*
 * Presses Enter on the TV home page and follows the effect through the host to the network adapter
 * and back to the screen. The fixture supplies the page and its window size. The one test connects
 * and disconnects with the same key, waiting for the new state each time before it checks the
 * card.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/auth/auth_bloc.h"
#include "app/components/focusable_card.h"
#include "app/components/tv_colours.h"
#include "app/connection/tv/status_card.h"
#include "app/connection/tv/tv_home_screen.h"
#include "app/servers/server_location.h"
#include "host/vpn_plugin/testing/tunnel_checks.h"
#include "host/vpn_plugin/tests/page_on_host.h"
#include "testbed/tunnel_core/testing/adapter_probe.h"

namespace morvane::host::testing {
namespace {

using nimbrel::testing::AdapterIsUp;

// The TV layout of "/home" driven by a remote's Enter, down to the adapter.
class TvHomeToHostTest : public PageOnHostTest {
 protected:
  std::unique_ptr<QWidget> makePage(toolkit::ui::Router& router) override {
    return std::make_unique<TvHomeScreen>(std::make_shared<AuthBloc>(nullptr), connection(), router);
  }
  QSize windowSize() const override { return {1280, 720}; }

  // The cast gives null for other widgets, so this relies on makePage having built the page.
  StatusCard& status() { return *qobject_cast<TvHomeScreen*>(page())->statusCard(); }
  static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

TEST_F(TvHomeToHostTest, EnterOnThePowerButtonBringsTheTunnelUpAndShowsWhere) {
  // The test sets no focus itself: the page must have put it on the power card, or Enter would go
  // elsewhere.
  ASSERT_EQ(QApplication::focusWidget(), status().powerCard());
  press(Qt::Key_Return);
  ASSERT_TRUE(AppAndHost::eventually([&] { return status().look().connected; }))
      << describe(world().bloc().state());
  EXPECT_TRUE(AdapterIsUp(kTunnelAdapter));
  EXPECT_EQ(status().title()->title(), "Connected");
  EXPECT_EQ(status().title()->colour(), tv_colours::kGreen);
  // An ASSERT, because std::get below throws when the state holds another type.
  ASSERT_TRUE(std::holds_alternative<VpnConnected>(world().bloc().state()));
  EXPECT_EQ(status().pillText(),
            locationDisplayName(std::get<VpnConnected>(world().bloc().state()).connection.node));

  press(Qt::Key_Return);
  ASSERT_TRUE(AppAndHost::eventually([&] { return std::holds_alternative<VpnDisconnected>(world().bloc().state()); }))
      << describe(world().bloc().state());
  EXPECT_TRUE(world().settle());
  EXPECT_EQ(status().title()->title(), "Not Connected");
  EXPECT_EQ(status().pillText(), std::nullopt);
  EXPECT_EQ(world().uncaughtErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace morvane::host::testing
