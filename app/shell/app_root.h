#pragma once

#include <QList>
#include <QLocale>
#include <QWidget>
#include <memory>

#include "app/settings/theme_mode.h"
#include "app/shell/state/state_subscription.h"
#include "toolkit/ui/navigation/router.h"
#include "toolkit/ui/platform/platform_settings.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {

class LocaleBloc;
class ThemeBloc;

// The view the app hands to the engine: the router's pages in the app's
// themes and language. It takes ThemeBloc and LocaleBloc from the service
// locator and starts reading the stored choices, so the first frame shows the
// defaults and the choices follow once read. On a TV device the TV theme
// shows in dark mode whatever is chosen. The language is LocaleBloc's choice,
// else the system's; its texts go to CurrentAppL10n, the toolkit's and Qt's
// own texts follow it (setUiLanguage), and its direction goes to the whole
// application, on every change.
class AppRoot final : public QWidget {
  Q_OBJECT

 public:
  // A router that has not navigated yet starts at "/". `platform` says what
  // the system prefers: languages, light or dark, reduced motion, text size.
  AppRoot(std::shared_ptr<toolkit::ui::Router> router, std::unique_ptr<toolkit::ui::PlatformSettings> platform,
          QWidget* parent = nullptr);
  ~AppRoot() override;

  // The language shown now, one of supportedLocales().
  const QLocale& appLocale() const { return appLocale_; }
  // ar, de, en, es, fr, hi, pt, ru, zh, in this order.
  static QList<QLocale> supportedLocales();

  toolkit::ui::ThemeHost& themeHost() { return themeHost_; }
  toolkit::ui::Router& router() const { return *router_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showThemeMode(ThemeMode mode);
  void followPlatform(const toolkit::ui::PlatformPreferences& preferences);
  void showLanguage();

  std::shared_ptr<toolkit::ui::Router> router_;
  std::unique_ptr<toolkit::ui::PlatformSettings> platform_;
  toolkit::ui::ThemeHost themeHost_;
  std::shared_ptr<ThemeBloc> themeBloc_;
  std::shared_ptr<LocaleBloc> localeBloc_;
  StateSubscription themeModeChanges_;
  StateSubscription localeChanges_;
  QLocale appLocale_;
  bool languageShown_ = false;
};

}  // namespace morvane
