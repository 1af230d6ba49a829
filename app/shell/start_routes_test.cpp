#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "app/auth/auth_api.h"
#include "app/auth/auth_bloc.h"
#include "app/auth/auth_repository.h"
#include "app/auth/onboarding_screen.h"
#include "app/backend/api_client.h"
#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/backend/token_store.h"
#include "app/connection/channel_vpn_platform_service.h"
#include "app/connection/connection_bloc.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_test_support.h"
#include "app/connection/split_tunnel/split_tunneling_screen.h"
#include "app/shell/app_root.h"
#include "app/shell/app_router.h"
#include "app/shell/feature_flags.h"
#include "app/shell/service_locator.h"
#include "app/shell/splash_screen.h"
#include "app/theme/locale_bloc.h"
#include "app/theme/theme_bloc.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/channels/messenger_hub.h"
#include "toolkit/channels/platform_thread.h"
#include "toolkit/channels/qt_task_runner.h"
#include "toolkit/plugins/local_auth.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/animation/frame_clock.h"
#include "toolkit/ui/controls/circular_progress.h"
#include "toolkit/ui/platform/fixed_platform_settings.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using toolkit::LocalAuthOutcome;

// The test's secure store, kept across the app's starts as the system keeps it.
class SharedSecureStorage final : public SecureStorage {
 public:
  explicit SharedSecureStorage(MemorySecureStorage& storage) : storage_(storage) {}
  QCoro::Task<std::optional<QString>> read(QString key) override { return storage_.read(key); }
  QCoro::Task<void> write(QString key, QString value) override { return storage_.write(key, value); }
  QCoro::Task<void> remove(QString key) override { return storage_.remove(key); }

 private:
  MemorySecureStorage& storage_;
};

class FakeLocalAuth final : public toolkit::LocalAuth {
 public:
  explicit FakeLocalAuth(LocalAuthOutcome outcome) : outcome_(outcome) {}
  QCoro::Task<LocalAuthOutcome> authenticate(QString, toolkit::LocalAuthOptions) override {
    ++prompts;
    co_return outcome_;
  }
  int prompts = 0;

 private:
  LocalAuthOutcome outcome_;
};

// Each start() is a start of the app as a new process makes it, against a
// testbed backend: the services registered afresh, the preferences read
// again from their file, the secure store as the last run left it. The
// host's plug-in is absent, so a restore finds no running tunnel.
class StartRoutesTest : public testing::Test {
 protected:
  StartRoutesTest() { useTestbedConfig(backend_); }

  ~StartRoutesTest() override {
    root_.reset();
    serviceLocator().reset();
    toolkit::setLocalAuth(nullptr);
    clock_.unfreeze();
    hub_.Stop();
    hostThread_.Stop();
    AppConfig::resetForTesting();
  }

  void registerTestServices() {
    ServiceLocator& locator = serviceLocator();
    locator.registerLazySingleton<TokenStore>(
        [this] { return std::make_shared<TokenStore>(std::make_unique<SharedSecureStorage>(secrets_)); });
    locator.registerLazySingleton<ApiClient>([&locator] {
      auto tokens = locator.get<TokenStore>();
      return std::shared_ptr<ApiClient>(new ApiClient(*tokens), [tokens](ApiClient* client) { delete client; });
    });
    locator.registerLazySingleton<ThemeBloc>([] { return std::make_shared<ThemeBloc>(); });
    locator.registerLazySingleton<LocaleBloc>([] { return std::make_shared<LocaleBloc>(); });
    locator.registerLazySingleton<AuthApi>([&locator] { return std::make_shared<AuthApi>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<AuthRepository>(
        [&locator] { return std::make_shared<AuthRepository>(locator.get<AuthApi>(), locator.get<TokenStore>()); });
    locator.registerFactory<AuthBloc>([&locator] { return std::make_shared<AuthBloc>(locator.get<AuthRepository>()); });
    locator.registerLazySingleton<VpnPlatformService>(
        [this] { return std::make_shared<ChannelVpnPlatformService>(hub_.AppSide()); });
    locator.registerLazySingleton<ConnectionBloc>([&locator] {
      return std::make_shared<ConnectionBloc>(locator.get<ApiClient>(), locator.get<VpnPlatformService>(),
                                              isFeatureEnabled);
    });
    locator.registerInstance<AppRouter>(std::make_shared<AppRouter>(locator.get<TokenStore>()));
  }

  void start() {
    root_.reset();
    serviceLocator().reset();
    PreferencesStore::resetInstanceForTesting();
    registerTestServices();
    toolkit::waitFor(PreferencesStore::instance());
    root_ = std::make_unique<AppRoot>(serviceLocator().get<AppRouter>()->router(),
                                      std::make_unique<toolkit::ui::FixedPlatformSettings>());
    root_->resize(430, 820);
    root_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root_.get()));
  }

