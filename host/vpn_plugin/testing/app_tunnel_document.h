#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace morvane::host::testing {

// What the app's tunnel document for one connect answer is made of.
struct AppTunnelDocumentParts {
  // The proxy outbound's server: a name the test's resolver answers.
  std::string server = "vpn.test";
  std::int32_t port = 443;
  std::string uuid = "5f0c3a9e-8d2b-4c71-9e46-1b7a2f3d8c05";
  // Without one the document has no proxy outbound at all.
  bool proxyOutbound = true;
  // The stand-in core's test modes ({exitAtOnce, adapterDelayMs,
  // adapterNever, ignoreTermination, directConnection}); null for none. They
  // ride in the proxy outbound, which the host's rewrite passes on to the
  // core as it is.
  nlohmann::ordered_json testMode = nullptr;
};

// The document as the app builds it (compact, in the app's member order): a
// local mixed proxy, the VLESS outbound with TLS, uTLS and REALITY, DNS over
// HTTPS through the proxy and private addresses direct.
std::string AppTunnelDocument(const AppTunnelDocumentParts& parts = {});

}  // namespace morvane::host::testing
