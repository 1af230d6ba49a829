/*
 * Builds a complete core configuration as JSON, in which the caller chooses the TUN adapter's name
 * and address and the rest is fixed.
 */
#include "testbed/tunnel_core/testing/sample_config.h"

namespace nimbrel::testing {

nlohmann::json SampleCoreConfig(const std::string& interfaceName, const std::string& address) {
  // In nlohmann's brace notation a list made up of pairs that start with a string becomes an
  // object, and other lists become arrays. That is why a list of objects has one more level of
  // braces. Keep the proxy entry first in "outbounds", with a numeric server address: a test puts
  // a host name into outbounds[0].server and expects the core to refuse it.
  return {
      {"dns",
       {{"final", "dns-remote"},
        {"rules", nlohmann::json::array()},
        {"servers", {{{"detour", "proxy"}, {"server", "dns.example.net"}, {"tag", "dns-remote"}, {"type", "https"}}}}}},
      {"inbounds",
       {{{"listen", "127.0.0.1"}, {"listen_port", 10809}, {"tag", "mixed-in"}, {"type", "mixed"}},
        {{"address", {address}},
         {"auto_route", true},
         {"interface_name", interfaceName},
         {"mtu", 1500},
         {"stack", "mixed"},
         {"strict_route", true},
         {"tag", "tun-in"},
         {"type", "tun"}}}},
      {"log", {{"level", "debug"}}},
      {"outbounds",
       {{{"flow", "xtls-rprx-vision"},
         {"server", "203.0.113.7"},
         {"server_port", 443},
         {"tag", "proxy"},
         {"tls",
          {{"enabled", true},
           {"reality", {{"enabled", true}, {"public_key", "test-public-key"}, {"short_id", "0123abcd"}}},
           {"server_name", "www.example.com"},
           {"utls", {{"enabled", true}, {"fingerprint", "chrome"}}}}},
         {"type", "vless"},
         {"uuid", "00000000-0000-4000-8000-000000000001"}},
        {{"tag", "direct"}, {"type", "direct"}},
        {{"tag", "block"}, {"type", "block"}}}},
      {"route",
       {{"auto_detect_interface", true},
        {"final", "proxy"},
        {"rules", {{{"action", "sniff"}}, {{"action", "hijack-dns"}, {"protocol", "dns"}}, {{"ip_is_private", true}, {"outbound", "direct"}}}}}},
  };
}

}  // namespace nimbrel::testing
