/*
 * Starts the real AppRoot on a router without routes and checks the language, direction and theme
 * that reach its page. User choices go in through the stored preferences or through ThemeBloc and
 * LocaleBloc, system preferences through FixedPlatformSettings. The frame clock stands still, so a
 * theme change is complete only after settle() has run the cross-fade. Services, preferences
 * store, TV answer and layout direction are process-wide, which is why start() and TearDown()
 * reset them.
 */
#include "app/shell/app_root.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "app/l10n/app_l10n.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_test_support.h"
#include "app/shell/error_page.h"
#include "app/shell/register_services.h"
#include "app/shell/service_locator.h"
#include "app/shell/tv_device.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_themes.h"
#include "app/theme/locale_bloc.h"
#include "app/theme/theme_bloc.h"
#include "toolkit/plugins/device_info.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/animation/frame_clock.h"
#include "toolkit/ui/animation/reduced_motion.h"
#include "toolkit/ui/platform/fixed_platform_settings.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using toolkit::ui::ColorSchemePreference;
using toolkit::ui::PlatformPreferences;
using toolkit::ui::ThemeData;

class TvDeviceInfo final : public toolkit::DeviceInfo {
 public:
  QCoro::Task<std::vector<std::string>> systemFeatures() override {
    co_return std::vector<std::string>{"android.software.leanback"};
  }
};

// What is not named here keeps its default. FixedPlatformSettings::set takes a whole set of
// preferences, so a test that changes only the colour scheme has to name the languages again.
PlatformPreferences platformWith(QStringList languages,
                                 ColorSchemePreference scheme = ColorSchemePreference::NoPreference) {
  PlatformPreferences preferences;
  preferences.languages = std::move(languages);
  preferences.colorScheme = scheme;
  return preferences;
}

// Each start() is a start of the app as a new process makes it: the services
// registered afresh and the preferences read again from their file, in a
// temporary home of the test's own.
class AppRootTest : public testing::Test {
 protected:
  void SetUp() override {
    clock_.freeze(0ms);
    resetTvDeviceForTesting();
  }

  void TearDown() override {
    // The root goes first, while the services it listens to are still registered. The rest puts
    // back what a test may have changed for the whole process, such as the direction and reduced
    // motion.
    root_.reset();
    serviceLocator().reset();
    toolkit::setDeviceInfo(nullptr);
    resetTvDeviceForTesting();
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    toolkit::ui::ReducedMotion::setEnabled(false);
    clock_.unfreeze();
  }

  // Writes through the store instance in use. start() drops that instance, so the value counts
  // there only if it reached the file.
  void seed(std::string_view key, PreferenceValue value) {
    const auto store = toolkit::waitFor(PreferencesStore::instance());
    ASSERT_TRUE(toolkit::waitFor(writeValue(*store, key, std::move(value))));
  }

  // The old root and services go before the store is reset, so they are not left working with the
  // former instance. A failed ASSERT in here returns from start() alone, not from the test.
  void start(const PlatformPreferences& platform) {
    root_.reset();
    serviceLocator().reset();
    PreferencesStore::resetInstanceForTesting();
    toolkit::waitFor(registerServices());
    // The start-up has read preferences before the root is made.
    toolkit::waitFor(PreferencesStore::instance());
    auto settings = std::make_unique<toolkit::ui::FixedPlatformSettings>(platform);
    // The root takes ownership just below, so this pointer is good only until that root is reset.
    platform_ = settings.get();
    root_ = std::make_unique<AppRoot>(std::make_shared<toolkit::ui::Router>(buildErrorPage), std::move(settings));
    root_->resize(360, 640);
    root_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root_.get()));
    settle();
  }

  // Lets a change of theme run its whole cross-fade.
  void settle() { clock_.advance(toolkit::ui::ThemeHost::kChangeDuration); }

  QWidget* page() const { return root_->router().navigator().top()->page(); }
  const ThemeData& shownTheme() const { return toolkit::ui::themeOf(page()); }
  QColor backgroundSeen() const { return root_->grab().toImage().pixelColor(2, 2); }
  QString signUpText() const { return AppL10n::of(page()).signUp(); }
  std::shared_ptr<LocaleBloc> localeBloc() const { return serviceLocator().get<LocaleBloc>(); }
  std::shared_ptr<ThemeBloc> themeBloc() const { return serviceLocator().get<ThemeBloc>(); }

  PreferencesSandbox sandbox_;
  toolkit::ui::FrameClock& clock_ = toolkit::ui::FrameClock::forCurrentThread();
  toolkit::ui::FixedPlatformSettings* platform_ = nullptr;
  std::unique_ptr<AppRoot> root_;
};

