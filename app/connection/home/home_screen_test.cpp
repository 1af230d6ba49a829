/*
 * Tests the home page inside a real router and window, from the pressed control through the
 * connection bloc to the scripted host and back to what the widgets show. The fixture registers
 * "/home" and a few label pages. A test sets its flags and stored preferences first, then calls
 * open(), and only after that may it use the accessors that reach into the page. Work that ends
 * later is awaited with eventually(), while animations are moved on with advance().
 */
#include "app/connection/home/home_screen.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/components/components_test_fixture.h"
#include "app/components/shield_logo.h"
#include "app/connection/connection_bloc_test_support.h"
#include "app/components/app_drawer.h"
#include "app/components/app_drawer_item.h"
#include "app/connection/home/ads_blocked_card.h"
#include "app/connection/home/connect_section.h"
#include "app/connection/home/connection_timer_text.h"
#include "app/connection/home/home_content.h"
#include "app/connection/home/home_header.h"
#include "app/connection/home/home_look.h"
#include "app/connection/home/home_test_support.h"
#include "app/connection/home/location_card.h"
#include "app/connection/home/quick_access.h"
#include "app/connection/home/status_label.h"
#include "app/connection/home/traffic_stats.h"
#include "app/connection/visuals/connect_button.h"
#include "app/connection/visuals/traffic_wave.h"
#include "app/privacy/ads_blocked_counter.h"
#include "app/settings/preference_keys.h"
#include "toolkit/ui/navigation/navigator_view.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using toolkit::ui::Route;
using toolkit::ui::RouteError;

// "/home" on a router of the test's own over the real connection bloc, the
// testbed backend and the scripted host; the paths it pushes show their names.
class HomeScreenTest : public ConnectionBlocTest, public ThemedTestWindow {
 protected:
  // Registers the routes but opens none, so a test can still change flags and preferences before
  // open() builds the screen.
  HomeScreenTest()
      : router([](Route&, const RouteError& error) {
          return std::make_unique<QLabel>("Page not found: " + error.description());
        }) {
    // Called before any route is opened, since the "/home" builder below takes the bloc_ member
    // directly.
    bloc();
    // Runs again each time the router builds "/home". The opener returns a null Connectivity in
    // place of the platform's watcher, and no update check is given, so the first paint starts no
    // update wait.
    router.addRoute("/home", [this](Route&) -> std::unique_ptr<QWidget> {
      HomeScreenOptions options{[this](std::string_view name) { return flags(name); },
                                [] { return std::unique_ptr<toolkit::Connectivity>(); }};
      // The opening's step runs only when a test ends its wait.
      options.openingDelay = std::chrono::hours(24);
      options.buildPrivacyPage = [] { return std::make_unique<QLabel>("Privacy page"); };
      options.buildSpeedTestPage = [] { return std::make_unique<QLabel>("Speed test page"); };
      auto screen = std::make_unique<HomeScreen>(auth, bloc_, router, std::move(options));
      // The route owns the screen. shown only observes it and turns null once the screen is
      // deleted.
      shown = screen.get();
      return screen;
    });
    for (const QString path : {"/locations", "/settings", "/settings/devices"}) {
      router.addRoute(path, [](Route& route) { return std::make_unique<QLabel>(route.location()); });
    }
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new toolkit::ui::NavigatorView(router.navigator(), &window));
    window.resize(430, 820);
  }

  ~HomeScreenTest() override { auth->close(); }

  // The screen calls this through its options, some flags when it is built and others when the
  // drawer opens, so a change counts only from the next read.
  bool flags(std::string_view name) const {
    if (name == "adBlocking") return adBlocking_;
    if (name == "privacyDashboard") return privacyDashboard;
    if (name == "internetHealth") return internetHealth;
    // A flag not named above is on, except the two for auto-connect: "smartAutoConnect" gives
    // false, an unknown name gives true.
    return name != "smartAutoConnect" && name != "autoConnectOnNetworkChange";
  }

  // Waits for the navigation before showing the window, as shown is set only when the route is
  // built. The reference is good until the page is removed, so a test that leaves "/home" with
  // go() must not use it afterwards.
  HomeScreen& open() {
    toolkit::waitFor(router.go("/home"));
    show();
    return *shown;
  }

  // This and the helpers below dereference shown, so open() must have run and the page must still
  // exist.
  HomeContent& content() { return *shown->content(); }
  ConnectSection& section() { return *content().connectSection(); }
  QString statusText() { return section().statusLabel()->text(); }

  // Handles the events already pending after the click, but does not wait for a route or a
  // connection; callers await those with eventually().
  void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    QCoreApplication::processEvents();
  }
  void waitForLocation(const QString& location) {
    eventually([&] { return router.location() == location; }, "the route shown");
  }
  // A connect the host takes and never answers with a status: the state
  // stays VpnConnecting.
  void enterConnecting() {
    ConnectionBlocTest::host().setReply("connect", toolkit::EncodableValue());
    add(ConnectRequested{});
    // Waits for the bloc to be idle as well, since the state's name alone could match while the
    // request is still being handled.
    eventually([this] { return stateName() == "VpnConnecting" && !bloc().isBusy(); }, "connecting");
  }

  // The host's status event, until the bloc has taken it.
  void enterState(std::string_view status, const std::string& state) {
    ConnectionBlocTest::host().sendStatus(status);
    // The state is compared as text, so an error is named together with its message, as in
    // "VpnError(Tunnel error.)".
    eventually([&] { return stateName() == state; }, state);
  }

  toolkit::ui::Router router;
  std::shared_ptr<AuthBloc> auth = std::make_shared<AuthBloc>(nullptr);
  QPointer<HomeScreen> shown;
  // Both are read when the drawer opens, so a test sets them before openDrawer().
  bool privacyDashboard = true;
  bool internetHealth = true;
};

