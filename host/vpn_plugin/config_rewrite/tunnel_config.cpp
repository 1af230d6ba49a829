/*
 * Turns the app's JSON text into the core's configuration by parsing it once, editing that one
 * document in place and writing it out again. BuildTunnelConfig fixes the order of the steps:
 * first the document is cut down, then the DNS servers are rewritten, then the TUN inbound and the
 * routing members are added, and last the blocked suffixes are copied from the route rules to the
 * DNS rules. Steps that must add something use MemberOfKind, which creates or overwrites a member;
 * steps that only look use FindMember, which leaves the document as it is.
 */
#include "host/vpn_plugin/config_rewrite/tunnel_config.h"

#include <optional>
#include <utility>

#include "host/vpn_plugin/config_rewrite/core_members.h"
#include "host/vpn_plugin/config_rewrite/strict_json.h"
#include "host/vpn_plugin/config_rewrite/utf16_to_utf8.h"

namespace morvane::host {

namespace {

using nlohmann::json;

constexpr std::string_view kSchemeSeparator = "://";

// The member `key` of `object`, replaced by an empty value of `kind` unless
// it already is one.
json& MemberOfKind(json& object, const char* key, json::value_t kind) {
  // For a missing key operator[] adds a null member, which the next line then replaces. The caller
  // must pass an object, since operator[] with a name throws on an array, string or number.
  json& member = object[key];
  if (member.type() != kind) member = json(kind);
  return member;
}

// The member `key` of `object`, or null when object is not an object or
// has no such member. Json is json or const json.
template <typename Json>
Json* FindMember(Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto member = object.find(key);
  return member == object.end() ? nullptr : &*member;
}

json TunInbound(const TunSettings& settings) {
  return {
      {"type", "tun"},
      {"tag", "tun-in"},
      {"interface_name", Utf16ToUtf8(settings.interfaceName)},
      {"address", json::array({settings.address})},
      {"mtu", settings.mtu},
      {"auto_route", true},
      {"strict_route", settings.strictRoute},
      {"stack", settings.stack},
  };
}

// Each insertion goes to the very front, so the rules are added in reverse: the split rule, then
// hijack-dns, then sniff, which ends up first.
void InsertFrontRouteRules(json& rules, const std::vector<std::string>& splitPaths) {
  if (!splitPaths.empty()) {
    rules.insert(rules.begin(), json{{"outbound", "direct"}, {"process_path", splitPaths}});
  }
  rules.insert(rules.begin(), json{{"action", "hijack-dns"}, {"protocol", "dns"}});
  rules.insert(rules.begin(), json{{"action", "sniff"}});
}

void UpgradeDnsServer(json& server) {
  if (!server.is_object() || server.contains("type")) return;
  const json* address = FindMember(server, "address");
  if (address == nullptr || !address->is_string()) return;
  const std::string text = address->get<std::string>();
  const std::size_t separator = text.find(kSchemeSeparator);
  if (separator == std::string::npos) return;
  const std::string scheme = text.substr(0, separator);
  const std::string rest = text.substr(separator + kSchemeSeparator.size());
  // A port or user part stays in the host; nothing is decoded.
  const std::string host = rest.substr(0, rest.find('/'));
  // Erasing destroys the string that address points to; scheme and host were cut from a copy and
  // stay valid.
  server.erase("address");
  server["type"] = scheme;
  server["server"] = host;
}

bool IsBlockRule(const json& rule) {
  const json* outbound = FindMember(rule, "outbound");
  return outbound != nullptr && outbound->is_string() &&
         outbound->get_ref<const std::string&>() == "block";
}

}  // namespace

std::string BuildTunnelConfig(std::string_view configText, const TunSettings& settings,
                              const std::vector<std::string>& splitPaths,
                              std::string_view physicalInterfaceName) {
  std::optional<json> parsed = ParseStrictJson(configText);
  // Only an object can take the members below; anything else cannot be run.
  if (!parsed || !parsed->is_object()) return std::string(configText);
  json& document = *parsed;

  // Has to come before the TUN inbound is added below, which it would otherwise drop with the
  // document's own.
  KeepCoreMembers(document, TunInbounds::Dropped);
  UpgradeDnsServers(document);

  MemberOfKind(document, "inbounds", json::value_t::array).push_back(TunInbound(settings));

  json& route = MemberOfKind(document, "route", json::value_t::object);
  route["auto_detect_interface"] = true;
  // With an empty name, a default_interface already in the document stays. The same holds for
  // default_mark when the settings have no mark.
  if (!physicalInterfaceName.empty()) {
    route["default_interface"] = std::string(physicalInterfaceName);
  }
  if (settings.socketMark) route["default_mark"] = *settings.socketMark;
  InsertFrontRouteRules(MemberOfKind(route, "rules", json::value_t::array), splitPaths);

  AddBlockedDomainDnsRule(document);
  return WriteCompactJson(document);
}

void UpgradeDnsServers(json& document) {
  json* dns = FindMember(document, "dns");
  json* servers = dns == nullptr ? nullptr : FindMember(*dns, "servers");
  if (servers == nullptr || !servers->is_array()) return;
  for (json& server : *servers) UpgradeDnsServer(server);
}

void AddBlockedDomainDnsRule(json& document) {
  const json* route = FindMember(document, "route");
  const json* rules = route == nullptr ? nullptr : FindMember(*route, "rules");
  if (rules == nullptr || !rules->is_array()) return;

  json suffixes = json::array();
  for (const json& rule : *rules) {
    const json* domainSuffix = FindMember(rule, "domain_suffix");
    if (!IsBlockRule(rule) || domainSuffix == nullptr || !domainSuffix->is_array()) continue;
    for (const json& suffix : *domainSuffix) suffixes.push_back(suffix);
  }
  // Returning before MemberOfKind keeps a document with nothing to block unchanged, even when its
  // "dns" is missing or not an object.
  if (suffixes.empty()) return;

  json& dns = MemberOfKind(document, "dns", json::value_t::object);
  MemberOfKind(dns, "rules", json::value_t::array)
      .push_back(json{{"action", "predefined"},
                      {"domain_suffix", std::move(suffixes)},
                      {"rcode", "NXDOMAIN"}});
}

}  // namespace morvane::host
