#include "app/backend/trusted_authorities.h"

#include <QSslConfiguration>

namespace morvane {

QList<QSslCertificate> trustedAuthorities(const QList<QSslCertificate>& extra) {
  static const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
  return system + extra;
}

}  // namespace morvane