TEST_F(HomeScreenTest, OpensExposedWithTheDashesAndTheShieldLogo) {
  open();
  EXPECT_EQ(statusText(), "EXPOSED");
  EXPECT_EQ(section().statusLabel()->colour(), home_colours::kRed);
  EXPECT_EQ(section().caption()->text(), "TAP TO CONNECT");
  EXPECT_EQ(section().lineText()->text(), "Your real IP is visible");
  // The timer is absent while disconnected, not just hidden, so code that uses it has to test for
  // null.
  EXPECT_EQ(section().timerText(), nullptr);
  EXPECT_TRUE(section().button()->isEnabled());
  // 0.6 is the logo's opacity at rest; the busy states fade it to 0.85.
  EXPECT_DOUBLE_EQ(section().logoOpacity(), 0.6);
  EXPECT_TRUE(content().locationCard()->isVisibleTo(&window));
  EXPECT_EQ(content().locationCard()->text(), "Choose Location");
  EXPECT_FALSE(content().trafficStats()->wave()->isVisibleTo(&window));
  // Without a connection the figures are dashes and not zeros; a connected tunnel with no latency
  // reads "0 ms" instead.
  for (TrafficStatItem* item : content().trafficStats()->items()) EXPECT_EQ(item->value(), "—");
  EXPECT_NE(qobject_cast<ShieldLogo*>(content().header()->badge()), nullptr);
  EXPECT_FALSE(content().header()->shownUser().has_value());
}

