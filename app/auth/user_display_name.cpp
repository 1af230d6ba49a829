/*
 * Tries the names, the user name and the address in turn, taking a text of spaces for a missing
 * one in the first two steps.
 */
#include "app/auth/user_display_name.h"

#include <QStringList>

namespace morvane {

QString userDisplayName(const User& user) {
  QStringList names;
  for (const auto& name : {user.firstName, user.lastName}) {
    const QString trimmed = name.value_or(QString()).trimmed();
    if (!trimmed.isEmpty()) names << trimmed;
  }
  if (!names.isEmpty()) return names.join(QLatin1Char(' '));
  const QString username = user.username.value_or(QString()).trimmed();
  if (!username.isEmpty()) return username;
  const qsizetype at = user.email.indexOf(QLatin1Char('@'));
  return at < 0 ? user.email : user.email.left(at);
}

}  // namespace morvane
