/*
 * Keeps the chosen language as state and mirrors it in the preferences store. setLocale() emits
 * before its first co_await, so listeners see the choice without waiting for the disk;
 * loadLocale() emits only once the store has given a usable code.
 */
#include "app/theme/locale_bloc.h"

#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "app/settings/stored_settings.h"

namespace morvane {

LocaleBloc::LocaleBloc() : MethodStateHolder(std::nullopt) {}

QCoro::Task<> LocaleBloc::loadLocale() {
  auto self = keepAlive();
  std::shared_ptr<PreferencesStore> store;
  try {
    store = co_await PreferencesStore::instance();
  } catch (const PreferencesError&) {
    co_return;
  }
  const std::optional<QString> code = tryReadString(*store, prefs::kAppLocale);
  if (code && !code->isEmpty()) emitState(QLocale(*code));
}

QCoro::Task<> LocaleBloc::setLocale(std::optional<QLocale> locale) {
  auto self = keepAlive();
  emitState(locale);
  try {
    const auto store = co_await PreferencesStore::instance();
    if (locale) {
      // Only the language is kept: pt-PT is stored as "pt".
      co_await store->setString(prefs::kAppLocale, QLocale::languageToCode(locale->language()));
    } else {
      co_await store->remove(prefs::kAppLocale);
    }
  } catch (const PreferencesError&) {
  }
}

}  // namespace morvane
