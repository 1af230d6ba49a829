/*
 * Drives the TV home page with key presses through the app's router and the connection bloc, and
 * reads the results back from the widgets. The fixture first makes the device count as a TV, then
 * fills the service locator, builds the router and puts its navigator in the window. Each test
 * then calls open to reach the page. Work runs on over several turns of the event loop, so tests
 * wait with eventually or settle before they check what a press has done. Some tests hand a state
 * straight to the status card instead.
 */
#include "app/connection/tv/tv_home_screen.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "app/account/account_api.h"
#include "app/account/account_repository.h"
#include "app/auth/auth_api.h"
#include "app/auth/auth_repository.h"
#include "app/components/components_test_fixture.h"
#include "app/components/focusable_card.h"
#include "app/components/tv_colours.h"
#include "app/connection/connection_bloc_test_support.h"
#include "app/connection/tv/power_button.h"
#include "app/connection/tv/quick_action_grid.h"
#include "app/connection/tv/status_card.h"
#include "app/connection/tv/tv_home_header.h"
#include "app/connection/tv/tv_side_column.h"
#include "app/connection/tv/tv_stats_card.h"
#include "app/servers/locations_api.h"
#include "app/servers/server_list_bloc.h"
#include "app/servers/server_repository_impl.h"
#include "app/settings/settings_bloc.h"
#include "app/shell/app_router.h"
#include "app/shell/service_locator.h"
#include "app/shell/tv_device.h"
#include "app/theme/theme_bloc.h"
#include "toolkit/plugins/device_info.h"
#include "toolkit/testing/markup_labels.h"
#include "toolkit/ui/controls/circular_progress.h"
#include "toolkit/ui/navigation/navigator_view.h"

