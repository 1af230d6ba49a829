/*
 * Reads the system's authorities once in the background and adds extra ones to a TLS configuration
 * on request.
 */
#include "app/backend/trusted_authorities.h"

#include <QCoroFuture>

#include "app/shell/state/background_work.h"

namespace morvane {

QFuture<QList<QSslCertificate>> systemAuthorities() {
  // A static local is initialised once even when threads race for it, so later callers share the
  // same future, finished or not.
  static const QFuture<QList<QSslCertificate>> reading =
      runInBackground([] { return QSslConfiguration::systemCaCertificates(); });
  return reading;
}

QCoro::Task<QSslConfiguration> trustingAlso(QSslConfiguration tls, QList<QSslCertificate> extra) {
  if (extra.isEmpty()) co_return tls;
  const QFuture<QList<QSslCertificate>> reading = systemAuthorities();
  const QList<QSslCertificate> system = co_await reading;
  tls.setCaCertificates(system + extra);
  co_return tls;
}

}  // namespace morvane
