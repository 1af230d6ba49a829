#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace morvane {

// The connect answer lacks a required member, or one has the wrong type.
class TunnelConfigInputError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The tunnel core's configuration for one connect answer of the backend
// (serverAddress, serverPort, uuid, flow, sni, publicKey, shortId): a local
// mixed proxy, the VLESS outbound with TLS, uTLS and REALITY, DNS over HTTPS
// through the proxy, private addresses direct and, with `adBlocking`, the
// ad and tracker domains blocked. Compact JSON with a fixed member order, so
// the same answer always gives the same text. An absent or null flow means
// "xtls-rprx-vision"; an empty one leaves the member out.
//
// Throws TunnelConfigInputError when the answer is not an object, a required
// member is absent or of another type (serverPort must be a JSON integer), or
// flow is neither a text nor null.
std::string buildTunnelConfigJson(const nlohmann::ordered_json& connectAnswer, bool adBlocking);

}  // namespace morvane
