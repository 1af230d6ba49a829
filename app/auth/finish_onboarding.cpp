#include "app/auth/finish_onboarding.h"

#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"

namespace morvane {
namespace {

// A failed save only means the onboarding shows again at the next start.
QCoro::Task<> storeOnboardingSeen(std::shared_ptr<PreferencesStore> store) {
  co_await store->setBool(prefs::kOnboardingSeenV1, true);
}

}  // namespace

QCoro::Task<> finishOnboarding(PageNavigation navigation) {
  try {
    spawnDetached(storeOnboardingSeen(co_await PreferencesStore::instance()));
  } catch (const PreferencesError&) {
  }
  if (navigation.isShown()) navigation.go(QStringLiteral("/login"));
}

}  // namespace morvane