// Goes through a whole connection: up by the keyboard, statistics in, and down by the mouse, so
// both ways of pressing the button are covered.
TEST_F(HomeScreenTest, ConnectAndDisconnectThroughTheButton) {
  open();
  section().button()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(section().button(), Qt::Key_Return);
  eventually([this] { return statusText() == "CONNECTING…"; }, "connecting shows");
  EXPECT_EQ(section().statusLabel()->colour(), home_colours::kAmber);
  eventually([this] { return std::holds_alternative<VpnConnected>(bloc().state()); }, "the tunnel is up");
  EXPECT_EQ(statusText(), "PROTECTED");
  EXPECT_EQ(section().statusLabel()->colour(), home_colours::kGreen);
  // The caption is an optional text, and while connected it holds none, which differs from an
  // empty string.
  EXPECT_FALSE(section().caption()->text().has_value());
  ASSERT_NE(section().timerText(), nullptr);
  EXPECT_TRUE(section().timerText()->timer().isActive());
  EXPECT_TRUE(section().timerText()->isVisibleTo(&window));
  // The timer appears while the page is already laid out, so its height is checked against its
  // hint to show that it got its full room.
  EXPECT_EQ(section().timerText()->height(), section().timerText()->sizeHint().height());
  EXPECT_FALSE(section().lineText()->isVisibleTo(&window));

  LocationCard* card = content().locationCard();
  ASSERT_TRUE(card->look().has_value());
  EXPECT_TRUE(card->look()->connected);
  EXPECT_EQ(card->text(), locationDisplayName(connected().connection.node));
  EXPECT_EQ(card->accessibleDescription(), "Nimbrel Protocol");

  // The figures use units of 1024: 2048 gives "2.0KB", and 1,000,000 / 1024 = 976.56 gives
  // "976.6KB". The third argument is the latency, here 0.
  ConnectionBlocTest::host().sendStats(2048, 1'000'000, 0, 3);
  eventually([this] { return connected().stats.download == 1'000'000; }, "the statistics arrive");
  // The same item widgets are read again after the disconnect, so they must fall back to the dash
  // in place and not be replaced.
  const auto& items = content().trafficStats()->items();
  EXPECT_EQ(items[0]->value(), "2.0KB");
  EXPECT_EQ(items[1]->value(), "976.6KB");
  EXPECT_EQ(items[2]->value(), "0 ms");
  EXPECT_TRUE(content().trafficStats()->wave()->isVisibleTo(&window));
  // A download of 1,000,000 gives half the wave's height; a later test reaches the full 1.0 with
  // 6,000,000.
  EXPECT_DOUBLE_EQ(content().trafficStats()->wave()->amplitude(), 0.5);

  click(section().button());
  eventually([this] { return std::holds_alternative<VpnDisconnected>(bloc().state()); }, "the tunnel is down");
  // The bloc's state changes before all that follows from it is done, so the widgets are read only
  // after settling.
  settle();
  EXPECT_EQ(statusText(), "EXPOSED");
  EXPECT_EQ(section().timerText(), nullptr);
  EXPECT_EQ(content().locationCard()->text(), "Choose Location");
  // Asks the host too, as the page could look disconnected while the tunnel still runs.
  EXPECT_FALSE(ConnectionBlocTest::host().tunnelRunning());
  for (TrafficStatItem* item : items) EXPECT_EQ(item->value(), "—");
}

TEST_F(HomeScreenTest, TheButtonIsNamedForWhatPressingDoesAndDescribedByTheStatus) {
  open();
  // The interface is fetched once and kept across the state changes, while each text() call asks
  // for the current name. The name tells the action and the description the status, in ordinary
  // case where the label uses capitals.
  QAccessibleInterface* button = QAccessible::queryAccessibleInterface(section().button());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(QAccessible::Name), "Tap to Connect");
  EXPECT_EQ(button->text(QAccessible::Description), "Exposed");
  connectTo();
  EXPECT_EQ(button->text(QAccessible::Name), "Disconnect");
  EXPECT_EQ(button->text(QAccessible::Description), "Protected");
  // Pressed as a screen reader presses it, it does what it is named for.
  button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  eventually([this] { return std::holds_alternative<VpnDisconnected>(bloc().state()); }, "the tunnel is down");
  settle();
  EXPECT_EQ(button->text(QAccessible::Name), "Tap to Connect");
  EXPECT_EQ(button->text(QAccessible::Description), "Exposed");
}

TEST_F(HomeScreenTest, NewStatisticsRedrawTheFiguresOnly) {
  open();
  connectTo();
  ConnectionTimerText* timer = section().timerText();
  ASSERT_NE(timer, nullptr);
  // The count is taken after connecting, so updates caused by the connection itself stay out of
  // the sum.
  const int updates = content().trafficUpdates();
  ConnectionBlocTest::host().sendStats(10, 5'000'000, 42, 1);
  eventually([this] { return connected().stats.latency == 42; }, "the statistics arrive");
  ConnectionBlocTest::host().sendStats(10, 5'000'000, 42, 1);
  // Three events follow the count, of which the second equals the first, so only two new states
  // arise. Waiting for latency 43 shows that the equal one before it has been taken as well.
  ConnectionBlocTest::host().sendStats(20, 6'000'000, 43, 2);
  eventually([this] { return connected().stats.latency == 43; }, "more statistics arrive");
  // Equal statistics are no new state; the section keeps its timer.
  EXPECT_EQ(content().trafficUpdates(), updates + 2);
  // Compares the pointer: a rebuilt section would hold a new timer even if its text looked the
  // same.
  EXPECT_EQ(section().timerText(), timer);
  EXPECT_DOUBLE_EQ(content().trafficStats()->wave()->amplitude(), 1.0);
}

