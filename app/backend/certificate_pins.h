#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QStringList>
#include <functional>

namespace morvane {

// The lower-case hexadecimal SHA-256 of a certificate's DER bytes.
QByteArray certificateSha256Hex(const QSslCertificate& certificate);

// The accepted server certificates, by digest. An empty list pins nothing
// and leaves the platform's validation alone.
class CertificatePins {
 public:
  using Digest = std::function<QByteArray(const QSslCertificate&)>;

  explicit CertificatePins(QStringList pins = {}, Digest digest = certificateSha256Hex);

  bool isEmpty() const { return pins_.isEmpty(); }
  // False for a null certificate.
  bool accepts(const QSslCertificate& certificate) const;

 private:
  QStringList pins_;
  Digest digest_;
};

}  // namespace morvane
