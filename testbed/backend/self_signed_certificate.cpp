/*
 * Generates a P-256 key, builds an X.509 certificate around it, signs it with that same key and
 * writes both as PEM files. The fields and extensions are set before signing, because the
 * signature covers them. Smart pointers own the OpenSSL objects, and check() turns a failed step
 * into an exception. The fingerprint is taken last, from the DER encoding and not from the PEM
 * text.
 */
#include "testbed/backend/self_signed_certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

#include "testbed/backend/crypto.h"

namespace morvane::testbed {
namespace {

// The free function is a template argument, so the deleter holds no state.
template <typename T, void (*Free)(T*)>
struct OpenSslDeleter {
  void operator()(T* object) const { Free(object); }
};
using KeyPointer = std::unique_ptr<EVP_PKEY, OpenSslDeleter<EVP_PKEY, EVP_PKEY_free>>;
using CertificatePointer = std::unique_ptr<X509, OpenSslDeleter<X509, X509_free>>;
using ExtensionPointer = std::unique_ptr<X509_EXTENSION, OpenSslDeleter<X509_EXTENSION, X509_EXTENSION_free>>;

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("certificate generation failed: ") + what);
}

void addExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // Issuer and subject are the same certificate, as it signs itself.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  const ExtensionPointer extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
  // X509_add_ext stores a copy, so the local extension is still freed here; -1 appends it.
  check(extension != nullptr && X509_add_ext(certificate, extension.get(), -1) == 1, "extension");
}

void writePem(const std::string& path, mode_t mode, const std::function<int(FILE*)>& write) {
  FILE* file = std::fopen(path.c_str(), "w");
  // The mode is set next, while the file is still empty, so the key's bytes go in only after that
  // call.
  check(file != nullptr, "open");
  ::chmod(path.c_str(), mode);
  const int written = write(file);
  // fclose() comes first in the condition so that the file is closed even when the write failed;
  // it also reports errors from flushing the buffer.
  check(std::fclose(file) == 0 && written == 1, "write");
}

}  // namespace

SelfSignedCertificate writeSelfSignedCertificate(const std::string& directory) {
  const KeyPointer key(EVP_EC_gen("P-256"));
  check(key != nullptr, "key");

  const CertificatePointer certificate(X509_new());
  check(certificate != nullptr, "certificate");
  // Versions count from zero: 2 means X.509 v3, which extensions require.
  X509_set_version(certificate.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
  // Valid from an hour ago, which tolerates a peer whose clock runs slightly behind, until 30 days
  // (2,592,000 seconds) from now.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 30L * 24 * 3600);
  check(X509_set_pubkey(certificate.get(), key.get()) == 1, "public key");
  // This name belongs to the certificate and must not be freed.
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  check(X509_set_issuer_name(certificate.get(), name) == 1, "issuer");
  addExtension(certificate.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
  addExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
  check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "signature");

  SelfSignedCertificate result;
  result.certificateFile = directory + "/cert.pem";
  result.keyFile = directory + "/key.pem";
  writePem(result.certificateFile, 0644, [&](FILE* file) { return PEM_write_X509(file, certificate.get()); });
  writePem(result.keyFile, 0600, [&](FILE* file) {
    return PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });

  unsigned char* der = nullptr;
  // With a null pointer passed in, i2d_X509 allocates the buffer itself, hence the OPENSSL_free
  // below.
  const int length = i2d_X509(certificate.get(), &der);
  check(length > 0, "DER");
  result.sha256 = sha256Hex(std::string_view(reinterpret_cast<const char*>(der), static_cast<std::size_t>(length)));
  OPENSSL_free(der);
  return result;
}

}  // namespace morvane::testbed
