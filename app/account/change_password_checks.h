#pragma once

#include <QString>
#include <optional>

namespace morvane {

class AppL10n;

// The password change form's checks: each gives the message shown under its
// field, or none when the text passes.
std::optional<QString> validateCurrentPassword(const AppL10n& texts, const QString& current);
// The password rule, and unlike the current password.
std::optional<QString> validateChangedPassword(const AppL10n& texts, const QString& next, const QString& current);

}  // namespace morvane
