#include "app/account/account_texts.h"

#include <QLocale>

namespace morvane {
namespace {

QString countLine(qsizetype count, const char* noun, const char* after) {
  return QStringLiteral("%1 %2%3%4")
      .arg(count)
      .arg(QLatin1String(noun), count == 1 ? QString() : QStringLiteral("s"), QLatin1String(after));
}

}  // namespace

QString deviceCountLine(qsizetype count) { return countLine(count, "device", " registered"); }

QString sessionCountLine(qsizetype count) { return countLine(count, "active session", ""); }

QString sessionStartText(const QDateTime& createdAt) {
  static const QLocale english(QLocale::English, QLocale::UnitedStates);
  // Formatting a date-time shows it in its own offset: no conversion to local time.
  return english.toString(createdAt, QStringLiteral("MMM d, yyyy · HH:mm"));
}

}  // namespace morvane