TEST_F(HomeScreenTest, PreparingLooksDisconnectedAndTakesAnotherTap) {
  open();
  // Holds the bloc in VpnPreparing, a state that would otherwise pass too quickly to look at.
  gate_.block();
  click(section().button());
  eventually([this] { return std::holds_alternative<VpnPreparing>(bloc().state()); }, "preparing");
  EXPECT_EQ(statusText(), "EXPOSED");
  EXPECT_EQ(section().statusLabel()->colour(), home_colours::kRed);
  EXPECT_EQ(section().caption()->text(), "TAP TO CONNECT");
  EXPECT_TRUE(content().locationCard()->isVisibleTo(&window));
  EXPECT_TRUE(section().button()->isEnabled());
  // The button is still enabled, so this tap sends a second request while the first is held. Both
  // reach the host once the gate opens, hence two "prepare" calls.
  click(section().button());
  gate_.release();
  settle();
  EXPECT_EQ(hostCalls("prepare").size(), 2u);
}

TEST_F(HomeScreenTest, BusyStatesDisableTheButtonAndHideTheCard) {
  open();
  // The rows run in order on one screen: disconnecting is entered from the connecting state that
  // the first row leaves behind.
  const std::pair<std::function<void()>, const char*> rows[] = {
      {[this] { enterConnecting(); }, "CONNECTING…"},
      {[this] { enterState("disconnecting", "VpnDisconnecting"); }, "DISCONNECTING…"}};
  for (const auto& [enter, label] : rows) {
    enter();
    const std::string status = label;
    EXPECT_EQ(statusText(), label);
    EXPECT_FALSE(section().button()->isEnabled()) << status;
    EXPECT_FALSE(content().locationCard()->isVisibleTo(&window)) << status;
    // Moves past the whole fade, so the opacity compared is the final one. In the second row the
    // logo is already there and must stay.
    advance(ConnectSection::kLogoFade);
    EXPECT_DOUBLE_EQ(section().logoOpacity(), 0.85);
  }
  EXPECT_EQ(section().caption()->text(), "TAP TO CONNECT");
  // An error ends the busy look: the page shows the same as when disconnected and the button works
  // again, so the user can retry.
  enterState("failed", "VpnError(Tunnel error.)");
  EXPECT_TRUE(std::holds_alternative<VpnError>(bloc().state()));
  EXPECT_EQ(statusText(), "EXPOSED");
  EXPECT_TRUE(section().button()->isEnabled());
  EXPECT_TRUE(content().locationCard()->isVisibleTo(&window));
  EXPECT_EQ(content().locationCard()->text(), "Choose Location");
}

TEST_F(HomeScreenTest, TheStatusLabelCrossesOverAndTheLogoFades) {
  open();
  enterConnecting();
  StatusLabel* label = section().statusLabel();
  // The old text is kept as the leaving one while the two cross over, and is empty again when that
  // ends.
  EXPECT_EQ(label->leavingText(), "EXPOSED");
  EXPECT_DOUBLE_EQ(section().logoOpacity(), 0.6);
  advance(200ms);
  // 200 ms is the middle of the fade from 0.6 to 0.85: 0.6 + 0.25 * 0.5 = 0.725.
  EXPECT_NEAR(section().logoOpacity(), 0.6 + 0.25 * 0.5, 1e-9);
  advance(StatusLabel::kCrossOver);
  EXPECT_TRUE(label->leavingText().isEmpty());
  advance(ConnectSection::kLogoFade);
  EXPECT_DOUBLE_EQ(section().logoOpacity(), 0.85);
}

