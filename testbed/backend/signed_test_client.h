/*
 * Sends HTTPS requests to the local backend, each with a fresh timestamp and an HMAC over
 * timestamp, method, path and body hash. The backend's own certificate serves as the trust anchor,
 * so verification stays on although it is self-signed. The client keeps a reference to the backend
 * and reads the signing key on each send, so the backend must outlive it.
 */
#pragma once

#include <httplib.h>

#include <chrono>
#include <string>

#include "testbed/backend/crypto.h"
#include "testbed/backend/testbed_backend.h"

namespace morvane::testbed {

// A client of the running backend that signs as the app does.
class SignedClient {
 public:
  explicit SignedClient(const TestbedBackend& backend)
      : backend_(backend), client_("127.0.0.1", backend.port()) {
    client_.set_ca_cert_path(backend.certificateFile().c_str());
    client_.enable_server_certificate_verification(true);
    client_.set_tcp_nodelay(true);
  }

  httplib::Result send(const std::string& method, const std::string& path, const std::string& body = {},
                       const std::string& bearer = {}, bool tamper = false) {
    const std::string target = "/api/v1" + path;
    const std::string timestamp = std::to_string(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    // The query is left out: "/x?a=1" is signed as "/api/v1/x". Without a '?', find() gives npos
    // and substr() keeps the whole target.
    const std::string text =
        timestamp + "\n" + method + "\n" + target.substr(0, target.find('?')) + "\n" + sha256Hex(body);
    std::string signature = hmacSha256Hex(backend_.signingKey(), text);
    // Changes the first digit whatever it was, and keeps the length and the hexadecimal form.
    if (tamper) signature[0] = signature[0] == '0' ? '1' : '0';
    httplib::Headers headers = {{"X-Request-Timestamp", timestamp}, {"X-API-Signature", signature}};
    if (!bearer.empty()) headers.emplace("Authorization", "Bearer " + bearer);
    if (method == "GET") return client_.Get(target.c_str(), headers);
    if (method == "PATCH") return client_.Patch(target.c_str(), headers, body, "application/json");
    if (method == "DELETE") return client_.Delete(target.c_str(), headers, body, "application/json");
    return client_.Post(target.c_str(), headers, body, "application/json");
  }

 private:
  const TestbedBackend& backend_;
  httplib::SSLClient client_;
};

}  // namespace morvane::testbed
