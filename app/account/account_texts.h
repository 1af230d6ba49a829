#pragma once

#include <QDateTime>
#include <QString>

namespace morvane {

// "1 device registered", "2 devices registered".
QString deviceCountLine(qsizetype count);
// "1 active session", "2 active sessions".
QString sessionCountLine(qsizetype count);

// When a session began, as "MMM d, y · HH:mm" in English month names, in the
// time zone the backend gave (a time received in UTC shows in UTC).
QString sessionStartText(const QDateTime& createdAt);

}  // namespace morvane
