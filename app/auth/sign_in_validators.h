#pragma once

#include <QString>
#include <optional>

#include "app/auth/auth_event.h"

namespace morvane {

class AppL10n;

// The sign-in forms' checks: each gives the message shown under its field,
// or none when the text passes. Only the presence of "@" is checked in an
// e-mail address; the sign-in password needs six characters, a new one the
// password rule.
std::optional<QString> validateEmail(const AppL10n& texts, const QString& email);
std::optional<QString> validateSignInPassword(const AppL10n& texts, const QString& password);
std::optional<QString> validateNewPassword(const AppL10n& texts, const QString& password);
std::optional<QString> validateConfirmation(const AppL10n& texts, const QString& confirmation,
                                            const QString& password);

// What the forms send: the e-mail address and the names trimmed (a name of
// spaces is none), the password exactly as typed.
LoginRequested loginRequest(const QString& email, const QString& password);
RegisterRequested registerRequest(const QString& email, const QString& password, const QString& firstName,
                                  const QString& lastName);
ForgotPasswordRequested forgotPasswordRequest(const QString& email);

}  // namespace morvane
