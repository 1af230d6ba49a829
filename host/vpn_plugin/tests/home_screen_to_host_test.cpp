/*
 * Taps the connect button of the real home screen and follows the effect down to the adapter and
 * back up to the status label, location card, timer and traffic figures. The base fixture builds
 * the world and shows the page that makePage returns; this one then listens to the bloc and
 * records how the label changes. The test connects, sends traffic until the figures have moved,
 * taps again, and checks that screen and system are both back at rest.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/connection/home/connect_section.h"
#include "app/connection/home/connection_timer_text.h"
#include "app/connection/home/home_content.h"
#include "app/connection/home/home_look.h"
#include "app/connection/home/home_screen.h"
#include "app/connection/home/location_card.h"
#include "app/connection/home/status_label.h"
#include "app/connection/home/traffic_stats.h"
#include "app/connection/visuals/connect_button.h"
#include "host/vpn_plugin/testing/tunnel_checks.h"
#include "host/vpn_plugin/tests/page_on_host.h"
#include "testbed/tunnel_core/testing/adapter_probe.h"
#include "toolkit/testing/process_events.h"

namespace morvane::host::testing {
namespace {

using nimbrel::testing::AdapterExists;
using nimbrel::testing::AdapterIsUp;

// A user's taps on "/home", through the real widgets down to the adapter.
class HomeScreenToHostTest : public PageOnHostTest {
 protected:
  void SetUp() override {
    PageOnHostTest::SetUp();
    // A skip in the base returns only from the base's SetUp, so it is asked for here, before the
    // world and the page are used.
    if (IsSkipped()) return;
    // What the status label says after each state the screen took.
    labels_ = world().bloc().listen([this](const VpnState&) {
      const QString text = section().statusLabel()->text();
      // Records a text only when it differs from the last one, so states that share a label add a
      // single entry.
      if (labels_seen_.empty() || labels_seen_.back() != text) labels_seen_.push_back(text);
    });
  }

  void TearDown() override {
    // Ends the subscription before the base destroys the page, because the callback reads the
    // label through it.
    labels_ = {};
    PageOnHostTest::TearDown();
  }

  std::unique_ptr<QWidget> makePage(toolkit::ui::Router& router) override {
    // Answers no for the two automatic-connect features and yes for every other name, so that the
    // connection comes from the tap.
    HomeScreenOptions options{[](std::string_view name) {
      return name != "smartAutoConnect" && name != "autoConnectOnNetworkChange";
    }};
    return std::make_unique<HomeScreen>(std::make_shared<AuthBloc>(nullptr), connection(), router,
                                        std::move(options));
  }
  QSize windowSize() const override { return {430, 820}; }

  // This and the two helpers below look the widgets up at each call. They need the page, so they
  // work only after SetUp and before TearDown.
  HomeScreen& screen() { return *qobject_cast<HomeScreen*>(page()); }
  ConnectSection& section() { return *screen().content()->connectSection(); }
  const std::array<TrafficStatItem*, 3>& figures() { return screen().content()->trafficStats()->items(); }
  void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

  // Declared before the subscription, so it is destroyed after it and the callback never writes to
  // a dead list.
  std::vector<QString> labels_seen_;
  StateSubscription labels_;
};

TEST_F(HomeScreenToHostTest, ATapProtectsWithLiveFiguresAndASecondTapLeavesNothingBehind) {
  EXPECT_EQ(section().statusLabel()->text(), "EXPOSED");
  click(section().button());
  ASSERT_TRUE(AppAndHost::eventually([&] { return std::holds_alternative<VpnConnected>(world().bloc().state()); }))
      << describe(world().bloc().state());
  EXPECT_EQ(labels_seen_, (std::vector<QString>{"EXPOSED", "CONNECTING…", "PROTECTED"}));
  EXPECT_EQ(section().statusLabel()->colour(), home_colours::kGreen);
  EXPECT_TRUE(AdapterIsUp(kTunnelAdapter));

  LocationCard* card = screen().content()->locationCard();
  EXPECT_TRUE(card->isVisibleTo(&window));
  // The node is taken from the bloc's state, so the card must show whichever location was
  // connected. The wait above makes std::get valid here.
  EXPECT_EQ(card->text(), locationDisplayName(std::get<VpnConnected>(world().bloc().state()).connection.node));
  EXPECT_EQ(card->accessibleDescription(), "Nimbrel Protocol");

  // The timer counts on from the connection's start.
  ConnectionTimerText* timer = section().timerText();
  ASSERT_NE(timer, nullptr);
  // The text has a fixed width with leading zeros, so comparing it as text orders it by time:
  // "00:00:02" is the first to pass.
  ASSERT_TRUE(AppAndHost::eventually([&] { return timer->accessibleName() > "00:00:01"; }));

  // Real traffic through the adapter makes both figures grow.
  std::vector<QString> uploads;
  std::vector<QString> downloads;
  QElapsedTimer clock;
  clock.start();
  while (uploads.size() < 3 && clock.elapsed() < 60'000) {
    EXPECT_GT(EchoThroughTunnel(600), 0u);
    toolkit::processEventsFor(std::chrono::milliseconds(50));
    const QString upload = figures()[0]->value();
    // A reading equal to the last one is skipped, so three entries mean that the upload figure
    // changed at least twice after leaving "0B".
    if (upload != "0B" && (uploads.empty() || uploads.back() != upload)) {
      uploads.push_back(upload);
      // Taken along with each new upload and not checked for a change of its own, which is why
      // only the first and last are compared below.
      downloads.push_back(figures()[1]->value());
    }
  }
  // Fails when the 60 seconds ran out first, and keeps front() and back() off an empty list.
  ASSERT_EQ(uploads.size(), 3u);
  EXPECT_NE(uploads.front(), uploads.back());
  EXPECT_NE(downloads.front(), downloads.back());
  EXPECT_TRUE(figures()[2]->value().endsWith(" ms"));

  click(section().button());
  ASSERT_TRUE(AppAndHost::eventually([&] { return std::holds_alternative<VpnDisconnected>(world().bloc().state()); }))
      << describe(world().bloc().state());
  EXPECT_TRUE(world().settle());
  EXPECT_EQ(section().statusLabel()->text(), "EXPOSED");
  EXPECT_EQ(card->text(), "Choose Location");
  // At rest the figures show a dash, not a zero.
  for (TrafficStatItem* item : figures()) EXPECT_EQ(item->value(), "—");
  EXPECT_EQ(CoreChildren(kCore).size(), 0u);
  EXPECT_FALSE(AdapterExists(kTunnelAdapter));
  EXPECT_EQ(world().backend().connectionIds(), std::vector<std::string>{});
  EXPECT_EQ(world().uncaughtErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace morvane::host::testing