  toolkit::ui::Router& router() const { return *serviceLocator().get<AppRouter>()->router(); }
  QString location() const { return router().location(); }
  QWidget* page() const { return router().navigator().top()->page(); }
  template <typename Screen>
  Screen* shown() const {
    return qobject_cast<Screen*>(page());
  }

  // Runs the event loop until `done`; fails the test rather than hang.
  static void eventually(const std::function<bool()>& done, const std::string& what) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
      if (clock.elapsed() > 60'000) {
        ADD_FAILURE() << "never happened: " << what;
        return;
      }
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
  }
  // The test runs the loop outside exec(), where deletions asked for there
  // wait for an explicit turn.
  template <typename T>
  static bool deletedLater(const QPointer<T>& object) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return object.isNull();
  }
  void arriveAt(const QString& expected) {
    eventually([&] { return location() == expected; }, "arrives at " + expected.toStdString());
  }

  void seed(std::string_view key, PreferenceValue value) {
    const auto store = toolkit::waitFor(PreferencesStore::instance());
    ASSERT_TRUE(toolkit::waitFor(writeValue(*store, key, std::move(value))));
  }
  // Written to the file, so that the next start reads it.
  void seedConsent(std::optional<QString> version) {
    seed(prefs::kTermsAccepted, true);
    if (version) seed(prefs::kConsentVersion, *version);
  }

  void storeSession() {
    const testbed::TokenPair pair = backend_.mintTokens();
    secrets_.entries().insert(QStringLiteral("access_token"), QString::fromStdString(pair.accessToken));
    secrets_.entries().insert(QStringLiteral("refresh_token"), QString::fromStdString(pair.refreshToken));
    secrets_.entries().insert(QStringLiteral("user_id"), QStringLiteral("u-1"));
    secrets_.entries().insert(QStringLiteral("user_email"), QString::fromLatin1(testbed::TestbedBackend::kEmail));
    secrets_.entries().insert(QStringLiteral("user_role"), QStringLiteral("user"));
  }
  size_t restoreRequests() const { return backend_.requestsTo("GET", "/connections/active").size(); }

  PreferencesSandbox sandbox_;
  testbed::TestbedBackend backend_;
  MemorySecureStorage secrets_;
  toolkit::PlatformThread hostThread_;
  toolkit::QtTaskRunner appRunner_{QCoreApplication::instance()};
  toolkit::MessengerHub hub_{hostThread_, appRunner_};
  toolkit::ui::FrameClock& clock_ = toolkit::ui::FrameClock::forCurrentThread();
  std::unique_ptr<AppRoot> root_;
};

TEST_F(StartRoutesTest, AFreshInstallSeesTheOnboardingOnceAndThenGoesStraightToSignIn) {
  start();
  EXPECT_EQ(location(), "/");
  ASSERT_NE(shown<SplashScreen>(), nullptr);

  arriveAt("/onboarding");
  OnboardingScreen* onboarding = shown<OnboardingScreen>();
  ASSERT_NE(onboarding, nullptr);
  QTest::mouseClick(&onboarding->skipButton(), Qt::LeftButton);
  arriveAt("/login");
  // The sign-in screen comes later; for now "/login" shows the error page.
  eventually([] { return toolkit::waitFor(PreferencesStore::instance())->getBool(prefs::kOnboardingSeenV1) == true &&
                         readFileBytes(preferencesFilePath()).contains("onboarding_seen_v1"); },
             "the onboarding is stored as seen");

  start();
  EXPECT_EQ(location(), "/");
  arriveAt("/login");
  EXPECT_EQ(router().navigator().locations(), QStringList{"/login"});
  EXPECT_TRUE(backend_.requestsTo("GET", "/users/me").empty());
}

