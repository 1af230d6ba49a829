#pragma once

#include <linux/netlink.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/platform/network.h"

namespace morvane::host::platform {

// What a link message (RTM_NEWLINK, RTM_DELLINK) tells about its interface.
struct LinkMessage {
  Adapter adapter;
  InterfaceRow row;
};

// None for anything but a well-formed link message.
std::optional<LinkMessage> ParseLinkMessage(const nlmsghdr& message);

// The interface type of a link: a TUN device (driver "tun" without an
// Ethernet header) is the virtual adapter type.
std::uint32_t InterfaceTypeOf(unsigned short linkType, std::string_view driverKind);

// Like the system's LUID, the identifier holds the interface type above the
// index, so an index that a new interface of another type took over no
// longer matches.
std::uint64_t LuidOf(std::uint32_t type, std::uint32_t index);
std::uint32_t IndexOfLuid(std::uint64_t luid);

// Interface names are bytes, by custom UTF-8; bytes that are not become U+FFFD.
std::u16string InterfaceNameToUtf16(std::string_view name);

}  // namespace morvane::host::platform
