/*
 * Builds the privacy status page's pictures and one of the home screen with its blocked-ads card.
 * Each builder sets the language, then the preferences and the process-wide blocked counter, and
 * only then makes its screen, which reads them. The connection bloc and the connected sample come
 * from the home shots.
 */
#include "app/gallery/privacy_shots.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <chrono>

#include "app/auth/auth_bloc.h"
#include "app/connection/connection_bloc.h"
#include "app/connection/home/home_content.h"
#include "app/connection/home/home_screen.h"
#include "app/gallery/app_looks.h"
#include "app/gallery/home_shots.h"
#include "app/privacy/ads_blocked_counter.h"
#include "app/privacy/privacy_status_screen.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

// The shots' own preferences, never the user's: the kill switch as a shot
// needs it, and a blocked total to show.
void useShotPreferences(bool killSwitch) {
  // Static, so the folder outlives every shot and is removed when the program exits.
  static QTemporaryDir folder;
  static const bool moved = [] {
    // Runs once, on the first call. The variable must be set before the store is reset and fetched
    // again, or the new instance could still use the former folder.
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    PreferencesStore::resetInstanceForTesting();
    return true;
  }();
  (void)moved;
  const std::shared_ptr<PreferencesStore> store = QCoro::waitFor(PreferencesStore::instance());
  // Memory takes the value at once; the page reads it from there.
  QCoro::waitFor(store->setBool(prefs::kKillSwitch, killSwitch));
  // Reset first, then fetch: the reference has to be to the fresh counter.
  AdsBlockedCounter::resetForTesting();
  AdsBlockedCounter& counter = AdsBlockedCounter::process();
  counter.value = 12'480;
  // Set along with the value, so the counter stands as already read.
  counter.loaded = true;
}

// `killSwitch` reaches the page through the stored preference, `adBlocking` through the feature
// flag callback.
toolkit::ui::Shot privacyShot(const QString& name, VpnState state, bool killSwitch, bool adBlocking) {
  return {QStringLiteral("privacy-") + name, kTallPhoneShot,
          [state, killSwitch, adBlocking](const toolkit::ui::ShotContext& context) -> QWidget* {
            useShotLanguage(context);
            useShotPreferences(killSwitch);
            auto* page = new PrivacyStatusScreen(stillConnection(), shotRouter(), [adBlocking](std::string_view name) {
              // True for every other name; for "adBlocking" it gives the captured value.
              return name != "adBlocking" || adBlocking;
            });
            page->showState(state);
            return page;
          }};
}

toolkit::ui::Shot homeWithCardShot() {
  return {QStringLiteral("home-ads-blocked"), QSize(430, 820), [](const toolkit::ui::ShotContext& context) -> QWidget* {
            useShotLanguage(context);
            useShotPreferences(false);
            HomeScreenOptions options;
            options.isFeatureEnabled = [](std::string_view name) {
              return name != "smartAutoConnect" && name != "autoConnectOnNetworkChange";
            };
            // Long enough that the opening step does not run while the picture is taken.
            options.openingDelay = 24h;
            auto* screen = new HomeScreen(std::make_shared<AuthBloc>(nullptr), stillConnection(), shotRouter(),
                                          std::move(options));
            // Made inside the builder, so the start time counts back from the build, unlike the
            // privacy shots below, whose state is made at registration.
            screen->content()->showState(connectedAs(QStringLiteral("connected")));
            return screen;
          }};
}

}  // namespace

void registerPrivacyShots(toolkit::ui::ShotRegistry& registry) {
  registry.addShot(privacyShot(QStringLiteral("disconnected"), VpnDisconnected{}, false, true));
  registry.addShot(privacyShot(QStringLiteral("connected-full"), connectedAs(QStringLiteral("connected")), true, true));
  registry.addShot(
      privacyShot(QStringLiteral("connected-plain"), connectedAs(QStringLiteral("connected")), false, false));
  registry.addShot(homeWithCardShot());
}

}  // namespace morvane
