#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

namespace morvane {

class ApiClient;

// The kinds of consent the backend records: the terms acceptance counts for
// the first two, the crash-report choice for "analytics".
namespace consent_types {
inline constexpr const char* kTermsOfService = "terms_of_service";
inline constexpr const char* kPrivacyPolicy = "privacy_policy";
inline constexpr const char* kAnalytics = "analytics";
}  // namespace consent_types

// Stores the acceptance of the current terms with the crash-report choice,
// marked as not yet reported, then switches crash reporting to that choice.
// Throws PreferencesError when the store cannot be obtained or a write fails.
QCoro::Task<> saveConsent(bool crashConsent);

// Reports a pending acceptance: all three consents, one after the other,
// each even when an earlier one failed; only when all three went through
// does the acceptance count as reported. Nothing is sent while nothing is
// pending. Throws PreferencesError only for a failing store.
QCoro::Task<> syncConsents(std::shared_ptr<ApiClient> api);

// One report of the current version; false on any failure.
QCoro::Task<bool> postConsent(ApiClient& api, QString consentType, bool granted);

}  // namespace morvane