TEST_F(HomeScreenTest, TheTimerCountsFromTheStart) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // A missing start and one in the future both give zero, so a host clock running ahead never
  // shows a negative time.
  EXPECT_EQ(ConnectionTimerText::elapsedText(std::nullopt, now), "00:00:00");
  EXPECT_EQ(ConnectionTimerText::elapsedText(now.addSecs(30), now), "00:00:00");
  // 3661 s is 3600 + 60 + 1, one of each unit. The next row shows that part seconds are cut and
  // not rounded: 59,999 ms is still 59 s.
  EXPECT_EQ(ConnectionTimerText::elapsedText(now.addSecs(-3661), now), "01:01:01");
  EXPECT_EQ(ConnectionTimerText::elapsedText(now.addMSecs(-59'999), now), "00:00:59");

  // What the section shows for a connection without a start or one ahead.
  open();
  VpnConnected state;
  state.connection.status = "connected";
  for (const std::optional<QDateTime>& start : {std::optional<QDateTime>(), std::optional(now.addSecs(30))}) {
    // States go straight to the content here, past the bloc. Showing the disconnected state first
    // drops the timer of the previous round, so each start is met by a new one.
    content().showState(VpnDisconnected{});
    state.connection.startedAt = start;
    content().showState(state);
    ASSERT_NE(section().timerText(), nullptr);
    EXPECT_EQ(section().timerText()->text(), "00:00:00");
  }
}

TEST_F(HomeScreenTest, HeaderCardAndTilesPushTheirPathsOverHome) {
  open();
  // The widgets are collected once and used in every round, which works because the home page
  // stays alive below each pushed route.
  const std::pair<QWidget*, QString> targets[] = {
      {content().header()->settingsButton(), "/settings"},
      {content().locationCard(), "/locations"},
      {content().quickAccess()->tiles().at(0), "/locations"},
      {content().quickAccess()->tiles().at(1), "/settings/devices"},
      {content().quickAccess()->tiles().at(2), "/settings"},
  };
  for (const auto& [target, location] : targets) {
    // The page scrolls and a tile may lie below the window's 820 pixels, so the target is brought
    // into view before the click.
    content().scroller()->ensureWidgetVisible(target);
    click(target);
    waitForLocation(location);
    // Two entries mean that home is still underneath; a replaced route would leave one, and the
    // pop below would have no home to return to.
    EXPECT_EQ(router.navigator().depth(), 2) << location.toStdString();
    ASSERT_TRUE(router.pop());
    waitForLocation("/home");
  }
  EXPECT_FALSE(shown.isNull());
}

TEST_F(HomeScreenTest, EveryControlIsReachedByTabAsANamedButton) {
  open();
  // The list is the expected tab order. The focus is set by hand on the first control only, and
  // Tab has to find each of the others.
  const QList<QWidget*> controls{content().header()->menuButton(),
                                 content().header()->settingsButton(),
                                 section().button(),
                                 content().locationCard(),
                                 content().quickAccess()->tiles().at(0),
                                 content().quickAccess()->tiles().at(1),
                                 content().quickAccess()->tiles().at(2)};
  const QStringList names{"Menu", "Settings", "Tap to Connect", "Choose Location", "Locations", "Devices", "Settings"};
  controls.first()->setFocus(Qt::TabFocusReason);
  for (qsizetype i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(QApplication::focusWidget(), controls[i]) << names[i].toStdString();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(controls[i]);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), names[i]);
    // Tab goes to whatever has the focus, so an extra stop or a missing one shifts all the later
    // comparisons and fails there too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
}

TEST_F(HomeScreenTest, TheConnectButtonsOuterRippleShowsBeyondItsSquare) {
  open();
  ConnectButton* button = section().button();
  // Takes the ripple loop to a value, both rings drawn over the page.
  const auto rippleAt = [&](double value) {
    const double now = button->ringPainter().ripple;
    // The loop only runs forward, so the distance is wrapped into 0 to 1 and scaled to its 2200
    // ms. From 0.9 to 0.235 it is 0.335, or 737 ms. Adding 1 keeps fmod from returning a negative
    // value.
    advance(std::chrono::milliseconds(std::lround(std::fmod(value - now + 1, 1) * 2200)));
    // Grabs the scrolled page and not the button, as a grab of the button alone would end at its
    // own square and miss the ring outside it.
    return content().scroller()->widget()->grab().toImage();
  };
  // The second ring at 0.5 past the first: radii 148 and 165, then 140 and 157.
  const QImage out = rippleAt(0.235);
  const QImage in = rippleAt(0);
  const QPoint centre = button->mapTo(content().scroller()->widget(), button->rect().center());
  int differs = 0;
  // Looks 165 pixels left and right of the centre, where the outer ring lies in the first image,
  // while in the second it reaches only 157. The pixels around each point are included so that
  // rounding cannot miss a thin line, and the largest difference counts.
  for (const QPoint side : {QPoint(165, 0), QPoint(-165, 0)}) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const QPoint at = centre + side + QPoint(dx, dy);
        differs = std::max(differs, std::abs(qRed(out.pixel(at)) - qRed(in.pixel(at))));
      }
    }
  }
  // The red channel has to differ by at least 10 of 255 somewhere, enough to tell a faint ring
  // from none.
  EXPECT_GE(differs, 10);
}