namespace morvane {
namespace {

// Reports the Android system feature for the leanback interface, from which detectTvDevice takes
// the device for a TV.
class TvDeviceInfo final : public toolkit::DeviceInfo {
 public:
  QCoro::Task<std::vector<std::string>> systemFeatures() override {
    co_return std::vector<std::string>{"android.software.leanback"};
  }
};

// "/home" as the app's router builds it on a TV, over the real connection
// bloc, the testbed backend and the scripted host. Driven by keys only.
class TvHomeScreenTest : public ConnectionBlocTest, public ThemedTestWindow {
 protected:
  TvHomeScreenTest() {
    // The order matters here: the fake device info must be in place before the detection asks for
    // it, and the detection must be over before the router builds a page.
    toolkit::setDeviceInfo(std::make_shared<TvDeviceInfo>());
    toolkit::waitFor(detectTvDevice());
    // The ConnectionBloc entry below hands out bloc_ itself, so the fixture's bloc is asked for
    // before anything can resolve that entry.
    bloc();
    // This refers to the global locator and not to a copy, so the lambdas that capture it by
    // reference stay valid after the constructor returns. They look up their parts when they run,
    // which is why an entry may use one that is registered later.
    ServiceLocator& locator = serviceLocator();
    locator.registerLazySingleton<ApiClient>([this] { return apiClient_; });
    locator.registerLazySingleton<TokenStore>([this] { return tokens_; });
    locator.registerLazySingleton<AuthApi>([&locator] { return std::make_shared<AuthApi>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<AuthRepository>(
        [&locator] { return std::make_shared<AuthRepository>(locator.get<AuthApi>(), locator.get<TokenStore>()); });
    locator.registerFactory<AuthBloc>([&locator] { return std::make_shared<AuthBloc>(locator.get<AuthRepository>()); });
    // The page gets the fixture's own bloc and not a second one, so a test can compare
    // bloc().state() with what the widgets show.
    locator.registerLazySingleton<ConnectionBloc>([this] { return bloc_; });
    locator.registerLazySingleton<VpnPlatformService>([this] { return service_; });
    locator.registerLazySingleton<LocationsApi>(
        [&locator] { return std::make_shared<LocationsApi>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<ServerRepository>(
        [&locator] { return std::make_shared<ServerRepositoryImpl>(locator.get<LocationsApi>()); });
    // The callback answers 0 without doing any work, so this part of the server list needs nothing
    // from outside the test.
    locator.registerFactory<ServerListBloc>([&locator] {
      return std::make_shared<ServerListBloc>(locator.get<ServerRepository>(),
                                              [](QString, int) -> QCoro::Task<std::optional<int>> { co_return 0; });
    });
    // Enter on the settings shortcuts opens the real settings screen.
    locator.registerLazySingleton<ThemeBloc>([] { return std::make_shared<ThemeBloc>(); });
    locator.registerLazySingleton<AccountApi>(
        [&locator] { return std::make_shared<AccountApi>(locator.get<ApiClient>(), ThisDeviceSources{}); });
    locator.registerLazySingleton<AccountRepository>(
        [&locator] { return std::make_shared<AccountRepository>(locator.get<AccountApi>()); });
    locator.registerFactory<SettingsBloc>([&locator] {
      return std::make_shared<SettingsBloc>(locator.get<AccountRepository>(), locator.get<AuthRepository>(),
                                            locator.get<ThemeBloc>());
    });
    appRouter_.emplace(tokens_);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new toolkit::ui::NavigatorView(router().navigator(), &window));
    window.resize(1280, 720);
  }

  ~TvHomeScreenTest() override {
    // Pending work is run out first, while the router and the services still exist. The router
    // goes next, and the locator is emptied only after it. The device info and the detected TV
    // flag live outside the fixture, so they are put back here, or the next test would start out
    // as a TV.
    settle();
    appRouter_.reset();
    serviceLocator().reset();
    toolkit::setDeviceInfo(nullptr);
    resetTvDeviceForTesting();
  }

  toolkit::ui::Router& router() { return *appRouter_->router(); }

  // Waits until the navigation is done, so the page on top is already the new one. The cast gives
  // null for a page of another type, which is how a wrong layout shows up.
  TvHomeScreen& open() {
    toolkit::waitFor(router().go(QStringLiteral("/home")));
    show();
    auto* screen = qobject_cast<TvHomeScreen*>(router().navigator().top()->page());
    EXPECT_NE(screen, nullptr) << "a TV shows the TV layout";
    return *screen;
  }

  // The key goes to whichever widget holds the focus, as with a remote, so something must be
  // focused before this is called. The events are then processed so that a change of focus is in
  // place for the next step.
  static void press(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
    QCoreApplication::processEvents();
  }

  // Optional so that it can be built after the locator is filled and torn down by hand before the
  // locator is reset.
  std::optional<AppRouter> appRouter_;
};

TEST_F(TvHomeScreenTest, OpensOnThePowerButtonAndConnectsOnceOnEnter) {
  TvHomeScreen& screen = open();
  StatusCard& status = *screen.statusCard();
  // No key has been pressed yet, so the focus must have come to the power button just by opening
  // the page.
  EXPECT_EQ(QApplication::focusWidget(), status.powerCard());
  EXPECT_EQ(status.title()->title(), "Not Connected");
  EXPECT_EQ(status.line(), "Your IP is exposed");
  EXPECT_EQ(status.pillText(), std::nullopt);

  ConnectionBlocTest::host().setReply("connect", toolkit::EncodableValue());
  press(Qt::Key_Return);
  eventually([&] { return status.title()->title() == "Connecting…"; }, "connecting shows");
  EXPECT_EQ(status.title()->colour(), tv_colours::kAmber);
  // Asks whether the spinner would be visible if the window were, so the answer does not hang on
  // the window's own state.
  EXPECT_TRUE(status.powerButton()->spinner()->isVisibleTo(&window));
  settle();
  // While the look is busy powerAction gives Nothing, so this second Enter must not ask for
  // another connect. Both counts below stay at 1: the calls to the host and the requests to the
  // backend.
  press(Qt::Key_Return);
  settle();
  EXPECT_EQ(hostCalls("connect").size(), 1u);
  EXPECT_EQ(connectBodies().size(), 1u);
}

TEST_F(TvHomeScreenTest, ConnectedShowsTheLocationTheTimeAndTheFigures) {
  TvHomeScreen& screen = open();
  StatusCard& status = *screen.statusCard();
  press(Qt::Key_Return);
  eventually([&] { return status.look().connected; }, "the tunnel is up");
  EXPECT_EQ(status.title()->title(), "Connected");
  EXPECT_EQ(status.title()->colour(), tv_colours::kGreen);
  ASSERT_TRUE(std::holds_alternative<VpnConnected>(bloc().state()));
  EXPECT_EQ(status.pillText(), locationDisplayName(std::get<VpnConnected>(bloc().state()).connection.node));
  EXPECT_TRUE(status.powerButton()->isPulsing());
  // A time such as 00:00:01 has 8 characters, while the exposed text has 18. The exact time
  // depends on how fast the test runs, so only the length is checked.
  EXPECT_EQ(status.line().size(), 8) << status.line().toStdString();
  ConnectionBlocTest::host().sendStats(2048, 1536, 42, 3);
  // Waiting for the ping is enough, as the three figures are worked out together from one state.
  // 2048 / 1024 gives 2.0KB and 1536 / 1024 gives 1.5KB.
  eventually([&] { return screen.sideColumn()->stats()->figures().ping == "42ms"; }, "the figures arrive");
  EXPECT_EQ(screen.sideColumn()->stats()->figures().upload, "2.0KB");
  EXPECT_EQ(screen.sideColumn()->stats()->figures().download, "1.5KB");

  // The same key now means Disconnect, because the stored look is connected.
  press(Qt::Key_Return);
  eventually([&] { return std::holds_alternative<VpnDisconnected>(bloc().state()); }, "disconnected again");
  EXPECT_EQ(status.title()->title(), "Not Connected");
  EXPECT_FALSE(status.powerButton()->isPulsing());
  EXPECT_EQ(screen.sideColumn()->stats()->figures().ping, "—");
}

TEST_F(TvHomeScreenTest, ConnectedWithoutAStartOrWithAStartAheadShowsTheirLines) {
  TvHomeScreen& screen = open();
  StatusCard& status = *screen.statusCard();
  // This state goes straight to the card and never through the bloc, which allows combinations
  // that would be hard to bring about with a connection.
  VpnConnected state;
  state.connection.status = "connected";
  status.showState(state);
  EXPECT_EQ(status.title()->title(), "Connected");
  EXPECT_EQ(status.line(), "Your IP is exposed");
  // Taken once and passed on to showState, so the start stays exactly 5 s ahead however slowly the
  // test runs. The elapsed time of -5 s is raised to zero.
  const QDateTime now = QDateTime::currentDateTime();
  state.connection.startedAt = now.addSecs(5);
  status.showState(state, now);
  EXPECT_EQ(status.line(), "00:00:00");
  // Preparing is neither connected nor busy, so the button stays enabled and the spinner hidden.
  status.showState(VpnPreparing{});
  EXPECT_EQ(status.title()->title(), "Not Connected");
  EXPECT_EQ(status.title()->colour(), tv_colours::kSecondaryText);
  EXPECT_TRUE(status.powerCard()->isEnabled());
  EXPECT_FALSE(status.powerButton()->spinner()->isVisibleTo(&window));
}

TEST_F(TvHomeScreenTest, ALocationNameFromTheBackendShowsAsItIsNeverAsMarkup) {
  TvHomeScreen& screen = open();
  StatusCard& status = *screen.statusCard();
  VpnConnected state;
  state.connection.status = "connected";
  // A QLabel left to guess its text format would draw such a string as rich text. The pill has to
  // keep it letter for letter, with the country and the city joined by a comma, and no label on
  // the whole screen may treat its text as markup.
  state.connection.node.countryName = R"(<img src="file:///etc/hosts"><h1>Frankfurt</h1>)";
  state.connection.node.city = QStringLiteral("<b>Main</b> & more");
  status.showState(state);
  EXPECT_EQ(status.pillText(), R"(<img src="file:///etc/hosts"><h1>Frankfurt</h1>, <b>Main</b> & more)");
  EXPECT_EQ(toolkit::labelsDrawnAsMarkup(&screen), QStringList{});
}

TEST_F(TvHomeScreenTest, TheTitleCrossFadesOverThreeHundredMilliseconds) {
  TvHomeScreen& screen = open();
  StatusCard& status = *screen.statusCard();
  // The card opened with Not Connected, so there is an earlier title to fade out while the new one
  // comes in.
  status.showState(VpnConnecting{});
  QPixmap start = status.title()->grab();
  // 150 ms in, both titles are drawn partly clear, and after another 150 ms only the new one is
  // left. The images of the two moments must therefore differ.
  advance(FadingTitle::kFade / 2);
  const QImage halfway = status.title()->grab().toImage();
  advance(FadingTitle::kFade / 2);
  const QImage end = status.title()->grab().toImage();
  EXPECT_NE(halfway, end);
  // A further 300 ms must change nothing, which shows that the fade runs once and then rests.
  advance(FadingTitle::kFade);
  EXPECT_EQ(status.title()->grab().toImage(), end);
  EXPECT_NE(start.toImage(), end);
}

TEST_F(TvHomeScreenTest, ArrowsReachSettingsAndEveryShortcutAndEnterPushesItsRoute) {
  struct Target {
    // A function and not a pointer, because the page is opened again for each target and the card
    // has to be taken from the page then on show.
    std::function<FocusableCard*(TvHomeScreen&)> card;
    const char* route;
  };
  const std::vector<Target> targets{
      {[](TvHomeScreen& s) { return s.header()->settingsCard(); }, "/settings"},
      {[](TvHomeScreen& s) { return s.sideColumn()->actions()->tiles()[0]; }, "/locations"},
      {[](TvHomeScreen& s) { return s.sideColumn()->actions()->tiles()[1]; }, "/settings/devices"},
      {[](TvHomeScreen& s) { return s.sideColumn()->actions()->tiles()[2]; }, "/settings"},
  };
  const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left};
  for (const Target& target : targets) {
    TvHomeScreen& screen = open();
    FocusableCard* wanted = target.card(screen);
    // A short walk with the arrows, trying the ways in turn until it arrives.
    for (int step = 0; step < 24 && QApplication::focusWidget() != wanted; ++step) {
      QWidget* before = QApplication::focusWidget();
      // The cards sit in different parents, so both centres are mapped to the window before they
      // are compared.
      const QPoint from = before->mapTo(&window, before->rect().center());
      const QPoint to = wanted->mapTo(&window, wanted->rect().center());
      // Goes along the axis with the larger distance. From (300, 400) to (900, 100) it is 600
      // across against 300 up, so Right is pressed. A tie goes sideways.
      const Qt::Key key = std::abs(to.y() - from.y()) > std::abs(to.x() - from.x())
                              ? (to.y() < from.y() ? keys[0] : keys[2])
                              : (to.x() > from.x() ? keys[1] : keys[3]);
      press(key);
    }
    // The walk gives up after 24 steps, so a card that cannot be reached ends here as a failure
    // and not as an endless loop.
    ASSERT_EQ(QApplication::focusWidget(), wanted) << target.route;
    press(Qt::Key_Return);
    // The push is a detached task, so the new location is waited for and not read straight after
    // the key.
    eventually([&] { return router().location() == target.route; }, target.route);
  }
}

}  // namespace
}  // namespace morvane
