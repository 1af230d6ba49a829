#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "app/components/components_test_fixture.h"
#include "app/connection/home/connect_section.h"
#include "app/connection/home/connection_timer_text.h"
#include "app/connection/home/home_content.h"
#include "app/connection/home/home_look.h"
#include "app/connection/home/home_screen.h"
#include "app/connection/home/location_card.h"
#include "app/connection/home/status_label.h"
#include "app/connection/home/traffic_stats.h"
#include "app/connection/visuals/connect_button.h"
#include "host/vpn_plugin/testing/namespace_elevation.h"
#include "host/vpn_plugin/testing/patient_waits.h"
#include "host/vpn_plugin/testing/test_network.h"
#include "host/vpn_plugin/testing/tunnel_checks.h"
#include "host/vpn_plugin/tests/app_and_host.h"
#include "host/vpn_plugin/tests/scratch_home.h"
#include "testbed/tunnel_core/testing/adapter_probe.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/navigation/navigator_view.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane::host::testing {
namespace {

using nimbrel::testing::AdapterExists;
using nimbrel::testing::AdapterIsUp;

const std::filesystem::path kCore = MORVANE_NIMBREL_PATH;

// A user's taps on "/home", through the real widgets, the app's connection
// bloc, the real plug-in and the stand-in core, against the testbed backend,
// in a network namespace and a home of the test's own. As root only.
class HomeScreenToHostTest : public ::testing::Test, public ThemedTestWindow {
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
    router_ = std::make_unique<toolkit::ui::Router>([](toolkit::ui::Route&, const toolkit::ui::RouteError& error) {
      return std::make_unique<QLabel>("Page not found: " + error.description());
    });
    router_->addRoute("/home", [this](toolkit::ui::Route&) -> std::unique_ptr<QWidget> {
      HomeScreenOptions options{[](std::string_view name) {
                                  return name != "smartAutoConnect" && name != "autoConnectOnNetworkChange";
                                }};
      auto screen = std::make_unique<HomeScreen>(std::make_shared<AuthBloc>(nullptr), connection(), *router_,
                                                 std::move(options));
      screen_ = screen.get();
      return screen;
    });
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new toolkit::ui::NavigatorView(router_->navigator(), &window));
    window.resize(430, 820);
    toolkit::waitFor(router_->go("/home"));
    show();
    // What the status label says after each state the screen took.
    labels_ = world_->bloc().listen([this](const VpnState&) {
      const QString text = section().statusLabel()->text();
      if (labels_seen_.empty() || labels_seen_.back() != text) labels_seen_.push_back(text);
    });
  }

  void TearDown() override {
    labels_ = {};
    // The page holds the bloc: it goes first, before the channels under it.
    router_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen_.isNull());
    world_.reset();
    if (network_) {
      EXPECT_EQ(CoreChildren(kCore).size(), 0u);
      EXPECT_FALSE(AdapterExists(kTunnelAdapter));
    }
  }

  std::shared_ptr<ConnectionBloc> connection() {
    return std::static_pointer_cast<ConnectionBloc>(world_->bloc().shared_from_this());
  }
  ConnectSection& section() { return *screen_->content()->connectSection(); }
  const std::array<TrafficStatItem*, 3>& figures() { return screen_->content()->trafficStats()->items(); }
  void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

  std::unique_ptr<TestNetwork> network_;
  std::unique_ptr<ScratchHome> home_;
  std::unique_ptr<NamespaceElevation> elevation_;
  std::unique_ptr<AppAndHost> world_;
  std::unique_ptr<toolkit::ui::Router> router_;
  QPointer<HomeScreen> screen_;
  std::vector<QString> labels_seen_;
  StateSubscription labels_;
};

TEST_F(HomeScreenToHostTest, ATapProtectsWithLiveFiguresAndASecondTapLeavesNothingBehind) {
  EXPECT_EQ(section().statusLabel()->text(), "EXPOSED");
  click(section().button());
  ASSERT_TRUE(AppAndHost::eventually([&] { return std::holds_alternative<VpnConnected>(world_->bloc().state()); }))
      << describe(world_->bloc().state());
  EXPECT_EQ(labels_seen_, (std::vector<QString>{"EXPOSED", "CONNECTING…", "PROTECTED"}));
  EXPECT_EQ(section().statusLabel()->colour(), home_colours::kGreen);
  EXPECT_TRUE(AdapterIsUp(kTunnelAdapter));

  LocationCard* card = screen_->content()->locationCard();
  EXPECT_TRUE(card->isVisibleTo(&window));
  EXPECT_EQ(card->text(), locationDisplayName(std::get<VpnConnected>(world_->bloc().state()).connection.node));
  EXPECT_EQ(card->accessibleDescription(), "Nimbrel Protocol");

  // The timer counts on from the connection's start.
  ConnectionTimerText* timer = section().timerText();
  ASSERT_NE(timer, nullptr);
  ASSERT_TRUE(AppAndHost::eventually([&] { return timer->accessibleName() > "00:00:01"; }));

  // Real traffic through the adapter makes both figures grow.
  std::vector<QString> uploads;
  std::vector<QString> downloads;
  QElapsedTimer clock;
  clock.start();
  while (uploads.size() < 3 && clock.elapsed() < 60'000) {
    EXPECT_GT(EchoThroughTunnel(600), 0u);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const QString upload = figures()[0]->value();
    if (upload != "0B" && (uploads.empty() || uploads.back() != upload)) {
      uploads.push_back(upload);
      downloads.push_back(figures()[1]->value());
    }
  }
  ASSERT_EQ(uploads.size(), 3u);
  EXPECT_NE(uploads.front(), uploads.back());
  EXPECT_NE(downloads.front(), downloads.back());
  EXPECT_TRUE(figures()[2]->value().endsWith(" ms"));

  click(section().button());
  ASSERT_TRUE(AppAndHost::eventually([&] { return std::holds_alternative<VpnDisconnected>(world_->bloc().state()); }))
      << describe(world_->bloc().state());
  EXPECT_TRUE(world_->settle());
  EXPECT_EQ(section().statusLabel()->text(), "EXPOSED");
  EXPECT_EQ(card->text(), "Choose Location");
  for (TrafficStatItem* item : figures()) EXPECT_EQ(item->value(), "—");
  EXPECT_EQ(CoreChildren(kCore).size(), 0u);
  EXPECT_FALSE(AdapterExists(kTunnelAdapter));
  EXPECT_EQ(world_->backend().connectionIds(), std::vector<std::string>{});
  EXPECT_EQ(world_->uncaughtErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace morvane::host::testing
