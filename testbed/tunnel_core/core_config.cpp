/*
 * Turns JSON text into a CoreConfig, lays test modes from the environment over it, and formats
 * address prefixes. ParseCoreConfig picks the tun inbound and the proxy outbound, then hands the
 * document to small readers that each fill one field. The first check that fails sets the error
 * text and ends the parse, so a caller gets a complete configuration or none. ApplyEnvironment
 * works on the test modes of a finished parse and therefore has to run after it. The functions
 * share no state beyond the arguments they pass along.
 */
#include "testbed/tunnel_core/core_config.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace nimbrel {

namespace {

using nlohmann::json;

// An outbound of one of these types counts as the proxy; others, such as "direct", are passed over
// when it is looked up.
constexpr std::array<std::string_view, 8> kProxyTypes = {"vless",    "vmess",     "trojan", "shadowsocks",
                                                         "hysteria", "hysteria2", "tuic",   "wireguard"};
// The kernel's limit on interface names, without the terminating NUL.
constexpr std::size_t kMaxInterfaceName = 15;

// The text check comes first because get<std::string>() throws on other JSON types. A missing type
// reaches here as null and gives false.
bool IsProxyType(const json& type) {
  return type.is_string() && std::find(kProxyTypes.begin(), kProxyTypes.end(), type.get<std::string>()) != kProxyTypes.end();
}

// Takes dotted-quad text and nothing else: a host name or an IPv6 address gives false and leaves
// `address` as it was. The result stays in network byte order.
bool ParseIpv4(const std::string& text, std::uint32_t& address) {
  in_addr parsed{};
  if (inet_pton(AF_INET, text.c_str(), &parsed) != 1) return false;
  address = parsed.s_addr;
  return true;
}

std::optional<Ipv4Prefix> ParsePrefix(const std::string& text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  Ipv4Prefix prefix;
  if (!ParseIpv4(text.substr(0, slash), prefix.address)) return std::nullopt;
  const std::string_view length = std::string_view(text).substr(slash + 1);
  const auto [end, failure] = std::from_chars(length.data(), length.data() + length.size(), prefix.length);
  // The end check refuses trailing characters, as in "/30x", which from_chars would otherwise read
  // as 30. The range check is needed because an int also takes "-1" or "33".
  if (length.empty() || failure != std::errc() || end != length.data() + length.size() || prefix.length < 0 ||
      prefix.length > 32) {
    return std::nullopt;
  }
  return prefix;
}

// As the kernel checks names: not "." or "..", no slash, colon or blank.
bool IsInterfaceName(const std::string& name) {
  if (name.empty() || name.size() > kMaxInterfaceName || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == ':' || c == ' ' || (c >= '\t' && c <= '\r'); });
}

// The result points into `document` and is good only while that lives. Null stands for a missing
// array, a member that is not an array, and no match alike.
const json* FirstElement(const json& document, const char* array, const std::function<bool(const json&)>& matches) {
  const auto found = document.find(array);
  if (found == document.end() || !found->is_array()) return nullptr;
  for (const json& element : *found) {
    // The object check must precede `matches`: the callers' predicates use value(), which throws
    // on anything but an object.
    if (element.is_object() && matches(element)) return &element;
  }
  return nullptr;
}

std::optional<Ipv4Prefix> TunAddress(const json& inbound) {
  const auto address = inbound.find("address");
  if (address == inbound.end()) return std::nullopt;
  // A lone address is wrapped in a list so that one loop serves both forms.
  const json candidates = address->is_array() ? *address : json::array({*address});
  for (const json& candidate : candidates) {
    if (!candidate.is_string()) continue;
    if (auto prefix = ParsePrefix(candidate.get<std::string>())) return prefix;
  }
  return std::nullopt;
}

// Writes `endpoint` only once both members have passed, so a failure leaves it untouched.
bool ReadEndpoint(const json& value, Endpoint& endpoint) {
  if (!value.is_object()) return false;
  const auto address = value.find("address");
  const auto port = value.find("port");
  std::uint32_t ignored = 0;
  if (address == value.end() || !address->is_string() || !ParseIpv4(address->get<std::string>(), ignored)) return false;
  // The range is checked at 64 bits before narrowing: 65536 cast straight to 16 bits would become
  // port 0. is_number_unsigned also turns away negative numbers, fractions and texts.
  if (port == value.end() || !port->is_number_unsigned() || port->get<std::uint64_t>() == 0 || port->get<std::uint64_t>() > 65535) {
    return false;
  }
  endpoint = {address->get<std::string>(), static_cast<std::uint16_t>(port->get<std::uint64_t>())};
  return true;
}

