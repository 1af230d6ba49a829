/*
 * Reads adapters, link rows and routes from the kernel over rtnetlink, and deletes routes the same
 * way. Single questions build a request in a local buffer, open a socket for that one exchange and
 * parse the answers in a callback; the route table comes from dumps instead. Adapters are matched
 * to routes by interface index, and their longer-lived identifiers are copied into the rows. The
 * network object has no fields, so nothing is cached between calls.
 */
#include "host/platform/network.h"

#include <libmnl/libmnl.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <cstring>
#include <map>

#include "host/platform/linux/adapter_list.h"
#include "host/platform/linux/interface_notification.h"
#include "host/platform/linux/ipv4_text.h"
#include "host/platform/linux/link_message.h"
#include "host/platform/linux/route_message.h"
#include "host/platform/linux/rtnetlink_socket.h"

namespace morvane::host::platform {

namespace {

// Room for a request header and a few attributes.
constexpr std::size_t kRequestSize = 512;

// Lays out the netlink header and then the family header at the start of `buffer`. The result
// points into the buffer, so the buffer must not be resized or freed while the request is in use.
// The ACK flag makes the kernel confirm requests that carry no data back, such as a deletion.
nlmsghdr* StartRequest(std::vector<char>& buffer, std::uint16_t type, const void* header, std::size_t headerSize) {
  nlmsghdr* message = mnl_nlmsg_put_header(buffer.data());
  message->nlmsg_type = type;
  message->nlmsg_flags = NLM_F_REQUEST | NLM_F_ACK;
  std::memcpy(mnl_nlmsg_put_extra_header(message, headerSize), header, headerSize);
  return message;
}

std::optional<LinkMessage> ReadLink(std::uint32_t index) {
  std::optional<RtnetlinkSocket> socket = RtnetlinkSocket::Open();
  if (!socket) return std::nullopt;
  ifinfomsg header{};
  header.ifi_index = static_cast<int>(index);
  std::vector<char> buffer(kRequestSize);
  nlmsghdr* request = StartRequest(buffer, RTM_GETLINK, &header, sizeof header);
  std::optional<LinkMessage> link;
  const bool answered = socket->Exchange(*request, [&link](const nlmsghdr& answer) {
    if (!link) link = ParseLinkMessage(answer);
  });
  // A link that was parsed before the exchange failed is dropped, not returned.
  if (!answered) return std::nullopt;
  return link;
}

// Adds one family's routes to `rows`; after a failed dump `rows` may already hold the other
// family's, so the caller must give up the whole table.
bool AppendRoutes(unsigned char family, const std::map<std::uint32_t, std::uint64_t>& luids, std::vector<RouteRow>& rows) {
  rtmsg header{};
  header.rtm_family = family;
  const std::optional<std::vector<NetlinkMessage>> answers = Dump(RTM_GETROUTE, &header, sizeof header);
  if (!answers) return false;
  for (const NetlinkMessage& answer : *answers) {
    if (IsCachedRoute(HeaderOf(answer))) continue;
    std::optional<RouteRow> row = ParseRouteMessage(HeaderOf(answer));
    if (!row) continue;
    // A route without a listed interface, such as a blackhole with index 0, keeps the identifier
    // it was parsed with.
    if (const auto luid = luids.find(row->interfaceIndex); luid != luids.end()) row->interfaceLuid = luid->second;
    rows.push_back(std::move(*row));
  }
  return true;
}

class LinuxNetwork final : public Network {
 public:
  std::vector<Adapter> Adapters() override { return ReadAdapterList().value_or(std::vector<Adapter>{}); }

  std::optional<std::uint32_t> BestInterface(std::string_view ipv4Address) override {
    const std::optional<in_addr> address = ParseIpv4(ipv4Address);
    if (!address) return std::nullopt;
    std::optional<RtnetlinkSocket> socket = RtnetlinkSocket::Open();
    if (!socket) return std::nullopt;
    rtmsg header{};
    header.rtm_family = AF_INET;
    // All 32 bits count: the question is about this one address, not a network.
    header.rtm_dst_len = 32;
    std::vector<char> buffer(kRequestSize);
    nlmsghdr* request = StartRequest(buffer, RTM_GETROUTE, &header, sizeof header);
    mnl_attr_put(request, RTA_DST, sizeof *address, &*address);
    std::optional<std::uint32_t> index;
    const bool answered = socket->Exchange(*request, [&index](const nlmsghdr& answer) {
      const std::optional<RouteRow> route = ParseRouteMessage(answer);
      // The first answer that names an interface wins; index 0 means the route has none.
      if (!index && route && route->interfaceIndex != 0) index = route->interfaceIndex;
    });
    if (!answered) return std::nullopt;
    return index;
  }

  std::optional<InterfaceRow> ReadInterfaceRow(std::uint64_t luid) override {
    const std::uint32_t index = IndexOfLuid(luid);
    if (index == 0) return std::nullopt;
    const std::optional<LinkMessage> link = ReadLink(index);
    // The index may have passed to an interface of another type since.
    if (!link || link->adapter.luid != luid) return std::nullopt;
    return link->row;
  }

  std::optional<std::vector<RouteRow>> ForwardTable() override {
    const std::optional<std::vector<Adapter>> adapters = ReadAdapterList();
    if (!adapters) return std::nullopt;
    std::map<std::uint32_t, std::uint64_t> luids;
    for (const Adapter& adapter : *adapters) luids[adapter.index] = adapter.luid;
    std::vector<RouteRow> rows;
    // Half a table would look like a complete one, so one failed family fails both.
    if (!AppendRoutes(AF_INET, luids, rows) || !AppendRoutes(AF_INET6, luids, rows)) return std::nullopt;
    return rows;
  }

  bool DeleteRoute(const RouteRow& row) override {
    // The header fields are read only after this check: 16 bytes of netlink header and 12 of rtmsg
    // make 28 the least.
    if (row.native.size() < MNL_NLMSG_HDRLEN + sizeof(rtmsg)) return false;
    std::optional<RtnetlinkSocket> socket = RtnetlinkSocket::Open();
    if (!socket) return false;
    // The row is const and its header is about to be rewritten, so work on a copy.
    std::vector<char> buffer(row.native.begin(), row.native.end());
    auto* request = reinterpret_cast<nlmsghdr*>(buffer.data());
    // The length the message claims must be the length held, or the kernel would be given a
    // message of another size.
    if (request->nlmsg_len != buffer.size()) return false;
    // The dumped route itself names what to delete, as `ip route flush` does.
    request->nlmsg_type = RTM_DELROUTE;
    // Replaces the flags left from the dump, which do not belong in a request.
    request->nlmsg_flags = NLM_F_REQUEST | NLM_F_ACK;
    return socket->Exchange(*request, [](const nlmsghdr&) {});
  }

  std::unique_ptr<InterfaceNotification> NotifyInterfaceChange(InterfaceChangeCallback callback, void* context) override {
    return StartInterfaceNotifications(callback, context);
  }
};

}  // namespace

Network& SystemNetwork() {
  static LinuxNetwork network;
  return network;
}

}  // namespace morvane::host::platform
