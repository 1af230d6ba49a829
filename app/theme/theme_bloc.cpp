/*
 * Keeps the theme mode as state and mirrors it by name in the preferences store. setThemeMode()
 * emits before its first co_await, so the screen need not wait for the disk; a PreferencesError
 * ends either call quietly and does not reach the caller.
 */
#include "app/theme/theme_bloc.h"

#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "app/settings/stored_settings.h"

namespace morvane {

ThemeBloc::ThemeBloc() : MethodStateHolder(ThemeMode::system) {}

QCoro::Task<> ThemeBloc::loadThemeMode() {
  auto self = keepAlive();
  std::shared_ptr<PreferencesStore> store;
  try {
    store = co_await PreferencesStore::instance();
  } catch (const PreferencesError&) {
    co_return;
  }
  const std::optional<QString> stored = tryReadString(*store, prefs::kThemeMode);
  if (!stored) co_return;
  if (const std::optional<ThemeMode> mode = themeModeFromName(*stored)) emitState(*mode);
}

QCoro::Task<> ThemeBloc::setThemeMode(ThemeMode mode) {
  auto self = keepAlive();
  emitState(mode);
  try {
    // Asked for anew on each call, so a replaced store instance is picked up by the next one.
    const auto store = co_await PreferencesStore::instance();
    co_await store->setString(prefs::kThemeMode, themeModeName(mode));
  } catch (const PreferencesError&) {
  }
}

}  // namespace morvane
