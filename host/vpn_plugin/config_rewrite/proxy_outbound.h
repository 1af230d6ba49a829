#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace morvane::host {

struct ServerEndpoint {
  std::string server;
  std::int32_t port = 0;

  bool operator==(const ServerEndpoint&) const = default;
};

// Exact byte match against the outbound types that carry traffic to a server.
bool IsProxyOutboundType(std::string_view type);

// Index in "outbounds" of the first object whose "type" is a proxy type, or -1.
std::ptrdiff_t FindProxyOutbound(const nlohmann::json& document);

// The proxy outbound's "server" and integer "server_port". None when the text
// is not JSON, there is no proxy outbound, or the port lies outside 1..65535.
std::optional<ServerEndpoint> ExtractServerEndpoint(std::string_view configText);

// The configuration with the proxy outbound's "server" set to address, in the
// core's output form; the text unchanged when it is not JSON or has no proxy
// outbound.
std::string ReplaceServerAddress(std::string_view configText, std::string_view address);

}  // namespace morvane::host
