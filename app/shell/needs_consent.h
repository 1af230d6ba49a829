#pragma once

#include <QCoroTask>

namespace morvane {

// The version of the terms and privacy policy a user must have accepted.
inline constexpr const char* kCurrentConsentVersion = "2026-06";

// True unless the stored terms_accepted is true and the stored
// consent_version is the current one. Preferences that cannot be read count
// as no consent.
QCoro::Task<bool> needsConsent();

}  // namespace morvane
