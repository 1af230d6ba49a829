/*
 * Decides, ahead of a navigation, whether a location may open: nullopt lets it through, while a
 * returned path is where to go instead.
 */
#include "app/shell/route_guard.h"

#include <algorithm>
#include <array>

#include "app/backend/token_store.h"

namespace morvane {
namespace {

// The query is cut off before the comparison, so "/login?next=x" is matched as "/login".
QString pathOf(const QString& location) {
  const qsizetype end = location.indexOf(QLatin1Char('?'));
  return end < 0 ? location : location.left(end);
}

}  // namespace

bool isPublicPath(const QString& path) {
  static const std::array<QString, 6> publicPaths{
      QStringLiteral("/"),         QStringLiteral("/onboarding"),      QStringLiteral("/login"),
      QStringLiteral("/register"), QStringLiteral("/forgot-password"), QStringLiteral("/verify-email")};
  return std::find(publicPaths.begin(), publicPaths.end(), path) != publicPaths.end();
}

QCoro::Task<std::optional<QString>> routeGuard(TokenStore& tokens, QString location) {
  // Public paths return before the token store is read. "/login" is one of them, so a redirect
  // there passes.
  if (isPublicPath(pathOf(location))) co_return std::nullopt;
  bool signedIn = false;
  try {
    signedIn = co_await tokens.isLoggedIn();
  } catch (const SecureStorageError&) {
  }
  if (signedIn) co_return std::nullopt;
  co_return QStringLiteral("/login");
}

}  // namespace morvane
