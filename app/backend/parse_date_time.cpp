/*
 * Parses with Qt's ISO format and turns an invalid result into none.
 */
#include "app/backend/parse_date_time.h"

namespace morvane {

std::optional<QDateTime> parseDateTimeOrNull(const QString& text) {
  QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!parsed.isValid()) return std::nullopt;
  return parsed;
}

}  // namespace morvane