// The document's own member wins over the proxy's as a whole; the two are not merged. The result
// points into whichever object holds it.
const json* TestModeMember(const json& document, const json& proxy) {
  for (const json* owner : {&document, &proxy}) {
    const auto found = owner->find("testMode");
    if (found != owner->end()) return &*found;
  }
  return nullptr;
}

// No testMode member is a success that leaves the defaults. On failure `modes` may already hold
// some of the values, which does no harm because ParseCoreConfig then drops the whole
// configuration.
bool ReadTestModes(const json& document, const json& proxy, TestModes& modes, std::string& error) {
  const json* found = TestModeMember(document, proxy);
  if (found == nullptr) return true;
  // Set in advance so that each early return below already carries the message; it is cleared once
  // all members have passed.
  error = "testMode must be an object of exitAtOnce, adapterDelayMs, adapterNever, ignoreTermination and "
          "directConnection {address, port}";
  if (!found->is_object()) return false;
  // Pairs each member name with the flag it sets. An absent member keeps its default, and a number
  // such as 1 is refused rather than taken as true.
  for (const auto& [name, flag] : {std::pair{"exitAtOnce", &modes.exitAtOnce}, std::pair{"adapterNever", &modes.adapterNever},
                                   std::pair{"ignoreTermination", &modes.ignoreTermination}}) {
    const auto member = found->find(name);
    if (member == found->end()) continue;
    if (!member->is_boolean()) return false;
    *flag = member->get<bool>();
  }
  const auto delay = found->find("adapterDelayMs");
  if (delay != found->end()) {
    if (!delay->is_number_unsigned()) return false;
    modes.adapterDelay = std::chrono::milliseconds(delay->get<std::uint32_t>());
  }
  const auto direct = found->find("directConnection");
  if (direct != found->end()) {
    Endpoint endpoint;
    if (!ReadEndpoint(*direct, endpoint)) return false;
    modes.directConnection = endpoint;
  }
  error.clear();
  return true;
}

// A missing route or mark is no error and leaves `mark` empty. The limit is checked at 64 bits, so
// 4294967295 passes and 4294967296 is refused instead of wrapping to 0.
bool ReadDefaultMark(const json& document, std::optional<std::uint32_t>& mark, std::string& error) {
  const auto route = document.find("route");
  if (route == document.end() || !route->is_object()) return true;
  const auto found = route->find("default_mark");
  if (found == route->end()) return true;
  if (!found->is_number_unsigned() || found->get<std::uint64_t>() > UINT32_MAX) {
    error = "route.default_mark must be an unsigned 32-bit integer";
    return false;
  }
  mark = found->get<std::uint32_t>();
  return true;
}

// Tags are compared as JSON values, so their types must agree as well as their contents.
bool HasOutbound(const json& document, const json& tag) {
  const auto outbounds = document.find("outbounds");
  if (outbounds == document.end() || !outbounds->is_array()) return false;
  for (const json& outbound : *outbounds) {
    if (outbound.is_object() && outbound.value("tag", json()) == tag) return true;
  }
  return false;
}

// A process rule must name its programs as texts and an outbound there is.
bool ReadBypassPrograms(const json& document, std::vector<std::string>& programs, std::string& error) {
  const auto route = document.find("route");
  if (route == document.end() || !route->is_object()) return true;
  const auto rules = route->find("rules");
  if (rules == route->end() || !rules->is_array()) return true;
  for (const json& rule : *rules) {
    // Other kinds of rule are passed over. The contains() check is also what permits the lookup
    // below, as operator[] on a const object needs the key to exist.
    if (!rule.is_object() || !rule.contains("process_path")) continue;
    const json& paths = rule["process_path"];
    const bool texts = paths.is_array() && !paths.empty() &&
                       std::all_of(paths.begin(), paths.end(), [](const json& path) { return path.is_string(); });
    if (!texts) {
      error = "route rule process_path must be a non-empty list of texts";
      return false;
    }
    if (!rule.contains("outbound") || !HasOutbound(document, rule["outbound"])) {
      error = "the process rule's outbound is not among the outbounds";
      return false;
    }
    // Appends, so the programs of several process rules end up in one list, in document order.
    for (const json& path : paths) programs.push_back(path.get<std::string>());
  }
  return true;
}

