/*
 * Decides from the stored preferences whether the user still has to be asked for consent.
 */
#include "app/shell/needs_consent.h"

#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "app/settings/stored_settings.h"

namespace morvane {

QCoro::Task<bool> needsConsent() {
  std::shared_ptr<PreferencesStore> store;
  try {
    store = co_await PreferencesStore::instance();
  } catch (const PreferencesError&) {
    co_return true;
  }
  const bool accepted = tryReadBool(*store, prefs::kTermsAccepted).value_or(false);
  const QString version = tryReadString(*store, prefs::kConsentVersion).value_or(QString());
  // The versions must match exactly, so changing kCurrentConsentVersion asks users who had already
  // accepted again.
  co_return !(accepted && version == QLatin1String(kCurrentConsentVersion));
}

}  // namespace morvane
