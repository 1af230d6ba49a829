/*
 * Starts the app against a test backend and checks which route it settles on for different stored
 * sessions, consents, unlock settings and onboarding flags. Most tests store what the app should
 * find, call start() and wait with arriveAt() for the route; others drive the router directly or
 * step the frame clock to check the splash itself. eventually() covers effects that may come later
 * than the navigation, such as the preferences file or a request to the backend.
 */
#include "app/shell/app_start_fixture.h"

#include <QAccessible>
#include <QLabel>
#include <QSet>

#include "app/connection/split_tunnel/split_tunneling_screen.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using toolkit::LocalAuthOutcome;
using StartRoutesTest = AppStartFixture;

TEST_F(StartRoutesTest, AFreshInstallSeesTheOnboardingOnceAndThenGoesStraightToSignIn) {
  start();
  EXPECT_EQ(location(), "/");
  ASSERT_NE(shown<SplashScreen>(), nullptr);

  arriveAt("/onboarding");
  OnboardingScreen* onboarding = shown<OnboardingScreen>();
  ASSERT_NE(onboarding, nullptr);
  QTest::mouseClick(&onboarding->skipButton(), Qt::LeftButton);
  arriveAt("/login");
  // Checks the file as well as the value in memory, since the second start relies on the flag
  // having been stored.
  eventually([] { return toolkit::waitFor(PreferencesStore::instance())->getBool(prefs::kOnboardingSeenV1) == true &&
                         readFileBytes(preferencesFilePath()).contains("onboarding_seen_v1"); },
             "the onboarding is stored as seen");

  start();
  EXPECT_EQ(location(), "/");
  arriveAt("/login");
  // A single location means that the sign-in page replaced the splash instead of being stacked on
  // it.
  EXPECT_EQ(router().navigator().locations(), QStringList{"/login"});
  EXPECT_TRUE(backend_.requestsTo("GET", "/users/me").empty());
}

TEST_F(StartRoutesTest, GetStartedOnTheLastPageFinishesTheOnboardingByKeyboard) {
  start();
  arriveAt("/onboarding");
  OnboardingScreen* onboarding = shown<OnboardingScreen>();
  ASSERT_NE(onboarding, nullptr);
  onboarding->nextButton().setFocus(Qt::TabFocusReason);
  // Two presses lead to index 1 and then 2, the last page. Waiting for the pager to rest keeps the
  // next key from landing in the middle of a slide.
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

// Both outcomes must take the same way out: one prompt, one logout request, no secrets or cached
// user left, and no restore. The sign-out wipes the session, so each round stores it anew.
TEST_F(StartRoutesTest, AFailedOrCancelledUnlockSignsOutCompletelyAndEndsOnSignIn) {
  for (const UnlockCase& c : {UnlockCase{"failed", LocalAuthOutcome::Failed},
                              UnlockCase{"cancelled", LocalAuthOutcome::Cancelled}}) {
    SCOPED_TRACE(c.name);
    storeSession();
    seed(prefs::kBiometricEnabled, true);
    // Without this flag the signed-out route would be "/onboarding" instead of "/login".
    seed(prefs::kOnboardingSeenV1, true);
    seedConsent(QStringLiteral("2026-06"));
    auto unlock = std::make_shared<FakeLocalAuth>(c.outcome);
    toolkit::setLocalAuth(unlock);
    // Counted in each round, so that the logout of the first round is not taken for that of the
    // second.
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

// Each case breaks one condition. The last has the current version but no accepted terms, so the
// version alone must not be enough.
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
      // Clears what the round before left: "no version" would otherwise still find the "2025-11"
      // of the first case.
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
    // Missing consent must not sign the user out, so the stored email is still there.
    EXPECT_EQ(secrets_.entries().value(QStringLiteral("user_email")), testbed::TestbedBackend::kEmail);
  }
}

TEST_F(StartRoutesTest, ASignedInUserWithCurrentConsentGoesHomeWithTheConnectionRestored) {
  storeSession();
  seedConsent(QStringLiteral("2026-06"));

  start();
  arriveAt("/home");

  // SplashRouting starts the restore without awaiting it, so the request may reach the backend
  // after "/home" is shown.
  eventually([&] { return restoreRequests() == 1; }, "the restore asks the backend");
  EXPECT_EQ(router().navigator().locations(), QStringList{"/home"});
  const auto connection = serviceLocator().get<ConnectionBloc>();
  // The state counts only once the restore has ended; here it finds no connection to take up and
  // ends disconnected.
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
  // The counterpart of the failed unlock, which empties the secrets.
  EXPECT_FALSE(secrets_.entries().isEmpty());
  eventually([&] { return restoreRequests() == 1; }, "the restore asks the backend");
  const auto connection = serviceLocator().get<ConnectionBloc>();
  eventually([&] { return !connection->isBusy(); }, "the restore ends");
}

// Replaces both tokens with ones the backend does not know, so refreshing cannot rescue the
// session either. A full sign-out empties the secrets, so the surviving email shows that none took
// place.
TEST_F(StartRoutesTest, ASessionThatCannotBeCheckedKeepsItsTokensAndGoesToSignIn) {
  storeSession();
  seed(prefs::kOnboardingSeenV1, true);
  secrets_.entries()[QStringLiteral("access_token")] = QStringLiteral("not-a-token-the-backend-knows");
  secrets_.entries()[QStringLiteral("refresh_token")] = QStringLiteral("nor-this");

  start();
  arriveAt("/login");

  EXPECT_EQ(secrets_.entries().value(QStringLiteral("user_email")), testbed::TestbedBackend::kEmail);
}

// Samples every fourth pixel both ways, 625 of a 100 by 100 image. That is enough to tell a plain
// background (1) from drawn content (more than 1), but it is no exact count.
int distinctColours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 4) {
    for (int x = 0; x < image.width(); x += 4) colours.insert(image.pixel(x, y));
  }
  return int(colours.size());
}

