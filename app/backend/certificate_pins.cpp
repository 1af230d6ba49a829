/*
 * Checks a server certificate against a fixed list by comparing its digest text exactly, so with
 * the default digest a pin in upper case matches nothing.
 */
#include "app/backend/certificate_pins.h"

#include <QCryptographicHash>
#include <utility>

namespace morvane {

QByteArray certificateSha256Hex(const QSslCertificate& certificate) {
  return QCryptographicHash::hash(certificate.toDer(), QCryptographicHash::Sha256).toHex();
}

CertificatePins::CertificatePins(QStringList pins, Digest digest)
    : pins_(std::move(pins)), digest_(std::move(digest)) {}

bool CertificatePins::accepts(const QSslCertificate& certificate) const {
  // An empty list accepts nothing here, so callers ask isEmpty first.
  if (pins_.isEmpty() || certificate.isNull()) return false;
  return pins_.contains(QString::fromLatin1(digest_(certificate)));
}

}  // namespace morvane
