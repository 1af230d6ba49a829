/*
 * Encodes an id for a path, refusing dot names first because percent-encoding leaves dots
 * unchanged.
 */
#include "app/backend/api_path.h"

#include <QUrl>

namespace morvane {

QString apiPathSegment(const QString& id) {
  if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String("..")) {
    throw std::invalid_argument("not a usable path segment");
  }
  return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

}  // namespace morvane
