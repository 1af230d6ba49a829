/*
 * Words an error for display: an unknown route names only the last location, while redirect errors
 * show the whole trail, as in "/a => /b => /a".
 */
#include "toolkit/ui/navigation/route_error.h"

namespace toolkit::ui {

QString RouteError::description() const {
  const QString path = trail.join(QStringLiteral(" => "));
  switch (kind) {
    case Kind::NotFound:
      return QStringLiteral("no route for location: %1").arg(location());
    case Kind::RedirectLoop:
      return QStringLiteral("redirect loop detected: %1").arg(path);
    case Kind::TooManyRedirects:
      return QStringLiteral("too many redirects: %1").arg(path);
  }
  return {};
}

}  // namespace toolkit::ui
