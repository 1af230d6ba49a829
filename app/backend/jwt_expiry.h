#pragma once

#include <QDateTime>
#include <QString>

namespace morvane {

// Whether a JWT's "exp" lies less than 60 s ahead of `now`. A token that
// cannot be read, or has no "exp", counts as not expiring.
bool jwtExpiresSoon(const QString& token, const QDateTime& now = QDateTime::currentDateTimeUtc());

}  // namespace morvane
