/*
 * Decides which message a password field shows, returning the first check that fails or nullopt
 * when the text passes.
 */
#include "app/account/change_password_checks.h"

#include "app/auth/password_rule.h"
#include "app/l10n/app_l10n.h"

namespace morvane {

std::optional<QString> validateCurrentPassword(const AppL10n& texts, const QString& current) {
  if (current.isEmpty()) return texts.required();
  return std::nullopt;
}

// The order picks the message: a new password that breaks the rule and also equals the current one
// gets the rule's message.
std::optional<QString> validateChangedPassword(const AppL10n& texts, const QString& next, const QString& current) {
  if (next.isEmpty()) return texts.required();
  if (!passwordRule(next)) return texts.passwordRuleError();
  if (next == current) return texts.mustDifferFromCurrent();
  return std::nullopt;
}

}  // namespace morvane
