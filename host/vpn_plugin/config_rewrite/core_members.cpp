/*
 * Cuts a configuration down to the parts the core is given. KeepCoreMembers edits a parsed
 * document in place: first its top-level members, then the log, then the inbounds, each of which
 * KeptInbound passes, trims or refuses. FilterCoreConfig does the same for text, parsing it
 * strictly before and writing it compactly after. The tables name what is kept, so a top-level or
 * TUN member missing from them is dropped.
 */
#include "host/vpn_plugin/config_rewrite/core_members.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "host/vpn_plugin/config_rewrite/strict_json.h"

namespace morvane::host {

namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 5> kCoreMembers = {"log", "dns", "inbounds", "outbounds", "route"};
// The members of the TUN inbound that the rewrite writes.
constexpr std::array<std::string_view, 8> kTunMembers = {"type", "tag", "interface_name", "address",
                                                         "mtu", "auto_route", "strict_route", "stack"};
constexpr char kLogLevel[] = "level";
constexpr char kLoopbackListen[] = "127.0.0.1";

bool HasMember(const json& object, const char* key, const char* value) {
  const auto member = object.find(key);
  return member != object.end() && *member == value;
}

template <std::size_t N>
void KeepOnly(json& object, const std::array<std::string_view, N>& kept) {
  // Erasing invalidates the iterator and returns the next one, so the loop header must not advance
  // it as well.
  for (auto member = object.begin(); member != object.end();) {
    member = std::find(kept.begin(), kept.end(), member.key()) != kept.end() ? std::next(member) : object.erase(member);
  }
}

// The inbound as it may run; none when it may not.
std::optional<json> KeptInbound(json inbound, TunInbounds tunInbounds) {
  if (!inbound.is_object()) return std::nullopt;
  if (HasMember(inbound, "type", "mixed") && HasMember(inbound, "listen", kLoopbackListen)) return inbound;
  if (tunInbounds == TunInbounds::Kept && HasMember(inbound, "type", "tun")) {
    KeepOnly(inbound, kTunMembers);
    return inbound;
  }
  return std::nullopt;
}

}  // namespace

// The document must be a JSON object, which FilterCoreConfig checks first: KeepOnly asks for
// member keys, and the elements of an array have none.
void KeepCoreMembers(json& document, TunInbounds tunInbounds) {
  KeepOnly(document, kCoreMembers);
  if (const auto log = document.find("log"); log != document.end()) {
    if (log->is_object()) {
      // The braced pair becomes an object with one member: {"level":"trace","output":"x"} turns
      // into {"level":"trace"}, and a log without a level into {}.
      json level = log->contains(kLogLevel) ? json{{kLogLevel, (*log)[kLogLevel]}} : json::object();
      *log = std::move(level);
    } else {
      document.erase(log);
    }
  }
  if (const auto inbounds = document.find("inbounds"); inbounds != document.end() && inbounds->is_array()) {
    json kept = json::array();
    // Elements can be moved from because the whole array is replaced afterwards; those kept stay
    // in their order.
    for (json& inbound : *inbounds) {
      if (std::optional<json> runnable = KeptInbound(std::move(inbound), tunInbounds)) kept.push_back(std::move(*runnable));
    }
    *inbounds = std::move(kept);
  }
}

std::optional<std::string> FilterCoreConfig(std::string_view configText) {
  std::optional<json> document = ParseStrictJson(configText);
  if (!document || !document->is_object()) return std::nullopt;
  KeepCoreMembers(*document, TunInbounds::Kept);
  return WriteCompactJson(*document);
}

}  // namespace morvane::host