TEST_F(HomeScreenTest, TheMenuButtonOpensTheDrawer) {
  open();
  click(content().header()->menuButton());
  EXPECT_TRUE(shown->isDrawerOpen());
}

TEST_F(HomeScreenTest, APressShrinksTheTileAndAReleaseRunsIt) {
  open();
  QuickAccessTile* tile = content().quickAccess()->tiles().at(2);
  content().scroller()->ensureWidgetVisible(tile);
  QTest::mousePress(tile, Qt::LeftButton, {}, tile->rect().center());
  advance(QuickAccessTile::kPressDuration);
  EXPECT_DOUBLE_EQ(tile->scale(), QuickAccessTile::kPressedScale);
  // The shrinking is complete and the button still held, yet no route has changed: the tile acts
  // on release, not on press.
  EXPECT_EQ(router.location(), "/home");
  QTest::mouseRelease(tile, Qt::LeftButton, {}, tile->rect().center());
  waitForLocation("/settings");
}

TEST_F(HomeScreenTest, ACancelledPressGrowsBackWithoutActing) {
  open();
  QuickAccessTile* tile = content().quickAccess()->tiles().at(1);
  content().scroller()->ensureWidgetVisible(tile);
  QTest::mousePress(tile, Qt::LeftButton, {}, tile->rect().center());
  advance(QuickAccessTile::kPressDuration);
  // The pointer leaves the tile before the release, which is what turns the press into a cancelled
  // one.
  QTest::mouseMove(tile, QPoint(-50, -50));
  QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(-50, -50));
  advance(QuickAccessTile::kPressDuration);
  EXPECT_DOUBLE_EQ(tile->scale(), 1.0);
  // Gives a push wrongly set off by the release time to take effect; checked at once, the location
  // would still be "/home" either way.
  roundTrip();
  EXPECT_EQ(router.location(), "/home");
}

TEST_F(HomeScreenTest, TheOpeningAutoConnectWaitsOnTheScreensTimerWhichGoesWithIt) {
  // Checks the default on untouched options, because the fixture replaces it with 24 hours, the
  // value read from the timer below.
  EXPECT_EQ(HomeScreenOptions{}.openingDelay, 1500ms);
  storeBool(prefs::kAutoConnect, true);
  open();
  // The timer is a member of the screen, so this pointer turns null exactly when the screen is
  // destroyed.
  const QPointer<QTimer> timer = &shown->openingTimer();
  EXPECT_TRUE(timer->isActive());
  EXPECT_TRUE(timer->isSingleShot());
  EXPECT_EQ(timer->intervalAsDuration(), std::chrono::hours(24));
  // go() replaces the home page where push() would keep it alive, and with it the wait.
  toolkit::waitFor(router.go("/settings"));
  // The navigator deletes a removed page later, from the event loop.
  eventually([this] {
    // Ordinary event processing may leave deferred deletions pending, so they are sent explicitly
    // on each try.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return shown.isNull();
  }, "the home page goes");
  // Nothing of the wait is left to end later.
  EXPECT_TRUE(timer.isNull());
  settle();
  // The preference was on, so a wait that outlived the page would have produced a connect request.
  EXPECT_TRUE(connectBodies().empty());
}

TEST_F(HomeScreenTest, TheOpeningAutoConnectConnectsUnderAPushedRoute) {
  storeBool(prefs::kAutoConnect, true);
  open();
  toolkit::waitFor(router.push("/settings"));
  // Restarts the 24-hour timer with no wait, so its step runs on the next turn of the event loop
  // while "/settings" covers the page.
  shown->openingTimer().start(0);
  eventually([this] { return std::holds_alternative<VpnConnected>(bloc().state()); }, "the auto-connect");
  // One request exactly: being covered by another route must neither stop the auto-connect nor
  // make it run twice.
  EXPECT_EQ(connectBodies().size(), 1u);
}

}  // namespace
}  // namespace morvane

