/*
 * Carries out a change of the diagnostics choice in fixed order, awaiting each step, so that
 * collection switches only once the choice is stored.
 */
#include "app/settings/crash_consent_choice.h"

#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"

namespace morvane {

QCoro::Task<> setCrashConsent(bool value, CrashConsentSteps steps) {
  const auto store = co_await PreferencesStore::instance();
  if (!co_await store->setBool(prefs::kCrashConsent, value)) {
    throw PreferencesError("could not save the preference crash_consent");
  }
  co_await steps.apply(value);
  co_await steps.report(QStringLiteral("analytics"), value);
}

}  // namespace morvane
