/*
 * Builds the app's outermost view and keeps its theme and language in step with two sources: the
 * user's choices in ThemeBloc and LocaleBloc, and the platform's preferences. For each bloc the
 * constructor shows the present state, then listens, then starts the load, so a stored choice
 * arrives through the listener like a later one. Platform changes go through followPlatform(), and
 * language changes from either source end in showLanguage().
 */
#include "app/shell/app_root.h"

#include <QGuiApplication>
#include <QPainter>
#include <QVBoxLayout>

#include "app/l10n/app_l10n.h"
#include "app/l10n/app_l10n_delegate.h"
#include "app/l10n/current_app_l10n.h"
#include "app/shell/service_locator.h"
#include "app/shell/state/spawn_detached.h"
#include "app/shell/tv_device.h"
#include "app/theme/app_themes.h"
#include "app/theme/locale_bloc.h"
#include "app/theme/locale_resolution.h"
#include "app/theme/theme_bloc.h"
#include "toolkit/ui/animation/reduced_motion.h"
#include "toolkit/ui/l10n/ui_language.h"
#include "toolkit/ui/navigation/navigator_view.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

toolkit::ui::ThemeMode toolkitMode(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::light:
      return toolkit::ui::ThemeMode::Light;
    case ThemeMode::dark:
      return toolkit::ui::ThemeMode::Dark;
    case ThemeMode::system:
      break;
  }
  return toolkit::ui::ThemeMode::System;
}

}  // namespace

AppRoot::AppRoot(std::shared_ptr<toolkit::ui::Router> router,
                 std::unique_ptr<toolkit::ui::PlatformSettings> platform, QWidget* parent)
    : QWidget(parent), router_(std::move(router)), platform_(std::move(platform)), themeHost_(this) {
  setWindowTitle(QStringLiteral("Morvane VPN"));
  toolkit::ui::registerBundledFonts();

  // A TV gets the same theme in both slots, so neither the platform's brightness nor a mode can
  // change it.
  themeHost_.setLightTheme(isTvDevice() ? tvTheme() : lightTheme());
  themeHost_.setDarkTheme(isTvDevice() ? tvTheme() : darkTheme());
  followPlatform(platform_->preferences());
  connect(platform_.get(), &toolkit::ui::PlatformSettings::changed, this, &AppRoot::followPlatform);

  themeBloc_ = serviceLocator().get<ThemeBloc>();
  showThemeMode(themeBloc_->state());
  themeModeChanges_ = themeBloc_->listen([this](ThemeMode mode) { showThemeMode(mode); });
  spawnDetached(themeBloc_->loadThemeMode());

  localeBloc_ = serviceLocator().get<LocaleBloc>();
  showLanguage();
  localeChanges_ = localeBloc_->listen([this](const std::optional<QLocale>&) { showLanguage(); });
  spawnDetached(localeBloc_->loadLocale());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new toolkit::ui::NavigatorView(router_->navigator(), this));
  // A router that already has a location when the root is made keeps it.
  if (router_->location().isEmpty()) spawnDetached(router_->go(QStringLiteral("/")));
}

AppRoot::~AppRoot() = default;

QList<QLocale> AppRoot::supportedLocales() { return AppL10n::supportedLocales(); }

void AppRoot::showThemeMode(ThemeMode mode) {
  themeHost_.setMode(isTvDevice() ? toolkit::ui::ThemeMode::Dark : toolkitMode(mode));
}

// The constructor calls this before localeBloc_ is set. languageShown_ is false until
// showLanguage() has run once, and that keeps this first call from reaching the empty pointer.
void AppRoot::followPlatform(const toolkit::ui::PlatformPreferences& preferences) {
  themeHost_.setPlatformBrightness(preferences.prefersDark() ? toolkit::ui::Brightness::Dark
                                                             : toolkit::ui::Brightness::Light);
  themeHost_.setTextScale(preferences.textScale);
  toolkit::ui::ReducedMotion::setEnabled(preferences.reducedMotion);
  // The system's languages count only while the user has chosen none.
  if (languageShown_) showLanguage();
}

void AppRoot::showLanguage() {
  const QLocale shown = resolveAppLocale(localeBloc_->state(), platform_->preferences().languages);
  // Changes of brightness or text scale lead here too, so an unchanged language stops before its
  // texts are loaded again. The first call must go on even when the resolved locale equals the
  // default-made appLocale_; languageShown_ sees to that.
  if (languageShown_ && shown == appLocale_) return;
  languageShown_ = true;
  appLocale_ = shown;
  setLocale(shown);
  QGuiApplication::setLayoutDirection(shown.textDirection());
  CurrentAppL10n::instance().setTexts(AppL10n::delegate().load(shown).result());
  toolkit::ui::setUiLanguage(shown);
}

void AppRoot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), toolkit::ui::themeOf(this).pageBackground);
}

}  // namespace morvane

#include "moc_app_root.cpp"