// Three outcomes: "1" is true, "0" is false, and an unset variable or other text is none, which
// tells the caller to keep the configured value.
std::optional<bool> EnvironmentFlag(const char* value) {
  if (value == nullptr) return std::nullopt;
  if (std::string_view(value) == "1") return true;
  if (std::string_view(value) == "0") return false;
  return std::nullopt;
}

}  // namespace

std::optional<CoreConfig> ParseCoreConfig(std::string_view text, std::string& error) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // check turns into an ordinary error.
  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    error = "the configuration is not a JSON object";
    return std::nullopt;
  }
  CoreConfig config;
  // `tun` and `proxy` point into `document`, which ends with this function; what is kept of them
  // is copied into `config`.
  const json* tun = FirstElement(document, "inbounds", [](const json& inbound) { return inbound.value("type", json()) == "tun"; });
  if (tun == nullptr) {
    error = "no inbound of type tun";
    return std::nullopt;
  }
  const auto name = tun->find("interface_name");
  if (name == tun->end() || !name->is_string() || !IsInterfaceName(name->get<std::string>())) {
    error = "the tun inbound has no usable interface_name";
    return std::nullopt;
  }
  config.interfaceName = name->get<std::string>();
  const std::optional<Ipv4Prefix> address = TunAddress(*tun);
  if (!address) {
    error = "the tun inbound has no IPv4 address with a prefix length";
    return std::nullopt;
  }
  config.address = *address;

  const json* proxy = FirstElement(document, "outbounds", [](const json& outbound) { return IsProxyType(outbound.value("type", json())); });
  if (proxy == nullptr) {
    error = "no proxy outbound";
    return std::nullopt;
  }
  const auto server = proxy->find("server");
  std::uint32_t ignored = 0;
  if (server == proxy->end() || !server->is_string() || !ParseIpv4(server->get<std::string>(), ignored)) {
    error = "the proxy outbound's server is not an IPv4 address";
    return std::nullopt;
  }
  config.server = server->get<std::string>();

  // The order of these readers decides which problem is reported when there are several.
  if (!ReadDefaultMark(document, config.defaultMark, error)) return std::nullopt;
  if (!ReadBypassPrograms(document, config.bypassPrograms, error)) return std::nullopt;
  if (!ReadTestModes(document, *proxy, config.testModes, error)) return std::nullopt;
  return config;
}

// Must follow ParseCoreConfig, whose values it replaces. The lookup is passed in so that tests can
// supply their own variables. A flag set to "0" switches off what the configuration switched on;
// directConnection has no variable.
void ApplyEnvironment(TestModes& modes, const std::function<const char*(const char*)>& getenv) {
  if (auto flag = EnvironmentFlag(getenv("NIMBREL_EXIT_AT_ONCE"))) modes.exitAtOnce = *flag;
  if (auto flag = EnvironmentFlag(getenv("NIMBREL_ADAPTER_NEVER"))) modes.adapterNever = *flag;
  if (auto flag = EnvironmentFlag(getenv("NIMBREL_IGNORE_TERMINATION"))) modes.ignoreTermination = *flag;
  if (const char* delay = getenv("NIMBREL_ADAPTER_DELAY_MS")) {
    const std::string_view text(delay);
    std::uint32_t milliseconds = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
    // The number must fill the whole text: "700" gives 700 ms, while "700ms" or a value beyond 32
    // bits leaves the configured delay in place.
    if (!text.empty() && failure == std::errc() && end == text.data() + text.size()) {
      modes.adapterDelay = std::chrono::milliseconds(milliseconds);
    }
  }
}

std::string FormatPrefix(const Ipv4Prefix& prefix) {
  char text[INET_ADDRSTRLEN] = {};
  in_addr address{};
  address.s_addr = prefix.address;
  inet_ntop(AF_INET, &address, text, sizeof text);
  return std::string(text) + "/" + std::to_string(prefix.length);
}

}  // namespace nimbrel
