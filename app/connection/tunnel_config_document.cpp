#include "app/connection/tunnel_config_document.h"

#include "app/connection/ad_block_domains.h"
#include "app/connection/dns_resolver.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kDefaultFlow = "xtls-rprx-vision";

struct TunnelCredentials {
  std::string serverAddress;
  Json serverPort;  // a JSON integer, written out as it came
  std::string uuid;
  std::string flow;
  std::string sni;
  std::string publicKey;
  std::string shortId;
};

const Json& requiredMember(const Json& answer, const char* key) {
  const auto member = answer.find(key);
  if (member == answer.end()) {
    throw TunnelConfigInputError(std::string("connect answer: ") + key + " is missing");
  }
  return *member;
}

std::string requiredText(const Json& answer, const char* key) {
  const Json& value = requiredMember(answer, key);
  if (!value.is_string()) throw TunnelConfigInputError(std::string("connect answer: ") + key + " is not a text");
  return value.get<std::string>();
}

Json requiredInteger(const Json& answer, const char* key) {
  const Json& value = requiredMember(answer, key);
  // 443.0 and 443.5 are numbers but not integers: the core takes whole ports.
  if (!value.is_number_integer()) {
    throw TunnelConfigInputError(std::string("connect answer: ") + key + " is not an integer");
  }
  return value;
}

std::string flowOf(const Json& answer) {
  const auto member = answer.find("flow");
  if (member == answer.end() || member->is_null()) return kDefaultFlow;
  if (!member->is_string()) throw TunnelConfigInputError("connect answer: flow is not a text");
  return member->get<std::string>();
}

TunnelCredentials readCredentials(const Json& answer) {
  if (!answer.is_object()) throw TunnelConfigInputError("connect answer: not an object");
  return TunnelCredentials{
      .serverAddress = requiredText(answer, "serverAddress"),
      .serverPort = requiredInteger(answer, "serverPort"),
      .uuid = requiredText(answer, "uuid"),
      .flow = flowOf(answer),
      .sni = requiredText(answer, "sni"),
      .publicKey = requiredText(answer, "publicKey"),
      .shortId = requiredText(answer, "shortId"),
  };
}

Json proxyOutbound(const TunnelCredentials& credentials) {
  Json outbound = {
      {"type", "vless"},
      {"tag", "proxy"},
      {"server", credentials.serverAddress},
      {"server_port", credentials.serverPort},
      {"uuid", credentials.uuid},
      {"flow", credentials.flow},
      {"tls",
       {{"enabled", true},
        {"server_name", credentials.sni},
        {"utls", {{"enabled", true}, {"fingerprint", "chrome"}}},
        {"reality",
         {{"enabled", true}, {"public_key", credentials.publicKey}, {"short_id", credentials.shortId}}}}},
  };
  if (credentials.flow.empty()) outbound.erase("flow");
  return outbound;
}

Json routeRules(bool adBlocking) {
  Json rules = Json::array({{{"ip_is_private", true}, {"outbound", "direct"}}});
  if (adBlocking) {
    Json suffixes = Json::array();
    for (std::string_view suffix : adBlockDomainSuffixes) suffixes.push_back(std::string(suffix));
    rules.push_back({{"domain_suffix", std::move(suffixes)}, {"outbound", "block"}});
  }
  return rules;
}

}  // namespace

std::string buildTunnelConfigJson(const nlohmann::ordered_json& connectAnswer, bool adBlocking) {
  const TunnelCredentials credentials = readCredentials(connectAnswer);

  const Json document = {
      {"log", {{"level", "debug"}}},
      {"dns",
       {{"servers", Json::array({{{"tag", "dns-remote"},
                                  {"address", std::string(kDnsOverHttpsResolverUrl)},
                                  {"detour", "proxy"}}})},
        {"rules", Json::array()},
        {"final", "dns-remote"}}},
      {"inbounds", Json::array({{{"type", "mixed"},
                                 {"tag", "mixed-in"},
                                 {"listen", "127.0.0.1"},
                                 {"listen_port", 10809}}})},
      {"outbounds", Json::array({proxyOutbound(credentials),
                                 {{"type", "direct"}, {"tag", "direct"}},
                                 {{"type", "block"}, {"tag", "block"}}})},
      {"route", {{"rules", routeRules(adBlocking)}, {"final", "proxy"}}},
  };
  try {
    return document.dump();
  } catch (const nlohmann::json::type_error& error) {
    // A text that is not valid UTF-8 cannot be written as JSON.
    throw TunnelConfigInputError(std::string("connect answer: ") + error.what());
  }
}

}  // namespace morvane
