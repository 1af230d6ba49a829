#pragma once

#include <string>

namespace morvane::testbed {

// A fresh P-256 key and a self-signed certificate for localhost and
// 127.0.0.1, written as PEM files.
struct SelfSignedCertificate {
  std::string certificateFile;
  std::string keyFile;
  // Lower-case hexadecimal SHA-256 of the certificate's DER bytes: its pin.
  std::string sha256;
};

// Writes cert.pem and key.pem (owner-only) into `directory`; throws
// std::runtime_error.
SelfSignedCertificate writeSelfSignedCertificate(const std::string& directory);

}  // namespace morvane::testbed
