/*
 * Checks the text of the sign-in forms and builds the events they send. Each check reports the
 * first rule its text breaks and changes nothing, so the builders trim again for themselves. A
 * builder refuses nothing: whatever it is given goes into the event.
 */
#include "app/auth/sign_in_validators.h"

#include "app/auth/password_rule.h"
#include "app/l10n/app_l10n.h"

namespace morvane {
namespace {

constexpr qsizetype kSignInPasswordLength = 6;

// Keeps a blank name apart from a real one: "  Grace " gives "Grace", while "   " gives nullopt
// rather than an empty text.
std::optional<QString> trimmedName(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

}  // namespace

std::optional<QString> validateEmail(const AppL10n& texts, const QString& email) {
  if (email.trimmed().isEmpty()) return texts.emailRequired();
  if (!email.contains(QLatin1Char('@'))) return texts.enterValidEmail();
  return std::nullopt;
}

// Spaces count, since the password is sent as typed: six of them pass. The size is in UTF-16
// units, so a character outside the basic plane counts twice.
std::optional<QString> validateSignInPassword(const AppL10n& texts, const QString& password) {
  if (password.isEmpty()) return texts.passwordRequired();
  if (password.size() < kSignInPasswordLength) return texts.passwordTooShort();
  return std::nullopt;
}

// The empty text is caught first, so that it gets the "required" message and not the longer one
// about the rule.
std::optional<QString> validateNewPassword(const AppL10n& texts, const QString& password) {
  if (password.isEmpty()) return texts.passwordRequired();
  if (!passwordRule(password)) return texts.passwordRuleError();
  return std::nullopt;
}

std::optional<QString> validateConfirmation(const AppL10n& texts, const QString& confirmation,
                                            const QString& password) {
  if (confirmation != password) return texts.passwordsDoNotMatch();
  return std::nullopt;
}

LoginRequested loginRequest(const QString& email, const QString& password) { return {email.trimmed(), password}; }

RegisterRequested registerRequest(const QString& email, const QString& password, const QString& firstName,
                                  const QString& lastName) {
  return {email.trimmed(), password, trimmedName(firstName), trimmedName(lastName)};
}

ForgotPasswordRequested forgotPasswordRequest(const QString& email) { return {email.trimmed()}; }

}  // namespace morvane