// Reads the first label found on the page. A page without one gives an empty string, so the
// comparison fails instead of dereferencing null.
QString errorText(QWidget* page) {
  const QLabel* text = page->findChild<QLabel*>();
  return text ? text->text() : QString();
}

// The same path is tried before and after a session is stored, which shows that the guard looks
// for the token at each navigation and not just at the start.
TEST_F(StartRoutesTest, APrivatePathWithoutAStoredTokenLandsOnSignIn) {
  start();
  toolkit::waitFor(router().go(QStringLiteral("/settings")));
  EXPECT_EQ(location(), "/login");

  storeSession();
  toolkit::waitFor(router().go(QStringLiteral("/settings")));
  EXPECT_EQ(location(), "/settings");
}

TEST_F(StartRoutesTest, AnUnknownPathAndARedirectLoopShowTheErrorPage) {
  start();
  toolkit::waitFor(router().go(QStringLiteral("/nowhere")));
  EXPECT_EQ(location(), "/nowhere");
  EXPECT_EQ(errorText(page()), "Page not found: no route for location: /nowhere");

  router().addRoute(QStringLiteral("/loop-a"), [](toolkit::ui::Route&) { return std::make_unique<QWidget>(); });
  router().addRoute(QStringLiteral("/loop-b"), [](toolkit::ui::Route&) { return std::make_unique<QWidget>(); });
  // This guard sends "/loop-a" to "/loop-b" and everything else to "/loop-a", so the third step
  // meets a path already visited. It is set only after the unknown path has been tried under the
  // app's own guard.
  router().setGuard([](const QString& at) -> QCoro::Task<std::optional<QString>> {
    co_return at == "/loop-a" ? QStringLiteral("/loop-b") : QStringLiteral("/loop-a");
  });
  toolkit::waitFor(router().go(QStringLiteral("/loop-a")));
  EXPECT_EQ(errorText(page()), "Page not found: redirect loop detected: /loop-a => /loop-b => /loop-a");
  EXPECT_TRUE(page()->isVisible());
}

TEST_F(StartRoutesTest, TheSplashFadesInAndOvershootsItsScaleBeforeSettling) {
  // Frozen before the start, so the entrance begins at exactly 0 and moves only through advance().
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

  // 450 of 900 ms puts the entrance at 0.5. The expected values spell out the curves' control
  // points, so a changed curve in the splash fails here.
  clock_.advance(450ms);
  EXPECT_NEAR(splash->contentOpacity(), toolkit::ui::CubicBezierCurve(0, 0, 0.58, 1).transform(0.5), 1e-9);
  EXPECT_NEAR(splash->contentScale(),
              0.8 + 0.2 * toolkit::ui::CubicBezierCurve(0.175, 0.885, 0.32, 1.275).transform(0.5), 1e-9);

  double largest = 0;
  // 15 steps of 30 ms cover the remaining 450 ms, in steps small enough to catch the scale above
  // 1.
  for (int step = 0; step < 15; ++step) {
    clock_.advance(30ms);
    largest = std::max(largest, splash->contentScale());
    EXPECT_LE(splash->contentOpacity(), 1.0);
  }
  EXPECT_GT(largest, 1.0);
  // 1.05 is the largest scale the splash announces to its effect, so the overshoot has to stay
  // below it.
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
  // A QPointer turns null when its object is destroyed, so these watch the animations without
  // keeping them alive.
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
  // The exact list also shows that the logo and the spinner bring no labels of their own.
  const QList<QLabel*> labels = splash->findChildren<QLabel*>();
  QStringList texts;
  for (const QLabel* label : labels) texts << label->text();
  EXPECT_EQ(texts, (QStringList{"Morvane VPN", "Intelligent. Secure. Invisible."}));
}

TEST_F(StartRoutesTest, TheSplitTunnelPathShowsItsScreenAndAMissingHostListsNoApps) {
  // The path lies under "/settings", which needs a stored token to open.
  storeSession();
  start();
  toolkit::waitFor(router().go(QStringLiteral("/settings/split-tunnel")));
  EXPECT_EQ(location(), "/settings/split-tunnel");
  SplitTunnelingScreen* screen = shown<SplitTunnelingScreen>();
  ASSERT_NE(screen, nullptr);
  // Waits for loading to end, so the text below speaks for a loaded, empty list and not for one
  // still on its way.
  eventually([&] { return !screen->isLoading(); }, "the list is loaded");
  EXPECT_TRUE(screen->showsNoAppsText());
}

}  // namespace
}  // namespace morvane