TEST_F(StartRoutesTest, GetStartedOnTheLastPageFinishesTheOnboardingByKeyboard) {
  start();
  arriveAt("/onboarding");
  OnboardingScreen* onboarding = shown<OnboardingScreen>();
  ASSERT_NE(onboarding, nullptr);
  onboarding->nextButton().setFocus(Qt::TabFocusReason);
  for (int page = 1; page <= 2; ++page) {
    QTest::keyClick(&onboarding->nextButton(), Qt::Key_Return);
    eventually([&] { return onboarding->currentIndex() == page && !onboarding->pager().isMoving(); }, "next page");
  }
  EXPECT_EQ(onboarding->nextButton().text(), "Get started");
  QTest::keyClick(&onboarding->nextButton(), Qt::Key_Space);
  arriveAt("/login");
  EXPECT_EQ(toolkit::waitFor(PreferencesStore::instance())->getBool(prefs::kOnboardingSeenV1), true);
  eventually([] { return readFileBytes(preferencesFilePath()).contains("onboarding_seen_v1"); },
             "the onboarding is stored as seen");
}

struct UnlockCase {
  const char* name;
  LocalAuthOutcome outcome;
};

TEST_F(StartRoutesTest, AFailedOrCancelledUnlockSignsOutCompletelyAndEndsOnSignIn) {
  for (const UnlockCase& c : {UnlockCase{"failed", LocalAuthOutcome::Failed},
                              UnlockCase{"cancelled", LocalAuthOutcome::Cancelled}}) {
    SCOPED_TRACE(c.name);
    storeSession();
    seed(prefs::kBiometricEnabled, true);
    seed(prefs::kOnboardingSeenV1, true);
    seedConsent(QStringLiteral("2026-06"));
    auto unlock = std::make_shared<FakeLocalAuth>(c.outcome);
    toolkit::setLocalAuth(unlock);
    const size_t logoutsBefore = backend_.requestsTo("POST", "/auth/logout").size();

    start();
    arriveAt("/login");

    EXPECT_EQ(unlock->prompts, 1);
    EXPECT_TRUE(secrets_.entries().isEmpty()) << secrets_.entries().keys().join(", ").toStdString();
    EXPECT_EQ(backend_.requestsTo("POST", "/auth/logout").size(), logoutsBefore + 1);
    EXPECT_EQ(toolkit::waitFor(PreferencesStore::instance())->getString(prefs::kCachedUser), std::nullopt);
    EXPECT_EQ(restoreRequests(), 0u);
  }
}

struct ConsentCase {
  const char* name;
  bool termsAccepted;
  std::optional<QString> version;
};

TEST_F(StartRoutesTest, MissingOrOutdatedConsentGoesToTheConsentScreenWithoutARestore) {
  const ConsentCase cases[] = {
      {"older version", true, QStringLiteral("2025-11")},
      {"no version", true, std::nullopt},
      {"terms not accepted", false, QStringLiteral("2026-06")},
  };
  for (const ConsentCase& c : cases) {
    SCOPED_TRACE(c.name);
    storeSession();
    {
      const auto store = toolkit::waitFor(PreferencesStore::instance());
      ASSERT_TRUE(toolkit::waitFor(store->remove(prefs::kConsentVersion)));
    }
    seed(prefs::kTermsAccepted, c.termsAccepted);
    if (c.version) seed(prefs::kConsentVersion, *c.version);

    start();
    arriveAt("/consent");

    // A restore would have been sent before the navigation.
    const auto connection = serviceLocator().get<ConnectionBloc>();
    EXPECT_FALSE(connection->isBusy());
    EXPECT_EQ(restoreRequests(), 0u);
    EXPECT_EQ(secrets_.entries().value(QStringLiteral("user_email")), testbed::TestbedBackend::kEmail);
  }
}