namespace morvane {
namespace {

TEST_F(HomeScreenTest, TheBlockedAdsCardTakesNoRoomUntilTheTotalReachesOne) {
  // The counter is shared by the whole process, so it is reset before and after; otherwise totals
  // would pass between tests. The fixed share of 1 makes one bump add exactly one.
  AdsBlockedCounter::resetForTesting();
  AdsBlockedCounter::setShareForTesting([] { return 1; });
  open();
  AdsBlockedCard* card = content().adsBlockedCard();
  ASSERT_NE(card, nullptr);
  // A card that has not refreshed yet has no height either, so the zero below means something only
  // after the first load.
  eventually([] { return AdsBlockedCounter::process().loaded; }, "the card's first refresh");
  QCoreApplication::processEvents();
  EXPECT_EQ(card->height(), 0);
  toolkit::waitFor(bumpAdsBlockedCounter());
  // The next refresh, at most 3 s away, shows it.
  eventually([&] { return card->shown() == 1 && card->height() > 0; }, "the card shows the total");
  EXPECT_EQ(card->accessibleName(), "Ads & trackers blocked");
  EXPECT_EQ(card->accessibleDescription(), "1");
  // An empty function takes the fixed share away again, so that it does not reach later tests.
  AdsBlockedCounter::setShareForTesting({});
  AdsBlockedCounter::resetForTesting();
}

TEST_F(HomeScreenTest, WithAdBlockingOffThereIsNoBlockedAdsCard) {
  // Set before open(), as the screen reads this flag once while it is built. With it off the card
  // is not created at all, so callers of adsBlockedCard() must expect null.
  adBlocking_ = false;
  open();
  EXPECT_EQ(content().adsBlockedCard(), nullptr);
}

// The gate is read when the drawer is built.
TEST_F(HomeScreenTest, WithoutThePrivacyFlagTheDrawerHasNoPrivacyEntry) {
  privacyDashboard = false;
  open();
  shown->openDrawer();
  // The drawer's content is built on opening, so it is looked up in the window only after
  // openDrawer().
  AppDrawer* drawer = window.findChild<AppDrawer*>();
  ASSERT_NE(drawer, nullptr);
  for (AppDrawerItem* item : drawer->items()) EXPECT_NE(item->text(), "Privacy Dashboard");
}

TEST_F(HomeScreenTest, ThePrivacyEntryClosesTheDrawerAndPushesThePage) {
  open();
  shown->openDrawer();
  AppDrawer* drawer = window.findChild<AppDrawer*>();
  ASSERT_NE(drawer, nullptr);
  // Right below "Edit Profile".
  AppDrawerItem* first = drawer->items().at(1);
  EXPECT_EQ(first->text(), "Privacy Dashboard");
  click(first);
  // The entry closes the drawer and pushes the page, so the depth is awaited before either result
  // is checked.
  eventually([this] { return router.navigator().depth() == 2; }, "the page is pushed");
  EXPECT_FALSE(shown->isDrawerOpen());
  auto* page = qobject_cast<QLabel*>(router.navigator().top()->page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->text(), "Privacy page");
  ASSERT_TRUE(router.pop());
  waitForLocation("/home");
}

TEST_F(HomeScreenTest, WithBothFlagsOffTheDrawerShowsTheAlwaysEntries) {
  privacyDashboard = false;
  internetHealth = false;
  open();
  shown->openDrawer();
  AppDrawer* drawer = window.findChild<AppDrawer*>();
  ASSERT_NE(drawer, nullptr);
  QStringList labels;
  for (AppDrawerItem* item : drawer->items()) labels << item->text();
  // Compares the whole list in order, so a gated entry left behind, a missing one or a changed
  // order all fail. The other drawer tests rely on this order when they pick entries by index.
  EXPECT_EQ(labels,
            (QStringList{"Edit Profile", "Devices", "Active Sessions", "Language", "Settings", "Sign Out"}));
}

TEST_F(HomeScreenTest, TheSpeedTestEntryFollowsThePrivacyOneAndPushesItsPage) {
  open();
  shown->openDrawer();
  AppDrawer* drawer = window.findChild<AppDrawer*>();
  ASSERT_NE(drawer, nullptr);
  // After "Edit Profile" and "Privacy Dashboard".
  AppDrawerItem* entry = drawer->items().at(2);
  // The index depends on the fixture leaving both flags on; the text is checked first so that a
  // shifted list fails here and not at the pushed page.
  EXPECT_EQ(entry->text(), "Speed Test");
  click(entry);
  eventually([this] { return router.navigator().depth() == 2; }, "the page is pushed");
  EXPECT_FALSE(shown->isDrawerOpen());
  auto* page = qobject_cast<QLabel*>(router.navigator().top()->page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->text(), "Speed test page");
  ASSERT_TRUE(router.pop());
  waitForLocation("/home");
}

}  // namespace
}  // namespace morvane
