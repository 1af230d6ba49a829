#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morvane::host {

// The virtual adapter the core creates, and how its own traffic is marked.
// The adapter wait looks for an
// adapter whose name begins with interfaceName, so it is kept as the
// platform's wide text.
struct TunSettings {
  std::u16string interfaceName = u"MorvaneVPN";
  std::string address = "172.19.34.1/30";
  std::int32_t mtu = 1500;
  bool strictRoute = true;
  std::string stack = "mixed";
  // The mark the core puts on every socket it opens ("route"."default_mark"),
  // by which the kill switch tells its connections apart; none leaves the
  // core's own default.
  std::optional<std::uint32_t> socketMark;
};

}  // namespace morvane::host
