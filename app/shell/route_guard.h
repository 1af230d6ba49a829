#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

namespace morvane {

class TokenStore;

// The paths a signed-out user may open.
bool isPublicPath(const QString& path);

// Before every navigation: a private path without a stored access token goes
// to "/login". Only the stored token counts; the backend is not asked, and a
// token that cannot be read counts as none.
QCoro::Task<std::optional<QString>> routeGuard(TokenStore& tokens, QString location);

}  // namespace morvane
