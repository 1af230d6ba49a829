#pragma once

#include <QList>
#include <QSslCertificate>
#include <memory>

using SSL_CTX = struct ssl_ctx_st;

namespace morvane {

// The OpenSSL client settings of the speed test's own connections: TLS 1.2
// or later, the peer's chain checked against the system's authorities (as
// OpenSSL's certificate folder holds them) plus the given ones. Host names
// are checked per connection.
class TlsClientContext {
 public:
  // Null when OpenSSL cannot make one.
  static std::shared_ptr<TlsClientContext> create(const QList<QSslCertificate>& extraCaCertificates);
  ~TlsClientContext();
  TlsClientContext(const TlsClientContext&) = delete;
  TlsClientContext& operator=(const TlsClientContext&) = delete;

  SSL_CTX* get() const { return context_; }

 private:
  explicit TlsClientContext(SSL_CTX* context) : context_(context) {}

  SSL_CTX* context_;
};

}  // namespace morvane
