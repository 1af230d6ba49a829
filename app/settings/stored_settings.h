#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>
#include <string_view>

#include "app/settings/app_settings.h"
#include "app/settings/preferences_store.h"

namespace morvane {

// The store's typed reads with none in place of any error: a missing key or
// a value of another type both read as absent.
std::optional<bool> tryReadBool(const PreferencesStore& store, std::string_view key);
std::optional<QString> tryReadString(const PreferencesStore& store, std::string_view key);

// The stored settings, each field defaulted when absent or of another type.
// Throws PreferencesError only when the store cannot be obtained.
QCoro::Task<AppSettings> readStoredSettings();

// Issues every write of the record at once, then waits for all of them.
// Throws PreferencesError when the store cannot be obtained or, after every
// write has ended, when one of them failed (the first, in issue order). An
// absent network type leaves its key untouched.
QCoro::Task<void> saveSettings(AppSettings settings);

// biometric_enabled, false when absent or of another type.
QCoro::Task<bool> readBiometricEnabled();
// Writes biometric_enabled; the result is the write's.
QCoro::Task<bool> setBiometricEnabled(bool value);

// crash_consent, false when absent or of another type.
QCoro::Task<bool> readCrashConsent();

}  // namespace morvane
