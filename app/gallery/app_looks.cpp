/*
 * Supplies what the app's shots share: the theme looks, the routers their screens are given and
 * the switch of language.
 */
#include "app/gallery/app_looks.h"

#include "app/l10n/app_l10n.h"
#include "app/l10n/app_l10n_delegate.h"
#include "app/l10n/current_app_l10n.h"
#include "app/theme/app_themes.h"
#include "toolkit/ui/l10n/ui_language.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {

void registerAppLooks(toolkit::ui::ShotRegistry& registry) {
  registry.addLook({QStringLiteral("dark"), darkTheme()});
  registry.addLook({QStringLiteral("light"), lightTheme()});
  registry.addLook({QStringLiteral("tv"), tvTheme()});
}

namespace {

toolkit::ui::Router* newShotRouter() {
  // The error builder gives a blank page, as this router is given no routes.
  return new toolkit::ui::Router(
      [](toolkit::ui::Route&, const toolkit::ui::RouteError&) { return std::make_unique<QWidget>(); });
}

}  // namespace

toolkit::ui::Router& shotRouter() {
  // Made on first use and never deleted, so no teardown of its widgets runs after main has
  // returned.
  static toolkit::ui::Router* router = newShotRouter();
  return *router;
}

toolkit::ui::Router& pushedShotRouter() {
  static toolkit::ui::Router* router = [] {
    toolkit::ui::Router* made = newShotRouter();
    made->navigator().push(std::make_unique<toolkit::ui::Route>(
        QStringLiteral("/below"), [](toolkit::ui::Route&) { return std::make_unique<QWidget>(); }));
    return made;
  }();
  return *router;
}

void useShotLanguage(const toolkit::ui::ShotContext& context) {
  // The app's texts and the toolkit's own are set from one locale, so a right-to-left shot is
  // Arabic in both.
  const QLocale language(context.direction == Qt::RightToLeft ? QLocale::Arabic : QLocale::English);
  CurrentAppL10n::instance().setTexts(AppL10n::delegate().load(language).result());
  toolkit::ui::setUiLanguage(language);
}

}  // namespace morvane
