#include "app/speedtest/tls_client_context.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace morvane {
namespace {

void trust(X509_STORE* store, const QSslCertificate& certificate) {
  const QByteArray der = certificate.toDer();
  const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
  X509* parsed = d2i_X509(nullptr, &bytes, der.size());
  if (parsed == nullptr) return;
  X509_STORE_add_cert(store, parsed);
  X509_free(parsed);
}

}  // namespace

std::shared_ptr<TlsClientContext> TlsClientContext::create(const QList<QSslCertificate>& extraCaCertificates) {
  SSL_CTX* context = SSL_CTX_new(TLS_client_method());
  if (context == nullptr) return nullptr;
  std::shared_ptr<TlsClientContext> made(new TlsClientContext(context));
  SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
  // A peer that closes without close_notify ends the stream; the HTTP
  // framing still tells a whole body from a cut one.
  SSL_CTX_set_options(context, SSL_OP_IGNORE_UNEXPECTED_EOF);
  // The system's folder of authorities, looked up by name as a chain needs
  // one. Listing them all through Qt, or loading the system's bundle, parses
  // every one of them: 0.1-0.4 s here, seconds under load.
  if (SSL_CTX_set_default_verify_dir(context) != 1) return nullptr;
  X509_STORE* store = SSL_CTX_get_cert_store(context);
  for (const QSslCertificate& certificate : extraCaCertificates) {
    if (!certificate.isNull()) trust(store, certificate);
  }
  return made;
}

TlsClientContext::~TlsClientContext() { SSL_CTX_free(context_); }

}  // namespace morvane