// A router without routes answers with buildErrorPage, which gives the other tests a real page to
// look at too. The "/" comes from the root, which sends a router with no location there.
TEST_F(AppRootTest, WithoutRoutesTheRootShowsTheRoutersErrorPageForTheStart) {
  start(platformWith({"en-US"}));

  EXPECT_EQ(root_->router().location(), "/");
  const QLabel* text = page()->findChild<QLabel*>();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isVisible());
  EXPECT_EQ(text->text(), "Page not found: no route for location: /");
  EXPECT_EQ(page()->geometry(), root_->rect());
  EXPECT_EQ(root_->windowTitle(), "Morvane VPN");
  EXPECT_EQ(AppRoot::supportedLocales(), AppL10n::supportedLocales());
}

struct LocaleCase {
  const char* name;
  std::optional<QString> stored;
  QStringList system;
  QLocale::Language shown;
  QString signUp;
};

// With {"it-IT", "hi-IN"} and nothing stored, the app has no Italian, so the next entry wins and
// Hindi shows; {"it"} alone matches nothing and falls back to English. A different region still
// matches: pt-PT gets the Portuguese texts.
TEST_F(AppRootTest, TheStoredLanguageWinsElseTheSystemsElseEnglish) {
  const LocaleCase cases[] = {
      {"stored wins", QStringLiteral("fr"), {"de-DE"}, QLocale::French, "S'inscrire"},
      {"german system", std::nullopt, {"de-DE", "en-US"}, QLocale::German, "Registrieren"},
      {"portugal gets brazilian", std::nullopt, {"pt-PT"}, QLocale::Portuguese, "Cadastre-se"},
      {"taiwan gets simplified", std::nullopt, {"zh-TW"}, QLocale::Chinese, "注册"},
      {"first the app has", std::nullopt, {"it-IT", "hi-IN"}, QLocale::Hindi, "साइन अप करें"},
      {"none the app has", std::nullopt, {"it"}, QLocale::English, "Sign up"},
  };
  for (const auto& [name, stored, system, shown, signUp] : cases) {
    SCOPED_TRACE(name);
    if (stored) {
      seed(prefs::kAppLocale, *stored);
    } else {
      // The cases share one preferences file, so without this the "fr" of the first case would win
      // in the rest.
      ASSERT_TRUE(toolkit::waitFor(toolkit::waitFor(PreferencesStore::instance())->remove(prefs::kAppLocale)));
    }
    start(platformWith(system));
    EXPECT_EQ(root_->appLocale().language(), shown);
    EXPECT_EQ(page()->locale().language(), shown);
    EXPECT_EQ(signUpText(), signUp);
  }
}

// The running root has to turn from French to German at once, as de-CH is all that is left to go
// by, and the second start must find no stored language.
TEST_F(AppRootTest, ChoosingNoLanguageForgetsTheStoredOneAndTheNextStartFollowsTheSystem) {
  seed(prefs::kAppLocale, QStringLiteral("fr"));
  start(platformWith({"de-CH"}));
  ASSERT_EQ(root_->appLocale().language(), QLocale::French);

  toolkit::waitFor(localeBloc()->setLocale(std::nullopt));
  EXPECT_EQ(signUpText(), "Registrieren");

  start(platformWith({"de-CH"}));
  EXPECT_EQ(toolkit::waitFor(PreferencesStore::instance())->getString(prefs::kAppLocale), std::nullopt);
  EXPECT_EQ(root_->appLocale().language(), QLocale::German);
  EXPECT_EQ(signUpText(), "Registrieren");
}

