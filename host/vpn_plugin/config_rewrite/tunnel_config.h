#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/vpn_plugin/config_rewrite/tun_settings.h"

namespace morvane::host {

// The configuration the core runs: of the app's document only what the
// tunnel needs (the members log with its level alone, dns, inbounds with the
// mixed ones on 127.0.0.1 alone, outbounds and route), plus the TUN inbound,
// the routing options (with the settings' socket mark), the front route rules (sniff, DNS hijack, the
// split-tunnel rule when splitPaths is not empty), the core's DNS server
// form and the NXDOMAIN rule for blocked domains. The text unchanged when it
// is not a JSON object. Not idempotent: apply it once, to the app's text.
std::string BuildTunnelConfig(std::string_view configText, const TunSettings& settings,
                              const std::vector<std::string>& splitPaths,
                              std::string_view physicalInterfaceName);

// Each "dns"."servers" element {"address": "scheme://host/path"} without a
// "type" becomes {"server": host, "type": scheme}; its other members stay.
void UpgradeDnsServers(nlohmann::json& document);

// Appends to "dns"."rules" one NXDOMAIN rule with the suffixes of every
// route rule that sends a "domain_suffix" list to the "block" outbound.
void AddBlockedDomainDnsRule(nlohmann::json& document);

}  // namespace morvane::host
