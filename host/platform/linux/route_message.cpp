/*
 * Turns one rtnetlink route message into a row of the forwarding table and tells cached routes
 * apart by a flag. Parsing starts with the fixed rtmsg header, which gives family and prefix
 * length, then walks the attributes behind it, gathering pointers into the message. Their values
 * are read only once the whole walk has succeeded.
 */
#include "host/platform/linux/route_message.h"

#include <libmnl/libmnl.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <cstring>

namespace morvane::host::platform {

namespace {

// Valid only as long as the parsed message is. Null means the attribute was absent or, for the two
// numbers, too short to hold 32 bits.
struct RouteAttributes {
  const nlattr* destination = nullptr;
  const nlattr* interface = nullptr;
  const nlattr* priority = nullptr;
};

int CollectRouteAttribute(const nlattr* attribute, void* data) {
  auto& found = *static_cast<RouteAttributes*>(data);
  switch (mnl_attr_get_type(attribute)) {
    case RTA_DST:
      found.destination = attribute;
      break;
    case RTA_OIF:
      if (mnl_attr_validate(attribute, MNL_TYPE_U32) >= 0) found.interface = attribute;
      break;
    case RTA_PRIORITY:
      if (mnl_attr_validate(attribute, MNL_TYPE_U32) >= 0) found.priority = attribute;
      break;
    default:
      break;
  }
  return MNL_CB_OK;
}

}  // namespace

std::optional<RouteRow> ParseRouteMessage(const nlmsghdr& message) {
  if (message.nlmsg_type != RTM_NEWROUTE || message.nlmsg_len < MNL_NLMSG_HDRLEN + sizeof(rtmsg)) return std::nullopt;
  const auto& header = *static_cast<const rtmsg*>(mnl_nlmsg_get_payload(&message));
  RouteRow row;
  std::size_t addressSize = 0;
  if (header.rtm_family == AF_INET) {
    row.family = AddressFamily::Ipv4;
    addressSize = 4;
  } else if (header.rtm_family == AF_INET6) {
    row.family = AddressFamily::Ipv6;
    addressSize = 16;
  } else {
    return std::nullopt;
  }
  // At most 32 for IPv4 and 128 for IPv6, so an IPv4 message with length 33 gives no row.
  if (header.rtm_dst_len > addressSize * 8) return std::nullopt;
  RouteAttributes found;
  if (mnl_attr_parse(&message, sizeof(rtmsg), &CollectRouteAttribute, &found) < 0) return std::nullopt;

  row.prefixLength = header.rtm_dst_len;
  if (found.destination != nullptr) {
    // The copy below takes exactly 4 or 16 bytes, so any other payload length is turned down
    // first. A default route has no RTA_DST and skips this.
    if (mnl_attr_get_payload_len(found.destination) != addressSize) return std::nullopt;
    std::memcpy(row.destination.data(), mnl_attr_get_payload(found.destination), addressSize);
  }
  if (found.interface != nullptr) row.interfaceIndex = mnl_attr_get_u32(found.interface);
  if (found.priority != nullptr) row.metric = mnl_attr_get_u32(found.priority);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&message);
  row.native.assign(bytes, bytes + message.nlmsg_len);
  return row;
}

bool IsCachedRoute(const nlmsghdr& message) {
  if (message.nlmsg_len < MNL_NLMSG_HDRLEN + sizeof(rtmsg)) return false;
  return (static_cast<const rtmsg*>(mnl_nlmsg_get_payload(&message))->rtm_flags & RTM_F_CLONED) != 0;
}

}  // namespace morvane::host::platform
