#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace morvane {

// The date-time of an ISO-8601 text, or none when the text is not one.
// Without an offset the time is local, as ISO-8601 says.
std::optional<QDateTime> parseDateTimeOrNull(const QString& text);

}  // namespace morvane
