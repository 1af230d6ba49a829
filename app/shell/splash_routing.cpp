/*
 * Turns an auth state into at most one page change. react() hands a copy of the object and the
 * state to run(), which awaits signedIn() or signedOut() and ignores other states. Both read
 * stored settings through coroutines, so each asks navigation_ whether the page is still shown
 * before it navigates.
 */
#include "app/shell/splash_routing.h"

#include "app/auth/biometric_unlock.h"
#include "app/backend/api_client.h"
#include "app/connection/connection_bloc.h"
#include "app/privacy/consent.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "app/settings/stored_settings.h"
#include "app/shell/needs_consent.h"
#include "app/shell/service_locator.h"

namespace morvane {
namespace {

QCoro::Task<bool> biometricUnlockWanted() {
  try {
    co_return co_await readBiometricEnabled();
  } catch (const PreferencesError&) {
    co_return false;
  }
}

// A flag that is missing or cannot be read counts as not seen, so the onboarding is shown again
// rather than skipped.
QCoro::Task<bool> onboardingSeen() {
  try {
    const std::shared_ptr<PreferencesStore> store = co_await PreferencesStore::instance();
    co_return tryReadBool(*store, prefs::kOnboardingSeenV1).value_or(false);
  } catch (const PreferencesError&) {
    co_return false;
  }
}

}  // namespace

SplashRouting::SplashRouting(std::shared_ptr<AuthBloc> authBloc, PageNavigation navigation)
    : authBloc_(std::move(authBloc)), navigation_(std::move(navigation)) {}

QCoro::Task<> SplashRouting::react(AuthState state) const { return run(*this, std::move(state)); }

// Static and by value: the coroutine frame owns both arguments, while a member coroutine would
// keep only a `this` pointer that may dangle after the first await.
QCoro::Task<> SplashRouting::run(SplashRouting routing, AuthState state) {
  if (std::holds_alternative<Authenticated>(state)) {
    co_await routing.signedIn();
  } else if (std::holds_alternative<Unauthenticated>(state)) {
    co_await routing.signedOut();
  }
}

QCoro::Task<> SplashRouting::signedIn() const {
  if (co_await biometricUnlockWanted()) {
    if (!navigation_.isShown()) co_return;
    if (!co_await unlockWithBiometrics()) {
      // Ends in Unauthenticated, which sends the user on to sign in.
      authBloc_->add(LogoutRequested{});
      co_return;
    }
  }
  if (!navigation_.isShown()) co_return;
  const bool consentMissing = co_await needsConsent();
  if (!navigation_.isShown()) co_return;
  if (consentMissing) {
    navigation_.go(QStringLiteral("/consent"));
    co_return;
  }
  // Both are started without being awaited, so going home does not wait for the backend.
  serviceLocator().get<ConnectionBloc>()->add(RestoreConnectionRequested{});
  spawnDetached(syncConsents(serviceLocator().get<ApiClient>()));
  navigation_.go(QStringLiteral("/home"));
}

QCoro::Task<> SplashRouting::signedOut() const {
  const bool seen = co_await onboardingSeen();
  if (!navigation_.isShown()) co_return;
  navigation_.go(seen ? QStringLiteral("/login") : QStringLiteral("/onboarding"));
}

}  // namespace morvane