TEST_F(StartRoutesTest, ASignedInUserWithCurrentConsentGoesHomeWithTheConnectionRestored) {
  storeSession();
  seedConsent(QStringLiteral("2026-06"));

  start();
  arriveAt("/home");

  eventually([&] { return restoreRequests() == 1; }, "the restore asks the backend");
  EXPECT_EQ(router().navigator().locations(), QStringList{"/home"});
  const auto connection = serviceLocator().get<ConnectionBloc>();
  eventually([&] { return !connection->isBusy(); }, "the restore ends");
  EXPECT_TRUE(std::holds_alternative<VpnDisconnected>(connection->state()));
}

TEST_F(StartRoutesTest, APassedUnlockGoesOnAsWithoutOne) {
  storeSession();
  seedConsent(QStringLiteral("2026-06"));
  seed(prefs::kBiometricEnabled, true);
  auto unlock = std::make_shared<FakeLocalAuth>(LocalAuthOutcome::Passed);
  toolkit::setLocalAuth(unlock);

  start();
  arriveAt("/home");

  EXPECT_EQ(unlock->prompts, 1);
  EXPECT_FALSE(secrets_.entries().isEmpty());
  eventually([&] { return restoreRequests() == 1; }, "the restore asks the backend");
  const auto connection = serviceLocator().get<ConnectionBloc>();
  eventually([&] { return !connection->isBusy(); }, "the restore ends");
}

TEST_F(StartRoutesTest, ASessionThatCannotBeCheckedKeepsItsTokensAndGoesToSignIn) {
  storeSession();
  seed(prefs::kOnboardingSeenV1, true);
  secrets_.entries()[QStringLiteral("access_token")] = QStringLiteral("not-a-token-the-backend-knows");
  secrets_.entries()[QStringLiteral("refresh_token")] = QStringLiteral("nor-this");

  start();
  arriveAt("/login");

  EXPECT_EQ(secrets_.entries().value(QStringLiteral("user_email")), testbed::TestbedBackend::kEmail);
}

int distinctColours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 4) {
    for (int x = 0; x < image.width(); x += 4) colours.insert(image.pixel(x, y));
  }
  return int(colours.size());
}

QString errorText(QWidget* page) {
  const QLabel* text = page->findChild<QLabel*>();
  return text ? text->text() : QString();
}

TEST_F(StartRoutesTest, APrivatePathWithoutAStoredTokenLandsOnSignIn) {
  start();
  // As the settings screen's route will be: private, in the table.
  router().addRoute(QStringLiteral("/settings"), [](toolkit::ui::Route&) { return std::make_unique<QWidget>(); });

  toolkit::waitFor(router().go(QStringLiteral("/settings")));
  EXPECT_EQ(location(), "/login");

  storeSession();
  toolkit::waitFor(router().go(QStringLiteral("/settings")));
  EXPECT_EQ(location(), "/settings");
}

TEST_F(StartRoutesTest, TheSplitTunnelPathShowsItsScreenAndAMissingHostListsNoApps) {
  storeSession();
  start();
  toolkit::waitFor(router().go(QStringLiteral("/settings/split-tunnel")));
  EXPECT_EQ(location(), "/settings/split-tunnel");
  SplitTunnelingScreen* screen = shown<SplitTunnelingScreen>();
  ASSERT_NE(screen, nullptr);
  eventually([&] { return !screen->isLoading(); }, "the list is loaded");
  EXPECT_TRUE(screen->showsNoAppsText());
}

TEST_F(StartRoutesTest, AnUnknownPathAndARedirectLoopShowTheErrorPage) {
  start();
  toolkit::waitFor(router().go(QStringLiteral("/nowhere")));
  EXPECT_EQ(location(), "/nowhere");
  EXPECT_EQ(errorText(page()), "Page not found: no route for location: /nowhere");

  router().addRoute(QStringLiteral("/loop-a"), [](toolkit::ui::Route&) { return std::make_unique<QWidget>(); });
  router().addRoute(QStringLiteral("/loop-b"), [](toolkit::ui::Route&) { return std::make_unique<QWidget>(); });
  router().setGuard([](const QString& at) -> QCoro::Task<std::optional<QString>> {
    co_return at == "/loop-a" ? QStringLiteral("/loop-b") : QStringLiteral("/loop-a");
  });
  toolkit::waitFor(router().go(QStringLiteral("/loop-a")));
  EXPECT_EQ(errorText(page()), "Page not found: redirect loop detected: /loop-a => /loop-b => /loop-a");
  EXPECT_TRUE(page()->isVisible());
}

