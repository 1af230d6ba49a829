/*
 * Finds the outbound that leads to the server, reads its address and port, and can put another
 * address in its place. ExtractServerEndpoint and ReplaceServerAddress both choose the outbound
 * through FindProxyOutbound, so for the same text they work on the same one. Each call parses the
 * text anew and no state is kept between calls.
 */
#include "host/vpn_plugin/config_rewrite/proxy_outbound.h"

#include <algorithm>
#include <array>

#include "host/vpn_plugin/config_rewrite/strict_json.h"

namespace morvane::host {

namespace {

constexpr std::array<std::string_view, 8> kProxyOutboundTypes = {
    "vless", "vmess", "trojan", "shadowsocks", "hysteria", "hysteria2", "tuic", "wireguard"};

constexpr std::int64_t kLowestPort = 1;
constexpr std::int64_t kHighestPort = 65535;

// Any integer JSON number, signed or unsigned; a port outside the valid range
// would otherwise wrap into some other port.
std::optional<std::int32_t> PortOf(const nlohmann::json& value) {
  // Has to come before the signed test, because is_number_integer is also true for unsigned
  // numbers, and one above the signed 64-bit range would change its value when read as signed.
  if (value.is_number_unsigned()) {
    const auto port = value.get<std::uint64_t>();
    if (port < static_cast<std::uint64_t>(kLowestPort) || port > static_cast<std::uint64_t>(kHighestPort)) {
      return std::nullopt;
    }
    // Narrowed only after the range check: 4294967739 is 2^32 + 443 and would otherwise end up as
    // 443.
    return static_cast<std::int32_t>(port);
  }
  if (value.is_number_integer()) {
    const auto port = value.get<std::int64_t>();
    if (port < kLowestPort || port > kHighestPort) return std::nullopt;
    return static_cast<std::int32_t>(port);
  }
  // Numbers with a fraction or an exponent, such as 443.0, are stored as floating point and end
  // here, as do text, booleans and null.
  return std::nullopt;
}

}  // namespace

bool IsProxyOutboundType(std::string_view type) {
  return std::find(kProxyOutboundTypes.begin(), kProxyOutboundTypes.end(), type) !=
         kProxyOutboundTypes.end();
}

std::ptrdiff_t FindProxyOutbound(const nlohmann::json& document) {
  if (!document.is_object()) return -1;
  const auto outbounds = document.find("outbounds");
  if (outbounds == document.end() || !outbounds->is_array()) return -1;
  for (std::size_t i = 0; i < outbounds->size(); ++i) {
    const nlohmann::json& outbound = (*outbounds)[i];
    if (!outbound.is_object()) continue;
    const auto type = outbound.find("type");
    // The order matters: get_ref throws when the value is not a string.
    if (type != outbound.end() && type->is_string() &&
        IsProxyOutboundType(type->get_ref<const std::string&>())) {
      return static_cast<std::ptrdiff_t>(i);
    }
  }
  return -1;
}

std::optional<ServerEndpoint> ExtractServerEndpoint(std::string_view configText) {
  const std::optional<nlohmann::json> document = ParseStrictJson(configText);
  if (!document) return std::nullopt;
  const std::ptrdiff_t index = FindProxyOutbound(*document);
  if (index < 0) return std::nullopt;
  // An index of 0 or more also proves that the document is an object with an "outbounds" array, so
  // these lookups cannot miss.
  const nlohmann::json& outbound = (*document)["outbounds"][static_cast<std::size_t>(index)];
  const auto server = outbound.find("server");
  const auto serverPort = outbound.find("server_port");
  // An unusable first proxy outbound ends the search; a later complete one is not tried.
  if (server == outbound.end() || !server->is_string() || serverPort == outbound.end()) {
    return std::nullopt;
  }
  const std::optional<std::int32_t> port = PortOf(*serverPort);
  if (!port) return std::nullopt;
  return ServerEndpoint{server->get<std::string>(), *port};
}

std::string ReplaceServerAddress(std::string_view configText, std::string_view address) {
  std::optional<nlohmann::json> document = ParseStrictJson(configText);
  if (!document) return std::string(configText);
  const std::ptrdiff_t index = FindProxyOutbound(*document);
  if (index < 0) return std::string(configText);
  (*document)["outbounds"][static_cast<std::size_t>(index)]["server"] = std::string(address);
  // The whole document is written anew, so spacing and member order may change far from the
  // replaced address.
  return WriteCompactJson(*document);
}

}  // namespace morvane::host