// The change to Russian gets through because LocaleBloc holds no choice. Once Spanish is chosen,
// the system's switch to "de" must leave the language alone.
TEST_F(AppRootTest, WithNoChoiceTheLanguageFollowsTheSystemsChanges) {
  start(platformWith({"en-GB"}));
  platform_->set(platformWith({"ru-RU"}));
  EXPECT_EQ(root_->appLocale().language(), QLocale::Russian);

  toolkit::waitFor(localeBloc()->setLocale(QLocale(QLocale::Spanish)));
  platform_->set(platformWith({"de"}));
  EXPECT_EQ(root_->appLocale().language(), QLocale::Spanish);
}

struct DirectionStep {
  const char* name;
  std::optional<QLocale> chosen;
  QStringList system;
  Qt::LayoutDirection direction;
};

// The steps run on one root and build on each other. At "arabic system" the platform changes
// first, while Hindi is still chosen, and the direction turns only when setLocale(nullopt) clears
// that choice. A label is checked as well, since the direction has to travel down to the page's
// children.
TEST_F(AppRootTest, ArabicLaysTheAppOutRightToLeftAndEveryOtherLanguageLeftToRight) {
  start(platformWith({"en-US"}));
  const DirectionStep steps[] = {
      {"english", std::nullopt, {"en-US"}, Qt::LeftToRight},
      {"arabic chosen", QLocale(QLocale::Arabic), {"en-US"}, Qt::RightToLeft},
      {"hindi chosen", QLocale(QLocale::Hindi), {"en-US"}, Qt::LeftToRight},
      {"arabic system", std::nullopt, {"ar-EG"}, Qt::RightToLeft},
      {"english system", std::nullopt, {"en-US"}, Qt::LeftToRight},
  };
  for (const auto& [name, chosen, system, direction] : steps) {
    SCOPED_TRACE(name);
    platform_->set(platformWith(system));
    toolkit::waitFor(localeBloc()->setLocale(chosen));
    EXPECT_EQ(QGuiApplication::layoutDirection(), direction);
    EXPECT_EQ(root_->layoutDirection(), direction);
    EXPECT_EQ(page()->findChild<QLabel*>()->layoutDirection(), direction);
  }
}

struct ThemeCase {
  const char* name;
  std::optional<PreferenceValue> stored;
  ColorSchemePreference platform;
  const ThemeData& shown;
};

// Stored light and dark are each paired with the opposite platform preference, so a right answer
// cannot come from the platform. System mode with no platform preference gives the light theme.
TEST_F(AppRootTest, TheStoredThemeModeDecidesTheThemeAndSystemFollowsThePlatform) {
  const ThemeCase cases[] = {
      {"light", QStringLiteral("light"), ColorSchemePreference::Dark, lightTheme()},
      {"dark", QStringLiteral("dark"), ColorSchemePreference::Light, darkTheme()},
      {"system on dark", QStringLiteral("system"), ColorSchemePreference::Dark, darkTheme()},
      {"system on light", QStringLiteral("system"), ColorSchemePreference::Light, lightTheme()},
      {"unknown text is system", QStringLiteral("midnight"), ColorSchemePreference::Dark, darkTheme()},
      {"nothing stored is system", std::nullopt, ColorSchemePreference::NoPreference, lightTheme()},
  };
  for (const auto& [name, stored, platform, shown] : cases) {
    SCOPED_TRACE(name);
    if (stored) {
      seed(prefs::kThemeMode, *stored);
    } else {
      ASSERT_TRUE(toolkit::waitFor(toolkit::waitFor(PreferencesStore::instance())->remove(prefs::kThemeMode)));
    }
    start(platformWith({"en"}, platform));
    EXPECT_EQ(shownTheme(), shown);
    EXPECT_EQ(backgroundSeen(), shown.pageBackground);
    EXPECT_EQ(AppColors::of(page()), *shown.extension<AppColors>());
  }
}

