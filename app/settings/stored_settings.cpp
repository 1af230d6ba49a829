/*
 * Moves the settings record, the biometric flag and the crash consent between memory and the
 * preferences store. Each task first awaits the shared store, so a failure to obtain it surfaces
 * before any key is touched. Reads go through the two tolerant helpers and then apply a default;
 * writes report failure by exception for the record and by result for the single flag.
 */
#include "app/settings/stored_settings.h"

#include <string>
#include <utility>
#include <vector>

#include "app/settings/preference_keys.h"

namespace morvane {

std::optional<bool> tryReadBool(const PreferencesStore& store, std::string_view key) {
  try {
    return store.getBool(key);
  } catch (const PreferenceTypeError&) {
    // Just the type mismatch is turned into absence; any other exception passes to the caller.
    return std::nullopt;
  }
}

std::optional<QString> tryReadString(const PreferencesStore& store, std::string_view key) {
  try {
    return store.getString(key);
  } catch (const PreferenceTypeError&) {
    return std::nullopt;
  }
}

QCoro::Task<AppSettings> readStoredSettings() {
  const auto store = co_await PreferencesStore::instance();
  const auto themeName = tryReadString(*store, prefs::kThemeMode);
  // Two steps can fail for the theme, the read and the name lookup, and both end at the system
  // theme. Notifications is the one flag that defaults to true.
  co_return AppSettings({
      .themeMode = themeModeFromName(themeName.value_or(QString())).value_or(ThemeMode::system),
      .killSwitch = tryReadBool(*store, prefs::kKillSwitch).value_or(false),
      .splitTunneling = tryReadBool(*store, prefs::kSplitTunneling).value_or(false),
      .autoConnect = tryReadBool(*store, prefs::kAutoConnect).value_or(false),
      .notifications = tryReadBool(*store, prefs::kNotifications).value_or(true),
      .autoConnectNetworkType = tryReadString(*store, prefs::kAutoConnectNetworkType),
  });
}

// The record is taken by value, so the coroutine owns it across its suspensions.
QCoro::Task<void> saveSettings(AppSettings settings) {
  const auto store = co_await PreferencesStore::instance();
  // Pairs each running write with its key, so a failure can be named later.
  std::vector<std::pair<std::string_view, QCoro::Task<bool>>> writes;
  writes.emplace_back(prefs::kThemeMode, store->setString(prefs::kThemeMode, themeModeName(settings.themeMode())));
  writes.emplace_back(prefs::kKillSwitch, store->setBool(prefs::kKillSwitch, settings.killSwitch()));
  writes.emplace_back(prefs::kSplitTunneling, store->setBool(prefs::kSplitTunneling, settings.splitTunneling()));
  writes.emplace_back(prefs::kAutoConnect, store->setBool(prefs::kAutoConnect, settings.autoConnect()));
  writes.emplace_back(prefs::kNotifications, store->setBool(prefs::kNotifications, settings.notifications()));
  // With no network type nothing is written, so a value stored earlier stays.
  if (const auto& networkType = settings.autoConnectNetworkType()) {
    writes.emplace_back(prefs::kAutoConnectNetworkType,
                        store->setString(prefs::kAutoConnectNetworkType, *networkType));
  }

  std::optional<std::string_view> firstFailed;
  for (auto& [key, write] : writes) {
    // The await stands first in the condition on purpose: with the operands swapped, the writes
    // after a failure would no longer be awaited.
    if (!co_await write && !firstFailed) firstFailed = key;
  }
  if (firstFailed) throw PreferencesError("could not save the preference " + std::string(*firstFailed));
}

QCoro::Task<bool> readBiometricEnabled() {
  const auto store = co_await PreferencesStore::instance();
  // A missing or mistyped flag leaves the lock off.
  co_return tryReadBool(*store, prefs::kBiometricEnabled).value_or(false);
}

QCoro::Task<bool> setBiometricEnabled(bool value) {
  const auto store = co_await PreferencesStore::instance();
  co_return co_await store->setBool(prefs::kBiometricEnabled, value);
}

QCoro::Task<bool> readCrashConsent() {
  const auto store = co_await PreferencesStore::instance();
  co_return tryReadBool(*store, prefs::kCrashConsent).value_or(false);
}

}  // namespace morvane
