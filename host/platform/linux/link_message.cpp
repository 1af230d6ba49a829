/*
 * Decodes rtnetlink link messages into an adapter and its counters. ParseLinkMessage walks the
 * attributes with libmnl callbacks that note the few it needs, then derives the type from the link
 * type and driver kind, and the LUID from type and index. Names are converted from UTF-8 to UTF-16
 * on the way.
 */
#include "host/platform/linux/link_message.h"

#include <libmnl/libmnl.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <net/if_arp.h>

#include <cstring>

namespace morvane::host::platform {

namespace {

// Points into the message being parsed, so it is valid only as long as that message. A null
// pointer means that the attribute was absent or malformed.
struct LinkAttributes {
  const nlattr* name = nullptr;
  const nlattr* stats = nullptr;
  const nlattr* linkInfo = nullptr;
};

// Returns MNL_CB_OK even for an attribute that fails its check, so one malformed or unknown
// attribute is passed over and the rest of the message still counts.
int CollectLinkAttribute(const nlattr* attribute, void* data) {
  auto& found = *static_cast<LinkAttributes*>(data);
  switch (mnl_attr_get_type(attribute)) {
    case IFLA_IFNAME:
      if (mnl_attr_validate(attribute, MNL_TYPE_NUL_STRING) >= 0) found.name = attribute;
      break;
    case IFLA_STATS64:
      if (mnl_attr_get_payload_len(attribute) >= sizeof(rtnl_link_stats64)) found.stats = attribute;
      break;
    case IFLA_LINKINFO:
      if (mnl_attr_validate(attribute, MNL_TYPE_NESTED) >= 0) found.linkInfo = attribute;
      break;
    default:
      break;
  }
  return MNL_CB_OK;
}

int CollectDriverKind(const nlattr* attribute, void* data) {
  if (mnl_attr_get_type(attribute) == IFLA_INFO_KIND && mnl_attr_validate(attribute, MNL_TYPE_NUL_STRING) >= 0) {
    *static_cast<std::string*>(data) = mnl_attr_get_str(attribute);
  }
  return MNL_CB_OK;
}

void AppendUtf16(std::u16string& text, char32_t point) {
  if (point <= 0xFFFF) {
    text.push_back(static_cast<char16_t>(point));
    return;
  }
  // Above U+FFFF a surrogate pair is needed. U+1F6E1 leaves 0xF6E1 here; its upper ten bits give
  // 0xD83D and its lower ten 0xDEE1.
  point -= 0x10000;
  text.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
  text.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
}

}  // namespace

std::optional<LinkMessage> ParseLinkMessage(const nlmsghdr& message) {
  if (message.nlmsg_type != RTM_NEWLINK && message.nlmsg_type != RTM_DELLINK) return std::nullopt;
  // The fixed header is read right below, so a message too short to hold it is refused first.
  if (message.nlmsg_len < MNL_NLMSG_HDRLEN + sizeof(ifinfomsg)) return std::nullopt;
  const auto& header = *static_cast<const ifinfomsg*>(mnl_nlmsg_get_payload(&message));
  LinkAttributes found;
  if (mnl_attr_parse(&message, sizeof(ifinfomsg), &CollectLinkAttribute, &found) < 0) return std::nullopt;
  std::string driverKind;
  if (found.linkInfo != nullptr) mnl_attr_parse_nested(found.linkInfo, &CollectDriverKind, &driverKind);

  LinkMessage link;
  link.adapter.index = static_cast<std::uint32_t>(header.ifi_index);
  link.adapter.type = InterfaceTypeOf(header.ifi_type, driverKind);
  // Needs the type set just above, since the LUID is built from it.
  link.adapter.luid = LuidOf(link.adapter.type, link.adapter.index);
  if (found.name != nullptr) link.adapter.friendlyName = InterfaceNameToUtf16(mnl_attr_get_str(found.name));
  // Up and running: the kernel sets IFF_RUNNING while the operational state
  // is up, or unknown as with a TUN device that has its reader.
  link.adapter.operUp = (header.ifi_flags & IFF_UP) != 0 && (header.ifi_flags & IFF_RUNNING) != 0;
  link.row.operUp = link.adapter.operUp;
  if (found.stats != nullptr) {
    rtnl_link_stats64 stats{};
    // Copied rather than read in place: netlink aligns attributes to 4 bytes, while these counters
    // are 64 bits wide.
    std::memcpy(&stats, mnl_attr_get_payload(found.stats), sizeof stats);
    link.row.inOctets = stats.rx_bytes;
    link.row.outOctets = stats.tx_bytes;
  }
  return link;
}

std::uint32_t InterfaceTypeOf(unsigned short linkType, std::string_view driverKind) {
  if (driverKind == "tun" && linkType == ARPHRD_NONE) return kInterfaceTypeVirtual;
  if (linkType == ARPHRD_LOOPBACK) return kInterfaceTypeLoopback;
  if (linkType == ARPHRD_ETHER) return kInterfaceTypeEthernet;
  return kInterfaceTypeOther;
}

// The type sits in bits 48 and up, the index in the low 32. Type 53 with index 12 gives
// 0x003500000000000C, from which IndexOfLuid takes back the 12.
std::uint64_t LuidOf(std::uint32_t type, std::uint32_t index) { return (static_cast<std::uint64_t>(type) << 48) | index; }

std::uint32_t IndexOfLuid(std::uint64_t luid) { return static_cast<std::uint32_t>(luid & 0xFFFFFFFFu); }

std::u16string InterfaceNameToUtf16(std::string_view name) {
  // The smallest code point for each sequence length, indexed by that length; anything lower is an
  // overlong encoding and is refused.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  std::u16string text;
  std::size_t at = 0;
  while (at < name.size()) {
    const auto lead = static_cast<unsigned char>(name[at]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // The mask strips the length marker from the lead byte. For E2 82 AC the length is 3 and the
    // mask 0x0F, so the value grows from 0x2 to 0x82 to 0x20AC.
    char32_t point = length <= 1 ? lead : lead & (0x7F >> length);
    bool valid = length > 0 && at + length <= name.size();
    for (std::size_t next = 1; valid && next < length; ++next) {
      const auto byte = static_cast<unsigned char>(name[at + next]);
      valid = (byte & 0xC0) == 0x80;
      point = (point << 6) | (byte & 0x3F);
    }
    valid = valid && point >= kSmallest[length] && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
    if (!valid) {
      text.push_back(u'\uFFFD');
      // Moves on by a single byte, not by the claimed length, so a valid character right after a
      // broken lead byte is still decoded.
      ++at;
      continue;
    }
    AppendUtf16(text, point);
    at += length;
  }
  return text;
}

}  // namespace morvane::host::platform
