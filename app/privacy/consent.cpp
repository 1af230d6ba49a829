/*
 * Keeps the user's consent in the preferences and reports it to the backend, as two separate steps
 * joined only by the stored kConsentSynced flag. saveConsent writes that flag as false along with
 * the choice. syncConsents acts on a stored false and sets it to true once its three posts have
 * succeeded, so after a failed post the record stays pending and a later call sends it again.
 */
#include "app/privacy/consent.h"

#include "app/backend/api_client.h"
#include "app/privacy/consent_version.h"
#include "app/privacy/crash_consent.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "app/settings/stored_settings.h"

namespace morvane {
namespace {

// Turns a write that reports false into an exception, which ends the calling coroutine before its
// later steps.
void require(bool written, std::string_view key) {
  if (!written) throw PreferencesError("cannot store " + std::string(key));
}

}  // namespace

QCoro::Task<> saveConsent(bool crashConsent) {
  const std::shared_ptr<PreferencesStore> store = co_await PreferencesStore::instance();
  // One record, issued at once: the four share one save, so neither a read
  // nor the file ever holds an acceptance without its version and state.
  QCoro::Task<bool> terms = store->setBool(prefs::kTermsAccepted, true);
  QCoro::Task<bool> crash = store->setBool(prefs::kCrashConsent, crashConsent);
  QCoro::Task<bool> version = store->setString(prefs::kConsentVersion, QString::fromLatin1(kCurrentConsentVersion));
  QCoro::Task<bool> synced = store->setBool(prefs::kConsentSynced, false);
  // Awaited only now that all four writes are issued. A throw here also skips applyCrashConsent,
  // so collection is not switched to a choice that was not stored.
  require(co_await std::move(terms), prefs::kTermsAccepted);
  require(co_await std::move(crash), prefs::kCrashConsent);
  require(co_await std::move(version), prefs::kConsentVersion);
  require(co_await std::move(synced), prefs::kConsentSynced);
  co_await applyCrashConsent(crashConsent);
}

QCoro::Task<> syncConsents(std::shared_ptr<ApiClient> api) {
  const std::shared_ptr<PreferencesStore> store = co_await PreferencesStore::instance();
  // A missing value differs from false as well, so a device without the flag sends nothing.
  if (tryReadBool(*store, prefs::kConsentSynced) != false) co_return;
  const bool termsAccepted = tryReadBool(*store, prefs::kTermsAccepted).value_or(false);
  const bool crashConsent = tryReadBool(*store, prefs::kCrashConsent).value_or(false);

  bool allSent = co_await postConsent(*api, QString::fromLatin1(consent_types::kTermsOfService), termsAccepted);
  // &= still runs its right side when allSent is false, where && would skip the remaining posts.
  allSent &= co_await postConsent(*api, QString::fromLatin1(consent_types::kPrivacyPolicy), termsAccepted);
  allSent &= co_await postConsent(*api, QString::fromLatin1(consent_types::kAnalytics), crashConsent);
  if (allSent) require(co_await store->setBool(prefs::kConsentSynced, true), prefs::kConsentSynced);
}

// The caller must keep api alive until the task ends; syncConsents does so through the shared_ptr
// in its own frame.
QCoro::Task<bool> postConsent(ApiClient& api, QString consentType, bool granted) {
  nlohmann::ordered_json body;
  body["consentType"] = consentType.toStdString();
  body["granted"] = granted;
  body["version"] = kCurrentConsentVersion;
  try {
    co_await api.post(QStringLiteral("/users/me/consents"), std::move(body));
    co_return true;
  } catch (...) {
    co_return false;
  }
}

}  // namespace morvane