TEST_F(StartRoutesTest, TheSplashFadesInAndOvershootsItsScaleBeforeSettling) {
  clock_.freeze(0ms);
  start();
  SplashScreen* splash = shown<SplashScreen>();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->contentOpacity(), 0);
  EXPECT_EQ(splash->contentScale(), 0.8);
  // Faded out, the content leaves nothing but the background.
  const QImage before = splash->grab().toImage();
  EXPECT_EQ(distinctColours(before), 1);
  EXPECT_EQ(before.pixelColor(before.width() / 2, before.height() / 2), SplashScreen::kBackground);

  clock_.advance(450ms);
  EXPECT_NEAR(splash->contentOpacity(), toolkit::ui::CubicBezierCurve(0, 0, 0.58, 1).transform(0.5), 1e-9);
  EXPECT_NEAR(splash->contentScale(),
              0.8 + 0.2 * toolkit::ui::CubicBezierCurve(0.175, 0.885, 0.32, 1.275).transform(0.5), 1e-9);

  double largest = 0;
  for (int step = 0; step < 15; ++step) {
    clock_.advance(30ms);
    largest = std::max(largest, splash->contentScale());
    EXPECT_LE(splash->contentOpacity(), 1.0);
  }
  EXPECT_GT(largest, 1.0);
  EXPECT_LT(largest, 1.05);
  EXPECT_EQ(splash->contentScale(), 1.0);
  EXPECT_EQ(splash->contentOpacity(), 1.0);
  EXPECT_FALSE(splash->entrance().isAnimating());
  EXPECT_GT(distinctColours(splash->grab().toImage()), 1);
  EXPECT_EQ(location(), "/");
}

TEST_F(StartRoutesTest, TheSplashAndTheOnboardingReleaseTheirAnimationsWithTheirRoutes) {
  start();
  QPointer<SplashScreen> splash = shown<SplashScreen>();
  ASSERT_TRUE(splash);
  QPointer<const toolkit::ui::AnimationController> entrance = &splash->entrance();
  const QList<toolkit::ui::AnimationController*> animations =
      splash->findChildren<toolkit::ui::AnimationController*>();
  ASSERT_GE(animations.size(), 2);  // the entrance and the spinner's loop
  QList<QPointer<toolkit::ui::AnimationController>> watched(animations.begin(), animations.end());

  arriveAt("/onboarding");
  eventually([&] { return deletedLater(splash); }, "the splash goes");
  EXPECT_TRUE(entrance.isNull());
  for (const auto& animation : watched) EXPECT_TRUE(animation.isNull());

  QPointer<OnboardingScreen> onboarding = shown<OnboardingScreen>();
  ASSERT_TRUE(onboarding);
  QPointer<toolkit::ui::PageView> pager = &onboarding->pager();
  QTest::mouseClick(&onboarding->skipButton(), Qt::LeftButton);
  arriveAt("/login");
  eventually([&] { return deletedLater(pager) && onboarding.isNull(); }, "the onboarding goes");
  // Nothing is left that asks for frames.
  eventually([&] { return !clock_.isRunning(); }, "the frame clock stops");
}

TEST_F(StartRoutesTest, TheSplashSpinnerIsAnnouncedAsABusyProgressBar) {
  start();
  SplashScreen* splash = shown<SplashScreen>();
  ASSERT_NE(splash, nullptr);
  auto* spinner = splash->findChild<toolkit::ui::CircularProgress*>();
  ASSERT_NE(spinner, nullptr);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(spinner);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::ProgressBar);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Loading");
  EXPECT_TRUE(accessible->state().busy);
  const QList<QLabel*> labels = splash->findChildren<QLabel*>();
  QStringList texts;
  for (const QLabel* label : labels) texts << label->text();
  EXPECT_EQ(texts, (QStringList{"Morvane VPN", "Intelligent. Secure. Invisible."}));
}

}  // namespace
}  // namespace morvane