// settle() follows each change because the new theme is fully shown only at the end of the
// cross-fade. NoPreference at the end, which gives light in system mode, has to leave the chosen
// dark in place.
TEST_F(AppRootTest, InSystemModeTheThemeFollowsEveryChangeOfThePlatformsPreference) {
  start(platformWith({"en"}, ColorSchemePreference::Light));
  ASSERT_EQ(shownTheme(), lightTheme());

  platform_->set(platformWith({"en"}, ColorSchemePreference::Dark));
  settle();
  EXPECT_EQ(shownTheme(), darkTheme());
  EXPECT_EQ(backgroundSeen(), darkTheme().pageBackground);

  platform_->set(platformWith({"en"}, ColorSchemePreference::Light));
  settle();
  EXPECT_EQ(shownTheme(), lightTheme());

  toolkit::waitFor(themeBloc()->setThemeMode(ThemeMode::dark));
  settle();
  platform_->set(platformWith({"en"}, ColorSchemePreference::NoPreference));
  settle();
  EXPECT_EQ(shownTheme(), darkTheme());
}

// Whether the first frame still shows the defaults depends on how fast the
// stored choices are read; that they follow once read does not.
TEST_F(AppRootTest, TheStoredChoicesFollowOnceRead) {
  seed(prefs::kThemeMode, QStringLiteral("dark"));
  seed(prefs::kAppLocale, QStringLiteral("de"));
  // Makes the store read the file again. start() would not do here: it waits for the store before
  // it makes the root, so the choices could not arrive late.
  PreferencesStore::resetInstanceForTesting();
  serviceLocator().reset();
  toolkit::waitFor(registerServices());

  AppRoot root(std::make_shared<toolkit::ui::Router>(buildErrorPage),
               std::make_unique<toolkit::ui::FixedPlatformSettings>(platformWith({"en"})));

  // A minute: the read is a file read, slow only on a loaded machine.
  ASSERT_TRUE(QTest::qWaitFor([&] { return root.appLocale().language() == QLocale::German; }, 60'000));
  // Waits for the bloc's state, not for the shown theme: the clock is frozen, so the cross-fade
  // moves only in the settle() below.
  ASSERT_TRUE(QTest::qWaitFor([&] { return themeBloc()->state() == ThemeMode::dark; }, 60'000));
  settle();
  EXPECT_EQ(toolkit::ui::themeOf(&root), darkTheme());
}

// The platform prefers light and light is chosen again while the app runs, yet the TV theme must
// stay. The detection runs once, as start() does not reset its answer.
TEST_F(AppRootTest, ATvShowsTheTvThemeInDarkModeWhateverIsStoredOrPreferred) {
  toolkit::setDeviceInfo(std::make_shared<TvDeviceInfo>());
  toolkit::waitFor(detectTvDevice());
  ASSERT_TRUE(isTvDevice());

  for (const QString stored : {"light", "dark", "system"}) {
    SCOPED_TRACE(stored.toStdString());
    seed(prefs::kThemeMode, stored);
    start(platformWith({"en"}, ColorSchemePreference::Light));
    EXPECT_EQ(root_->themeHost().shownBrightness(), toolkit::ui::Brightness::Dark);
    EXPECT_EQ(shownTheme(), tvTheme());
    EXPECT_EQ(shownTheme().text.bodySmall.colour, QColor(Qt::white));

    toolkit::waitFor(themeBloc()->setThemeMode(ThemeMode::light));
    settle();
    EXPECT_EQ(shownTheme(), tvTheme());
  }
}

TEST_F(AppRootTest, ThePlatformsReducedMotionAndTextScaleReachTheViews) {
  start(platformWith({"en"}));
  PlatformPreferences preferences = platformWith({"en"});
  preferences.reducedMotion = true;
  preferences.textScale = 1.5;
  platform_->set(preferences);

  EXPECT_TRUE(toolkit::ui::ReducedMotion::enabled());
  // The scale multiplies the theme's own sizes: at 1.5, a size of 14 would have to show as 21.
  EXPECT_DOUBLE_EQ(shownTheme().text.bodyMedium.size, lightTheme().text.bodyMedium.size * 1.5);
}

}  // namespace
}  // namespace morvane
