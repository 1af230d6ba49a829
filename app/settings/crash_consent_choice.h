#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>

namespace morvane {

// What changing the diagnostics choice sets in motion besides the store.
struct CrashConsentSteps {
  // Switches crash-report collection on or off at once.
  std::function<QCoro::Task<>(bool enabled)> apply;
  // Reports a consent of a type ("analytics") to the backend; true when
  // that worked.
  std::function<QCoro::Task<bool>(QString consentType, bool granted)> report;
};

// Stores crash_consent, applies it, then reports it as "analytics"; a failed
// report is not an error. Throws PreferencesError when the store cannot be
// obtained or the write fails, before anything is applied.
QCoro::Task<> setCrashConsent(bool value, CrashConsentSteps steps);

}  // namespace morvane
