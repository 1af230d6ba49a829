/*
 * Builds the JSON text of a tunnel configuration for tests from a few variable parts, with
 * everything else fixed. The ordered JSON type keeps keys in the order written, so equal parts
 * give equal text.
 */
#include "host/vpn_plugin/testing/app_tunnel_document.h"

namespace morvane::host::testing {

std::string AppTunnelDocument(const AppTunnelDocumentParts& parts) {
  using Json = nlohmann::ordered_json;
  Json outbounds = Json::array();
  // Leaving the proxy out changes only this list: the DNS detour and the final route still name
  // its tag.
  if (parts.proxyOutbound) {
    outbounds.push_back({
        {"type", "vless"},
        {"tag", "proxy"},
        {"server", parts.server},
        {"server_port", parts.port},
        {"uuid", parts.uuid},
        {"flow", "xtls-rprx-vision"},
        {"tls",
         {{"enabled", true},
          {"server_name", "cdn.example.com"},
          {"utls", {{"enabled", true}, {"fingerprint", "chrome"}}},
          {"reality",
           {{"enabled", true},
            {"public_key", "jNXHt1yRo0vDuchQlIP6Z0ZvjT3KtzVI-T4E7RoLJS0"},
            {"short_id", "6ba85179e30d4fc2"}}}}},
    });
    // A null value leaves the key out altogether instead of writing it as null.
    if (!parts.testMode.is_null()) outbounds.back()["testMode"] = parts.testMode;
  }
  outbounds.push_back({{"type", "direct"}, {"tag", "direct"}});
  outbounds.push_back({{"type", "block"}, {"tag", "block"}});

  // Json::array is spelled out where a list is meant, because a brace list of string-led pairs
  // becomes an object.
  Json document = {
      {"log", {{"level", "debug"}}},
      {"dns",
       {{"servers", Json::array({{{"tag", "dns-remote"}, {"address", "https://1.1.1.1/dns-query"}, {"detour", "proxy"}}})},
        {"rules", Json::array()},
        {"final", "dns-remote"}}},
      {"inbounds", Json::array({{{"type", "mixed"}, {"tag", "mixed-in"}, {"listen", "127.0.0.1"}, {"listen_port", 10809}}})},
      {"outbounds", std::move(outbounds)},
      {"route", {{"rules", Json::array({{{"ip_is_private", true}, {"outbound", "direct"}}})}, {"final", "proxy"}}},
  };
  return document.dump();
}

}  // namespace morvane::host::testing
