/*
 * Reads and writes the stored auto-connect switches, passes them on to the host, and runs the
 * steps that lead to background permission. The host gets two flags where the store keeps three
 * switches, since Wi-Fi and mobile are merged for it. An unavailable VPN plug-in is absorbed here,
 * so callers need not handle that exception.
 */
#include "app/settings/auto_connect_choice.h"

#include "app/connection/vpn_platform_service.h"
#include "app/connection/vpn_unavailable_exception.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "app/settings/stored_settings.h"

namespace morvane {

QCoro::Task<AutoConnectChoice> readAutoConnectChoice() {
  const auto store = co_await PreferencesStore::instance();
  co_return AutoConnectChoice{
      .boot = tryReadBool(*store, prefs::kAutoConnectBoot).value_or(false),
      .wifi = tryReadBool(*store, prefs::kAutoConnectOnWifi).value_or(false),
      .mobile = tryReadBool(*store, prefs::kAutoConnectOnMobile).value_or(false),
  };
}

QCoro::Task<> saveAutoConnectSettings(AutoConnectChoice choice, VpnPlatformService& vpn) {
  const auto store = co_await PreferencesStore::instance();
  // With wifi off and mobile on this is true; it is false only when both are off.
  const bool onNetworkChange = choice.wifi || choice.mobile;
  co_await store->setBool(prefs::kAutoConnectBoot, choice.boot);
  co_await store->setBool(prefs::kAutoConnectOnWifi, choice.wifi);
  co_await store->setBool(prefs::kAutoConnectOnMobile, choice.mobile);
  co_await store->setBool(prefs::kAutoConnectNetwork, onNetworkChange);
  // The host is told last, so the choices are already written when it turns out to have no
  // plug-in.
  try {
    co_await vpn.setAutoConnect(choice.boot, onNetworkChange);
  } catch (const VpnUnavailableException&) {
  }
}

QCoro::Task<> ensureBatteryOptimizationOff(VpnPlatformService& vpn, BackgroundPermissionPrompt ask,
                                           std::function<bool()> stillShown) {
  try {
    if (co_await vpn.isIgnoringBatteryOptimizations()) co_return;
  } catch (const VpnUnavailableException&) {
    // Without an answer from the host there is nothing to ask the user for.
    co_return;
  }
  // Checked after the await, because the view may have been destroyed while the host was
  // answering.
  if (!stillShown()) co_return;
  if (!co_await ask()) co_return;
  try {
    co_await vpn.requestDisableBatteryOptimization();
  } catch (const VpnUnavailableException&) {
  }
}

}  // namespace morvane
