// Feeds arbitrary text to the three entry points that take the app's
// configuration. None may crash or hang; a rewrite either leaves the text as
// it was (it was not a JSON object) or gives text that parses strictly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "host/vpn_plugin/config_rewrite/proxy_outbound.h"
#include "host/vpn_plugin/config_rewrite/strict_json.h"
#include "host/vpn_plugin/config_rewrite/tun_settings.h"
#include "host/vpn_plugin/config_rewrite/tunnel_config.h"

namespace {

using morvane::host::ParseStrictJson;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "config_rewrite_fuzzer: %s\n", what);
  std::abort();
}

void CheckRewrite(std::string_view input, const std::string& output, const char* what) {
  if (output == input) return;
  if (!ParseStrictJson(output)) Fail(what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = ParseStrictJson(text);

  if (const auto endpoint = morvane::host::ExtractServerEndpoint(text)) {
    if (endpoint->port < 1 || endpoint->port > 65535) Fail("endpoint with a port outside 1..65535");
  }

  CheckRewrite(text, morvane::host::ReplaceServerAddress(text, "203.0.113.7"),
               "ReplaceServerAddress gave text that does not parse");

  static const std::vector<std::string> splitPaths = {"C:\\Program Files\\App\\app.exe", "C:\\Zo\xC3\xAB\\\xFF.exe"};
  const std::string built =
      morvane::host::BuildTunnelConfig(text, morvane::host::TunSettings{}, splitPaths, "Ethernet");
  CheckRewrite(text, built, "BuildTunnelConfig gave text that does not parse");
  if (parsed && parsed->is_object() && built == text) Fail("BuildTunnelConfig left a JSON object unchanged");
  return 0;
}
